#pragma once
// The money ledger: one row for every change of the balance, committed in
// the same store transaction as UserData::redTicket, so a killed process can
// never leave the two apart. The rows' tickets always add up to the balance:
// a balance found without rows (an install from before the ledger) or
// changed outside the ledger is first recorded as an "opening" or "outside"
// row. A change of nothing writes no row.
//
// A reward's payment (its credit, the settlement of the level it was for,
// the claim's own stored state) is one commit through Together(); its rows
// carry the level the reward was for.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/LedgerKind.h"

namespace engine {
class PrefStore;
}

struct LedgerRow {
  std::string time;  // network clock, date-time text
  float yuan = 0;    // the amount asked for (negative: a debit)
  int tickets = 0;   // red tickets added (negative: taken)
  int balance = 0;   // red tickets after the change
  int level = 0;     // the level (UserData::LevelNum) the change was made at or for
  LedgerKind kind = LedgerKind::Unknown;

  std::string ToJson() const;
  static std::optional<LedgerRow> FromJson(const std::string& text);
};

namespace MoneyLedger {

inline constexpr const char* JournalName = "ledger";

// Runs change (which writes UserData::redTicket) and records what it did as
// one row of `kind` for `yuan`, all in one commit; a change of no tickets
// writes no row. Without a store the change runs alone. Answers whether it
// was committed.
bool Record(float yuan, LedgerKind kind, const std::function<void()>& change);

// Runs a reward's payment as one commit of the store: the credit and its
// row, the settlement of the level it was for and the claim's own stored
// state land together or not at all. Rows written inside carry the level
// current at its start (the level the reward was for, also when the level
// is settled before the credit). Nested calls join the outer one.
void Together(const std::function<void()>& payment);

// The rows of a store (the current one when null), oldest first. A row that
// cannot be read is skipped with an error line.
std::vector<LedgerRow> Rows(engine::PrefStore* store = nullptr);

// One tab-separated line per row: time, kind, yuan, tickets, balance, level.
std::string RowsText(const std::vector<LedgerRow>& rows);
// The rows as a JSON array text.
std::string RowsJson(const std::vector<LedgerRow>& rows);

// Whether the rows explain the balance: their tickets add up to it and each
// row's balance is the running sum; and every level paid more than once.
// Levels are played in order, so two rewards in a row for one level are a
// level paid twice (after the last stage the next level is drawn from
// 50 to 199, never the one just won).
struct Check {
  long long rowsSum = 0;
  int balance = 0;
  int levelRewards = 0;                 // rows of a level reward
  std::vector<std::size_t> breaks;      // rows whose balance is not the running sum
  struct Repeat {
    int level = 0;  // UserData::LevelNum of the level
    int times = 0;  // rewards in a row for it
  };
  std::vector<Repeat> paidTwice;

  bool addsUp() const { return rowsSum == balance && breaks.empty(); }
  bool clean() const { return addsUp() && paidTwice.empty(); }
  // What `puzzle prefs ledger --check` prints: one line per finding, and a verdict.
  std::string Text() const;
};
Check CheckRows(const std::vector<LedgerRow>& rows, int balance);

}  // namespace MoneyLedger
