/*
 * Turns parsed JSON into tier and history records, all or nothing. Failure climbs from readRequire
 * through ReadTier and ReadTierList to ReadTierLists, so one requirement that is no object leaves
 * the caller with no lists at all. The readers build local values and touch no player state; Apply
 * is the separate step that stores a complete result.
 */
#include "game/cash/TXConfigsJson.h"

namespace TXConfigsJson {

using engine::codec::readField;

namespace {
std::optional<requires_> readRequire(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  requires_ r;
  readField(j, "txt", r.txt);
  readField(j, "need", r.need);
  readField(j, "real", r.real);
  readField(j, "type", r.type);
  readField(j, "name", r.name);
  return r;
}
}  // namespace

std::optional<amountList> ReadTier(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  amountList t;
  readField(j, "amount", t.amount);
  readField(j, "grade", t.grade);
  readField(j, "total_num", t.total_num);
  readField(j, "isWithdraw", t.isWithdraw);
  readField(j, "day_num", t.day_num);
  readField(j, "id", t.id);
  readField(j, "type", t.type);
  readField(j, "isActive", t.isActive);
  readField(j, "mark", t.mark);
  readField(j, "desc", t.desc);
  // An absent or null member means a tier without requirements; any other value that is no array
  // fails the tier.
  if (auto it = j.find("requires"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) return std::nullopt;
    for (const auto& q : *it) {
      auto r = readRequire(q);
      if (!r) return std::nullopt;
      t.Requires.push_back(std::move(*r));
    }
  }
  return t;
}

std::optional<std::vector<amountList>> ReadTierList(const Json& j) {
  if (!j.is_array()) return std::nullopt;
  std::vector<amountList> out;
  for (const auto& t : j) {
    auto tier = ReadTier(t);
    if (!tier) return std::nullopt;
    out.push_back(std::move(*tier));
  }
  return out;
}

std::optional<TierLists> ReadTierLists(const Json& j, std::string* missing) {
  TierLists lists;
  struct Member {
    const char* name;
    std::vector<amountList>* out;
  };
  // Read in this order, so missing names the earliest bad member. An empty array is a good list; a
  // j that is no object fails at conditionList.
  for (const Member& m : {Member{"conditionList", &lists.conditionList}, Member{"sevenList", &lists.sevenList},
                          Member{"lucklyList", &lists.lucklyList}}) {
    std::optional<std::vector<amountList>> list;
    if (j.is_object()) {
      if (auto it = j.find(m.name); it != j.end()) list = ReadTierList(*it);
    }
    if (!list) {
      if (missing) *missing = m.name;
      return std::nullopt;
    }
    *m.out = std::move(*list);
  }
  return lists;
}

std::optional<std::vector<withdrawHistory>> ReadHistory(const Json& j) {
  if (!j.is_array()) return std::nullopt;
  std::vector<withdrawHistory> out;
  for (const auto& h : j) {
    if (!h.is_object()) return std::nullopt;
    // Members the entry lacks stay empty text, and PendingWithdrawal::EntriesOf does not count an
    // empty amount.
    withdrawHistory entry;
    readField(h, "date", entry.date);
    readField(h, "amount", entry.amount);
    readField(h, "desc", entry.desc);
    out.push_back(std::move(entry));
  }
  return out;
}

// Leaves withdrawHistory and LocalAmountLists as they are, so applying tiers alone keeps the past
// withdrawals.
void Apply(TXConfigsInfo& info, TierLists lists) {
  info.conditionList = std::move(lists.conditionList);
  info.sevenList = std::move(lists.sevenList);
  info.lucklyList = std::move(lists.lucklyList);
}

}  // namespace TXConfigsJson
