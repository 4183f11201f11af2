#include "game/cash/TurntableAmountList.h"

#include "engine/codec/Json.h"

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
