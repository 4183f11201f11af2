#include "game/cash/BalanceReport.h"

#include "game/cash/HongbaoSender.h"
#include "game/core/UserData.h"

void BalanceReport::Send() {
  AmountRequest request;
  request.redBalance = UserData::redTicket / 100;
  HongbaoSender::SendToServerSync(request, {}, {}, TimeoutMs);
}
