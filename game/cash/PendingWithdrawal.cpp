/*
 * Keeps one withdrawal record in the stored preferences from before the request until the outcome
 * is decided. Begin writes it with a count of like entries in the history; Unknown and Confirm ask
 * for a fresh configuration, and ConfigArrived compares that history with the count. Both outcomes
 * end in Settle, which removes the record and debits only a paid one. The presence of the stored
 * key is the whole pending state.
 */
#include "game/cash/PendingWithdrawal.h"

#include <cmath>
#include <cstdlib>

#include "engine/codec/FloatText.h"
#include "engine/codec/Json.h"
#include "game/cash/TXConfigsInfo.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/MoneyLedger.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"

namespace {
using engine::codec::Json;

// An amount in whole fen; a history amount is its leading number ("0.30元").
long fenOf(double yuan) { return std::lround(yuan * 100); }
// Text without a leading number gives nothing, which equals no amount in EntriesOf, so such an
// entry is not counted.
std::optional<long> fenOfText(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return std::nullopt;
  return fenOf(v);
}

void showOnPage() {
  if (UiManager* ui = UiManager::Registered())
    if (MyInfoPanel* page = ui->myInfoPanel) page->ShowTxState();
}
}  // namespace

std::string PendingWithdrawal::Record::ToJson() const {
  return Json{{"drawId", drawId}, {"amount", engine::floatText(amount)}, {"seen", seen}}.dump();
}

// Strict about shape: all three members must be there, amount as text and seen as an integer, or
// the whole record is refused.
std::optional<PendingWithdrawal::Record> PendingWithdrawal::Record::FromJson(const std::string& text) {
  auto j = engine::codec::parseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  auto id = j->find("drawId"), amount = j->find("amount"), seen = j->find("seen");
  if (id == j->end() || !id->is_string() || amount == j->end() || !amount->is_string() || seen == j->end() ||
      !seen->is_number_integer())
    return std::nullopt;
  Record r;
  r.drawId = id->get<std::string>();
  r.amount = std::strtof(amount->get<std::string>().c_str(), nullptr);
  r.seen = seen->get<int>();
  return r;
}

bool PendingWithdrawal::Waiting() { return DataPrefabs::HasKey(PrefKeys::PendingWithdrawal); }

// An unreadable record still counts as Waiting, since its key exists; InHistory then answers
// false, and ConfigArrived ends it without a debit.
std::optional<PendingWithdrawal::Record> PendingWithdrawal::Stored() {
  if (!Waiting()) return std::nullopt;
  const std::string text = DataPrefabs::GetString(PrefKeys::PendingWithdrawal);
  auto r = Record::FromJson(text);
  if (!r) Debug_ger::LogError("PendingWithdrawal: the stored record does not read: " + text);
  return r;
}

int PendingWithdrawal::EntriesOf(const std::vector<withdrawHistory>& history, float amount) {
  int n = 0;
  for (const withdrawHistory& h : history) n += fenOfText(h.amount) == fenOf(amount);
  return n;
}

void PendingWithdrawal::Begin(const std::string& drawId, float amount) {
  // seen comes from the history in memory, so this must run before a reply replaces that history.
  // With two 0.30 entries seen is 2, and InHistory needs a third.
  Record r{drawId, amount, EntriesOf(UserData::TXConfigsInfos.withdrawHistory, amount)};
  DataPrefabs::SetString(PrefKeys::PendingWithdrawal, r.ToJson());
  Debug_ger::Log("PendingWithdrawal: " + engine::floatText(amount) + " yuan of tier " + drawId + " asked for");
}

bool PendingWithdrawal::InHistory(const std::vector<withdrawHistory>& history) {
  auto r = Stored();
  return r && EntriesOf(history, r->amount) > r->seen;
}

void PendingWithdrawal::Unknown() {
  if (GameContral* g = GameContral::Registered()) g->ShowTips(kTipConfirming);
  showOnPage();
  Confirm();
}

void PendingWithdrawal::Confirm() {
  // Without the game screen nothing is asked, and the record stays for a later ask.
  if (!Waiting() || !UiManager::Registered()) return;
  Debug_ger::Log("PendingWithdrawal: asking the cash server whether it was paid");
  GameContral::This()->RefreshTxConfig();
}

void PendingWithdrawal::ConfigArrived() {
  if (!Waiting() || !UiManager::Registered()) return;
  // Decided before Settle, which deletes the record that InHistory reads.
  const bool paid = InHistory(UserData::TXConfigsInfos.withdrawHistory);
  Debug_ger::Log(std::string("PendingWithdrawal: the server's history ") + (paid ? "holds" : "does not hold") +
                 " the withdrawal");
  Settle(paid, kPaidMessage);
  if (!paid)
    if (GameContral* g = GameContral::Registered()) g->ShowTips(kTipNotPaid);
}

void PendingWithdrawal::Settle(bool paid, const std::string& message, bool showGuide) {
  // Read first, because the key is deleted below. A second call finds no record, so it neither
  // debits nor opens the dialog again.
  auto r = Stored();
  const float amount = r ? r->amount : 0;
  // The debit, its row and the end of the record: one commit.
  MoneyLedger::Together([&] {
    if (paid && r) GameContral::This()->AddMoney(-amount, LedgerKind::Withdrawal);
    DataPrefabs::DeleteKey(PrefKeys::PendingWithdrawal);
  });
  showOnPage();
  if (!paid || !r) return;
  MyInfoPanel::ShowPaid(amount, message, showGuide);
}
