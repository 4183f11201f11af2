#pragma once
// The lucky wheel's won withdrawal amounts, stored as JSON under
// "TurntableAmountList": {"TurntableAmounts":[{"amount":"200","InsTime":"..."}]}.
// An amount is live for 10 minutes after InsTime.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TurntableAmount {
  std::string amount = "0.3";  // yuan, a whole number such as "200"
  std::string InsTime;         // when it was won, date-time text

  bool operator==(const TurntableAmount&) const = default;
};

struct TurntableAmountList {
  std::vector<TurntableAmount> TurntableAmounts;  // in the order won

  std::string ToJson() const;
  // Nothing (with the reason in *error) when text is not JSON of an object.
  static std::optional<TurntableAmountList> FromJson(std::string_view text, std::string* error = nullptr);

  bool operator==(const TurntableAmountList&) const = default;
};
