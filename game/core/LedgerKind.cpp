/*
 * Translates ledger kinds to the texts kept in stored ledger rows and back, both ways through one
 * table, and tells which kinds pay for a won level.
 */
#include "game/core/LedgerKind.h"

#include <array>
#include <utility>

namespace {
// These texts end up in saved rows. Renaming one makes older rows carrying it read back as
// Unknown, and a new kind without an entry is written as "".
constexpr std::array<std::pair<LedgerKind, std::string_view>, 13> kNames{{
    {LedgerKind::Unknown, ""},
    {LedgerKind::LevelPacket, "level"},
    {LedgerKind::Multiplied, "multiplied"},
    {LedgerKind::SpecialLevel, "special"},
    {LedgerKind::Timed, "timed"},
    {LedgerKind::Task, "task"},
    {LedgerKind::Wheel, "wheel"},
    {LedgerKind::NewPlayer, "newplayer"},
    {LedgerKind::BackFlow, "backflow"},
    {LedgerKind::Withdrawal, "withdrawal"},
    {LedgerKind::Opening, "opening"},
    {LedgerKind::Outside, "outside"},
    {LedgerKind::TestPanel, "testpanel"},
}};
}  // namespace

std::string_view LedgerKindName(LedgerKind kind) {
  for (auto& [k, name] : kNames)
    if (k == kind) return name;
  return "";
}

// Empty text matches the first entry and gives Unknown; nullopt is left for text the table lacks.
std::optional<LedgerKind> LedgerKindFromName(std::string_view name) {
  for (auto& [k, n] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

bool IsLevelReward(LedgerKind kind) {
  return kind == LedgerKind::LevelPacket || kind == LedgerKind::Multiplied || kind == LedgerKind::SpecialLevel ||
         kind == LedgerKind::NewPlayer;
}
