#include "game/cash/BalanceReport.h"

#include <string>

#include "game/cash/HongbaoSender.h"
#include "game/cash/HongbaoServer.h"
#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"

void BalanceReport::Send() {
  // A deployment without a red-packet server reports nothing (and asks the
  // SDK for nothing); it says so once a report.
  std::string why;
  if (!HongbaoServer::Current().Ready(HongbaoSender::isTest, &why)) {
    Debug_ger::LogWarning("HbNumReport: no balance report, " + why);
    return;
  }
  AmountRequest request;
  request.redBalance = UserData::redTicket / 100;
  HongbaoSender::SendToServerSync(request, {}, {}, TimeoutMs);
}
