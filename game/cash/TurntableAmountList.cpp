/*
 * Turns the won amounts into JSON text and back, and judges which have run out. TimeLeft measures
 * from now to Deadline, and an amount counts as expired exactly when that text is "0". DropExpired
 * changes the list in memory only, so a caller that wants the removal to last calls Save
 * afterwards.
 */
#include "game/cash/TurntableAmountList.h"

#include <algorithm>

#include "engine/codec/Json.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Utils.h"

using engine::codec::readField;

std::string TurntableAmountList::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const TurntableAmount& a : TurntableAmounts) list.push_back({{"amount", a.amount}, {"InsTime", a.InsTime}});
  return nlohmann::json{{"TurntableAmounts", list}}.dump();
}

std::optional<TurntableAmountList> TurntableAmountList::FromJson(std::string_view text, std::string* error) {
  auto j = engine::codec::parseJson(text, error);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  TurntableAmountList out;
  // A missing or non-array list gives an empty result, not an error; entries that are not objects
  // are passed over and the rest are still read.
  if (auto it = j->find("TurntableAmounts"); it != j->end() && it->is_array()) {
    for (const auto& item : *it) {
      if (!item.is_object()) continue;
      TurntableAmount a;
      readField(item, "amount", a.amount);
      readField(item, "InsTime", a.InsTime);
      out.TurntableAmounts.push_back(std::move(a));
    }
  }
  return out;
}

std::optional<engine::DateTime> TurntableAmount::Deadline() const {
  auto won = engine::DateTime::parse(InsTime);
  if (!won) return std::nullopt;
  // 10 minutes * 60.0 is 600 seconds: an amount won at 12:00:00 has its deadline at 12:10:00.
  return won->addSeconds(kLiveMinutes * 60.0);
}

std::string TurntableAmount::TimeLeft(engine::DateTime now) const {
  auto deadline = Deadline();
  if (!deadline) return "0";
  return Utils::Dis_ProTwoTime(now, *deadline, kLiveMinutes).first;
}

int TurntableAmountList::DropExpired(engine::DateTime now) {
  const auto before = TurntableAmounts.size();
  std::erase_if(TurntableAmounts, [now](const TurntableAmount& a) { return a.Expired(now); });
  // The size before less the size after: 5 amounts with 2 expired leave 3, and the answer is 2.
  return int(before - TurntableAmounts.size());
}

void TurntableAmountList::Save() const { DataPrefabs::SetString(PrefKeys::TurntableAmountList, ToJson()); }
