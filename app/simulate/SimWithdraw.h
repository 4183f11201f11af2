#pragma once
// A simulated player's withdrawal: when the balance covers a tier of the
// withdrawal page and the tier's requirements are met, as the page shows
// them, the player opens the page, picks the highest such tier and presses
// withdraw, as on the phone.
#include <optional>
#include <string>

class AutoplayReward;

struct WithdrawTried {
  std::string tier;     // the tier's amount in yuan, as the configuration writes it
  std::string outcome;  // "paid", "not paid", "page not shown"
};

// Nothing when no tier allows a withdrawal now.
std::optional<WithdrawTried> withdrawIfAllowed(AutoplayReward& reward);
