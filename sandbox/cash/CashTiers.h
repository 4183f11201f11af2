#pragma once
// The withdrawal tiers the sandbox cash server offers, read from
// content/sandbox/withdraw_tiers.json.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

struct CashRequire {
  std::string txt;
  int need = 1;
  std::string type;  // "pass", "video", "sign", "lottery", "redpass", "fenhongshen"
  std::string name;
};

struct CashTier {
  int id = 1;
  std::string amount = "0.30";  // yuan as decimal text, two decimals
  int grade = 1;                // 1-based rank in its list
  int total_num = 1;            // withdrawals allowed per account
  bool isWithdraw = true;
  int day_num = 1;
  std::string type = "condition";
  bool isActive = true;
  std::string mark;
  std::string desc;
  std::vector<CashRequire> requirements;  // JSON "requires"
};

struct CashTiers {
  std::vector<CashTier> conditionList;
  std::vector<CashTier> sevenList;
  std::vector<CashTier> lucklyList;

  // nullopt (with the reason in *error) when the text is not a valid ladder:
  // every tier needs a unique id and an amount.
  static std::optional<CashTiers> FromJson(std::string_view json, std::string* error = nullptr);
  static std::optional<CashTiers> Load(const std::filesystem::path& file, std::string* error = nullptr);
  // content/sandbox/withdraw_tiers.json of the source tree.
  static std::filesystem::path DefaultFile();

  const CashTier* find(int id) const;
};

}  // namespace sandbox
