#include "game/cash/BalanceReport.h"

#include <string>

#include "game/cash/HongbaoSender.h"
#include "game/cash/HongbaoServer.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"

namespace {
// The SDK's device identity as last read while the SDK lived.
struct Sender {
  std::string pid, lsn, appid, imei;
};
Sender& sender() { return GameRun::current().get<Sender>(); }

bool ready() {
  // A deployment without a red-packet server reports nothing (and asks the
  // SDK for nothing); it says so once a report.
  std::string why;
  if (HongbaoServer::Current().Ready(HongbaoSender::isTest, &why)) return true;
  Debug_ger::LogWarning("HbNumReport: no balance report, " + why);
  return false;
}

AmountRequest request(int redBalance) {
  AmountRequest r;  // reads the identity from the SDK, when it lives
  Sender& s = sender();
  if (!r.imei.empty() || !r.pid.empty()) {
    s = {r.pid, r.lsn, r.appid, r.imei};
  } else {
    r.pid = s.pid;
    r.lsn = s.lsn;
    r.appid = s.appid;
    r.imei = s.imei;
  }
  r.redBalance = redBalance;
  return r;
}

int balanceNow() { return UserData::redTicket / 100; }
}  // namespace

void BalanceReport::Send() {
  if (!ready()) return;
  if (DataPrefabs::HasKey(PrefKeys::PendingBalanceReport)) {
    AmountRequest kept = request(DataPrefabs::GetInt(PrefKeys::PendingBalanceReport));
    Debug_ger::Log("HbNumReport: sending the report kept from the last session's end");
    HongbaoSender::SendToServerSync<AmountRequest>(
        kept, [](AmountResponse&) { DataPrefabs::DeleteKey(PrefKeys::PendingBalanceReport); }, {}, TimeoutMs);
  }
  AmountRequest now = request(balanceNow());
  HongbaoSender::SendToServerSync(now, {}, {}, TimeoutMs);
}

void BalanceReport::SendAtEnd() {
  if (!ready()) return;
  AmountRequest last = request(balanceNow());
  const int balance = last.redBalance;
  HongbaoSender::SendToServer<AmountRequest>(
      last, [](AmountResponse&) { DataPrefabs::DeleteKey(PrefKeys::PendingBalanceReport); },
      [balance](AmountResponse&) {
        Debug_ger::LogWarning("HbNumReport: the last report got no answer; it is kept for the next start");
        DataPrefabs::SetInt(PrefKeys::PendingBalanceReport, balance);
      },
      ExitWaitMs);
}
