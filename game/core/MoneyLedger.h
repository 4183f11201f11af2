#pragma once
// The money ledger: one row for every change of the balance, committed in
// the same store transaction as UserData::redTicket, so a killed process can
// never leave the two apart. The rows' tickets always add up to the balance:
// a balance found without rows (an install from before the ledger) or
// changed outside the ledger is first recorded as an "opening" or "outside"
// row.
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
  int level = 0;     // UserData::LevelNum at the change
  LedgerKind kind = LedgerKind::Unknown;

  std::string ToJson() const;
  static std::optional<LedgerRow> FromJson(const std::string& text);
};

namespace MoneyLedger {

inline constexpr const char* JournalName = "ledger";

// Runs change (which writes UserData::redTicket) and records what it did as
// one row of `kind` for `yuan`, all in one commit. Without a store the
// change runs alone. Answers whether it was committed.
bool Record(float yuan, LedgerKind kind, const std::function<void()>& change);

// The rows of a store (the current one when null), oldest first. A row that
// cannot be read is skipped with an error line.
std::vector<LedgerRow> Rows(engine::PrefStore* store = nullptr);

// One tab-separated line per row: time, kind, yuan, tickets, balance, level.
std::string RowsText(const std::vector<LedgerRow>& rows);
// The rows as a JSON array text.
std::string RowsJson(const std::vector<LedgerRow>& rows);

}  // namespace MoneyLedger
