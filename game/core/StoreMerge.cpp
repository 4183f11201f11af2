/*
 * Settles one key at a time between the file's entry and the held one, with the entry the held
 * value started from as base. The balance is tried first, then the keys that only rise, then the
 * general choice; a number that cannot be read falls through to that last step.
 */
#include "game/core/StoreMerge.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"

namespace StoreMerge {

namespace {

using Entry = engine::PrefStore::Entry;
using Case = engine::PrefStore::MergeCase;

// Keys whose value only ever goes up: going back would replay a level,
// repeat a one-time mark or pay a claim again.
bool onlyGoesUp(std::string_view key) {
  const std::array<std::string_view, 10> keys{
      UserData::LevelNum.key(),        UserData::IsNewPlayer.key(),    UserData::Task_AllPass.key(),
      UserData::Task_AllVideo.key(),   PrefKeys::EveryDayTX100,        PrefKeys::EveryDayTX200,
      PrefKeys::Guide,                 PrefKeys::guide_ShowConditionTxObj, PrefKeys::guide_ShowTimeTxObj,
      PrefKeys::ShowNewPlayerCanTx};
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The whole text must be a number: "12x" or another type counts as no value.
std::optional<std::int64_t> intOf(const std::optional<Entry>& e) {
  if (!e || e->type != "int") return std::nullopt;
  std::int64_t v = 0;
  const char* end = e->value.data() + e->value.size();
  auto [p, ec] = std::from_chars(e->value.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Sums are made in 64 bits and clamped here, so a large balance stops at the int limit instead of
// wrapping.
Entry intEntry(std::string_view key, std::int64_t v) {
  v = std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  return Entry{std::string(key), "int", std::to_string(v)};
}

std::optional<Entry> merge(const Case& c) {
  const auto file = intOf(c.file), held = intOf(c.held);
  if (c.key == std::string_view(UserData::redTicket.key()) && file && held) {
    const auto base = intOf(c.base);
    // With base 100, file 130 and held 90 the result is 130 + (90 - 100) = 120. A base known to be
    // absent counts as 0; an unreadable one falls to the larger value.
    if (c.baseKnown && (base || !c.base)) return intEntry(c.key, *file + (*held - base.value_or(0)));
    return intEntry(c.key, std::max(*file, *held));
  }
  if (onlyGoesUp(c.key) && file && held) return intEntry(c.key, std::max(*file, *held));
  if (!c.baseKnown && c.file) return c.file;
  return c.held;
}

}  // namespace

engine::PrefStore::MergeRule Rule() { return merge; }

}  // namespace StoreMerge
