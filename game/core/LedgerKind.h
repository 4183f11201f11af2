#pragma once
// What a credit or debit of the balance is for, as the money ledger records
// it. Callers of GameContral::AddMoney name it where they know it.
#include <optional>
#include <string_view>

enum class LedgerKind {
  Unknown,
  LevelPacket,  // the plain pass-level red packet
  Multiplied,   // a red packet multiplied by a video
  Timed,        // a timed red packet
  Task,         // a task reward
  Wheel,        // the lucky wheel
  NewPlayer,    // the one-time new-player reward
  BackFlow,     // the returning player's video reward
  Withdrawal,   // money paid out
  Opening,      // the balance found when the ledger started
  Outside,      // a change of the balance made outside AddMoney
};

// "level", "multiplied", "timed", "task", "wheel", "newplayer", "backflow",
// "withdrawal", "opening", "outside", "" (unknown).
std::string_view LedgerKindName(LedgerKind kind);
std::optional<LedgerKind> LedgerKindFromName(std::string_view name);
