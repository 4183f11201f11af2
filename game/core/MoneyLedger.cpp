/*
 * Writes balance changes to the store's journal and reads them back for export and checking.
 * Record compares the ticket balance with the last row, fills any gap, then runs the change and
 * appends its row, all inside one transaction. Together holds the level that makeRow stamps on the
 * rows written during a payment. CheckRows replays the rows from the first one, so its result
 * depends on their order.
 */
#include "game/core/MoneyLedger.h"

#include "engine/codec/FloatText.h"
#include "engine/codec/Json.h"
#include "engine/store/PrefStore.h"
#include "game/core/Debug_ger.h"
#include "game/core/SavedTogether.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"

namespace {
using engine::codec::Json;

// A float 0.3 widened straight to double would print as 0.30000001192092896, which is why the
// amount takes the detour through text.
Json rowJson(const LedgerRow& r) {
  // The amount goes through its shortest text, so 0.3 stays 0.3 in the file.
  return Json{{"time", r.time},       {"yuan", std::stod(engine::floatText(r.yuan))},
              {"tickets", r.tickets}, {"balance", r.balance},
              {"level", r.level},     {"kind", std::string(LedgerKindName(r.kind))}};
}
}  // namespace

std::string LedgerRow::ToJson() const { return rowJson(*this).dump(); }

// A row without its balance or tickets is refused, because neither the running sum nor the gap
// test in Record can work without them. An unfamiliar kind does not cost the row: it is kept as
// Unknown.
std::optional<LedgerRow> LedgerRow::FromJson(const std::string& text) {
  auto j = engine::codec::parseJson(text);
  if (!j || !j->is_object() || !j->contains("balance") || !j->contains("tickets")) return std::nullopt;
  LedgerRow r;
  std::string kind;
  engine::codec::readField(*j, "time", r.time);
  engine::codec::readField(*j, "yuan", r.yuan);
  engine::codec::readField(*j, "tickets", r.tickets);
  engine::codec::readField(*j, "balance", r.balance);
  engine::codec::readField(*j, "level", r.level);
  engine::codec::readField(*j, "kind", kind);
  r.kind = LedgerKindFromName(kind).value_or(LedgerKind::Unknown);
  return r;
}

