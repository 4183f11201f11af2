#pragma once
// The lucky wheel's won withdrawal amounts, stored as JSON under
// "TurntableAmountList": {"TurntableAmounts":[{"amount":"200","InsTime":"..."}]}.
// An amount is live for 10 minutes after InsTime.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

struct TurntableAmount {
  std::string amount = "0.3";  // yuan, a whole number such as "200"
  std::string InsTime;         // when it was won, date-time text

  static constexpr int kLiveMinutes = 10;
  // InsTime + 10 minutes; nothing when InsTime is not a date-time text.
  std::optional<engine::DateTime> Deadline() const;
  // The countdown text to the deadline ("0" once it has passed, also for an
  // unreadable InsTime).
  std::string TimeLeft(engine::DateTime now) const;
  bool Expired(engine::DateTime now) const { return TimeLeft(now) == "0"; }

  bool operator==(const TurntableAmount&) const = default;
};

struct TurntableAmountList {
  std::vector<TurntableAmount> TurntableAmounts;  // in the order won

  // Removes exactly the expired amounts (the others keep their order); answers how many went.
  int DropExpired(engine::DateTime now);
  // Writes the list under "TurntableAmountList".
  void Save() const;

  std::string ToJson() const;
  // Nothing (with the reason in *error) when text is not JSON of an object.
  static std::optional<TurntableAmountList> FromJson(std::string_view text, std::string* error = nullptr);

  bool operator==(const TurntableAmountList&) const = default;
};
