#pragma once
// One local withdrawal tier of the configuration tables: a target amount
// shown below the server's tiers.
#include <string>

struct LocalAmountList {
  int id = 0;
  std::string TxCondition;       // condition text of the tier
  std::string amount = "0.3";    // yuan, as text
  std::string type = "Money";
  int total_num = 1;             // withdrawals allowed at this tier

  bool operator==(const LocalAmountList&) const = default;
};
