#pragma once
// What a credit or debit of the balance is for, as the money ledger records
// it. Callers of GameContral::AddMoney name it where they know it.
#include <optional>
#include <string_view>

enum class LedgerKind {
  Unknown,
  LevelPacket,  // the plain pass-level red packet
  Multiplied,   // the pass-level red packet multiplied by a video
  SpecialLevel, // the special level's red packet, always through a video
  Timed,        // a timed red packet (plain or multiplied)
  Task,         // a task reward (plain or multiplied)
  Wheel,        // the lucky wheel
  NewPlayer,    // the one-time new-player reward
  BackFlow,     // the returning player's video reward
  Withdrawal,   // money paid out
  Opening,      // the balance found when the ledger started
  Outside,      // a change of the balance made outside AddMoney
  TestPanel,    // money pushed by the developers' test panel
};

// "level", "multiplied", "special", "timed", "task", "wheel", "newplayer",
// "backflow", "withdrawal", "opening", "outside", "testpanel", "" (unknown).
std::string_view LedgerKindName(LedgerKind kind);
std::optional<LedgerKind> LedgerKindFromName(std::string_view name);

// The rewards of a won level (the plain, multiplied and special red packets
// and the new-player reward): one of them is paid for every level settled.
bool IsLevelReward(LedgerKind kind);