namespace MoneyLedger {

namespace {
// The level of the payment under way (Together), for its rows.
std::optional<int> paymentLevel;

LedgerRow makeRow(float yuan, int tickets, int balance, LedgerKind kind) {
  LedgerRow r;
  r.time = NetClockNowText();
  r.yuan = yuan;
  r.tickets = tickets;
  r.balance = balance;
  // Outside Together the level is whatever LevelNum holds when the row is made, which for the main
  // row of Record is after the change has run.
  r.level = paymentLevel.value_or(UserData::LevelNum);
  r.kind = kind;
  return r;
}
}  // namespace

// Fixes the level before the payment runs. If LevelNum is 7 and the payment first settles the
// level, moving it to 8, a credit recorded afterwards still carries 7.
void Together(const std::function<void()>& payment) {
  // The outer payment's level stands for a nested one; put back on the way out, also on a throw.
  struct Scope {
    // Initialised before the constructor body runs, so it holds the outer payment's level, or
    // nothing for the outermost call. Restoring it therefore clears the level only when the
    // outermost payment ends.
    std::optional<int> before = paymentLevel;
    Scope() {
      if (!paymentLevel) paymentLevel = int(UserData::LevelNum);
    }
    ~Scope() { paymentLevel = before; }
  } scope;
  SavedTogether(payment);
}

bool Record(float yuan, LedgerKind kind, const std::function<void()>& change) {
  engine::PrefStore* store = engine::PrefStore::current();
  if (!store) {
    change();
    return false;
  }
  bool ok = store->transaction([&] {
    const int before = UserData::redTicket;
    // Stays 0 when the journal is empty, so a first balance of 500 becomes an Opening row of 500
    // tickets.
    int recorded = 0;
    std::optional<std::string> last = store->lastJournalEntry(JournalName);
    if (last) {
      if (auto row = LedgerRow::FromJson(*last)) recorded = row->balance;
    }
    // The gap row has to come before the change, or the running sum would not match. With a last
    // row of 100 and a balance of 130, an Outside row of 30 is written; a change adding 20 then
    // gets a row of 20 tickets and balance 150.
    if (before != recorded) {
      LedgerKind why = last ? LedgerKind::Outside : LedgerKind::Opening;
      LedgerRow gap = makeRow(Utils::YuanFromHB(before - recorded), before - recorded, before, why);
      if (!store->appendJournal(JournalName, gap.ToJson())) return false;
    }
    change();
    // Tickets are measured from the balance itself rather than worked out from yuan, so the row
    // shows what the change really did.
    const int after = UserData::redTicket;
    if (after == before) return true;  // nothing changed: no row
    return store->appendJournal(JournalName, makeRow(yuan, after - before, after, kind).ToJson());
  });
  if (!ok && store->hasUnsaved()) {
    Debug_ger::LogWarning("MoneyLedger: the balance change of " + engine::floatText(yuan) +
                          " yuan is held with its row until the store can save them");
  } else if (!ok) {
    Debug_ger::LogError("MoneyLedger: the balance change of " + engine::floatText(yuan) + " yuan was not stored");
  }
  return ok;
}

// Without a given or a current store the list is empty, which looks the same as a store with no
// rows.
std::vector<LedgerRow> Rows(engine::PrefStore* store) {
  if (!store) store = engine::PrefStore::current();
  std::vector<LedgerRow> rows;
  if (!store) return rows;
  for (const std::string& text : store->journal(JournalName)) {
    if (auto row = LedgerRow::FromJson(text)) rows.push_back(std::move(*row));
    else Debug_ger::LogError("MoneyLedger: an unreadable row is skipped: " + text);
  }
  return rows;
}

std::string RowsText(const std::vector<LedgerRow>& rows) {
  std::string out;
  for (const LedgerRow& r : rows) {
    out += r.time + '\t' + std::string(LedgerKindName(r.kind)) + '\t' + engine::floatText(r.yuan) + '\t' +
           std::to_string(r.tickets) + '\t' + std::to_string(r.balance) + '\t' + std::to_string(r.level) + '\n';
  }
  return out;
}

std::string RowsJson(const std::vector<LedgerRow>& rows) {
  Json a = Json::array();
  for (const LedgerRow& r : rows) a.push_back(rowJson(r));
  return a.dump();
}

// Rows must come oldest first. Level rewards for levels 4, 4, 4, 5 give one Repeat of level 4 with
// times 3: the second reward opens the entry, the third raises its count, and level 5 ends the
// run.
Check CheckRows(const std::vector<LedgerRow>& rows, int balance) {
  Check c;
  c.balance = balance;
  std::optional<int> lastLevel;  // of the latest level reward
  bool repeating = false;        // the latest level reward was already a repeat
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LedgerRow& r = rows[i];
    c.rowsSum += r.tickets;
    // The sum is not reset to the row's balance after a mismatch, so a single lost row of 20
    // tickets marks every later row that is otherwise correct.
    if (r.balance != c.rowsSum) c.breaks.push_back(i);
    // Other kinds are passed over without touching the run, so a wheel or task row between two
    // rewards for one level does not hide the repeat.
    if (!IsLevelReward(r.kind)) continue;
    ++c.levelRewards;
    // An empty optional never equals a number, so the first level reward cannot count as a repeat.
    const bool again = lastLevel == r.level;
    if (again && repeating) ++c.paidTwice.back().times;
    else if (again) c.paidTwice.push_back({r.level, 2});
    repeating = again;
    lastLevel = r.level;
  }
  return c;
}

// Row indexes are stored from 0 and printed from 1; a level is printed both ways, LevelNum 7 as
// "level 8 (LevelNum 7)".
std::string Check::Text() const {
  std::string out;
  for (std::size_t i : breaks)
    out += "row " + std::to_string(i + 1) + ": its balance is not the sum of the rows up to it\n";
  for (const Repeat& r : paidTwice)
    out += "level " + std::to_string(r.level + 1) + " (LevelNum " + std::to_string(r.level) + ") paid " +
           std::to_string(r.times) + " times\n";
  out += "rows add up to " + std::to_string(rowsSum) + " tickets, the balance is " + std::to_string(balance) +
         " tickets; " + std::to_string(levelRewards) + " level rewards\n";
  out += clean() ? "ledger: clean\n" : "ledger: NOT clean\n";
  return out;
}

}  // namespace MoneyLedger
