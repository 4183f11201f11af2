/*
 * Turns the withdrawal ladder's JSON into three lists of tiers and looks tiers up by id. Load
 * reads the file whole and hands its text to FromJson, which fills the lists through readList and
 * then checks ids and amounts across all three. Errors on the way travel as exceptions and leave
 * FromJson as nullopt with a reason, so a caller gets a complete ladder or none.
 */
#include "sandbox/cash/CashTiers.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/codec/Json.h"

namespace sandbox {

namespace {
using nlohmann::json;

// An absent key and an explicit null both give the fallback; a value of the wrong type throws,
// which FromJson reports as an error.
template <class T>
T field(const json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  return it->get<T>();
}

// A missing list is an empty one, not an error, but an entry without id or amount throws through
// at().
std::vector<CashTier> readList(const json& root, const char* key, const char* kind) {
  std::vector<CashTier> list;
  auto it = root.find(key);
  if (it == root.end()) return list;
  int grade = 1;
  for (const auto& t : *it) {
    CashTier tier;
    tier.id = t.at("id").get<int>();
    tier.amount = t.at("amount").get<std::string>();
    // The default grade is the position in the list: a third entry without one gets 3, whatever
    // grades the entries before it name.
    tier.grade = field(t, "grade", grade);
    tier.total_num = field(t, "total_num", 1);
    tier.isWithdraw = field(t, "isWithdraw", true);
    tier.day_num = field(t, "day_num", 1);
    tier.type = field<std::string>(t, "type", kind);
    tier.isActive = field(t, "isActive", true);
    tier.mark = field<std::string>(t, "mark", "");
    tier.desc = field<std::string>(t, "desc", "");
    if (auto r = t.find("requires"); r != t.end()) {
      for (const auto& q : *r) {
        CashRequire req;
        req.type = q.at("type").get<std::string>();
        req.need = field(q, "need", 1);
        req.txt = field<std::string>(q, "txt", "");
        req.name = field<std::string>(q, "name", "");
        tier.requirements.push_back(std::move(req));
      }
    }
    list.push_back(std::move(tier));
    ++grade;
  }
  return list;
}
}  // namespace

std::optional<CashTiers> CashTiers::FromJson(std::string_view text, std::string* error) {
  try {
    std::string why;
    auto parsed = engine::codec::parseJson(text, &why);
    if (!parsed) throw std::runtime_error(why);
    const json& root = *parsed;
    CashTiers tiers;
    tiers.conditionList = readList(root, "conditionList", "condition");
    tiers.sevenList = readList(root, "sevenList", "seven");
    tiers.lucklyList = readList(root, "lucklyList", "luckly");
    // One set serves all three lists, because find() searches them in turn and would never reach a
    // second tier with the same id.
    std::set<int> ids;
    for (auto* list : {&tiers.conditionList, &tiers.sevenList, &tiers.lucklyList}) {
      for (const auto& t : *list) {
        if (!ids.insert(t.id).second) throw std::runtime_error("tier id " + std::to_string(t.id) + " used twice");
        size_t used = 0;
        std::stod(t.amount, &used);  // throws when the amount is no number
        // stod stops at the first character it cannot use: "0.30x" parses 4 of 5 characters and is
        // refused here.
        if (used != t.amount.size()) throw std::runtime_error("tier amount is not a number: " + t.amount);
      }
    }
    return tiers;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<CashTiers> CashTiers::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return FromJson(ss.str(), error);
}

std::filesystem::path CashTiers::DefaultFile() {
  return std::filesystem::path(PUZZLE_CONTENT_SOURCE_DIR) / "sandbox" / "withdraw_tiers.json";
}

// The pointer leads into this object's own lists, so it holds only while they live unchanged.
const CashTier* CashTiers::find(int id) const {
  for (auto* list : {&conditionList, &sevenList, &lucklyList}) {
    for (const auto& t : *list) {
      if (t.id == id) return &t;
    }
  }
  return nullptr;
}

}  // namespace sandbox
