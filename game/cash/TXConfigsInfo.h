#pragma once
// The withdrawal configuration held by the player record: the server's tier
// lists (condition, seven-day and lucky tiers) with their requirements, the
// past withdrawals, and the local target tiers of the configuration tables.
// Field names are the cash server's JSON keys; a missing key leaves the
// default below. Nothing of it is stored across runs.
#include <string>
#include <vector>

#include "game/core/LocalAmountList.h"

// One requirement of a tier ("requires" in the server's JSON; the name is
// a C++ keyword, hence the trailing underscore).
struct requires_ {
  std::string txt = "看10个视频";
  int need = 1;
  int real = 1;                // reached so far, as the server counts it
  std::string type = "sign";  // "pass", "video", "sign", "lottery", "redpass", "fenhongshen"
  std::string name = "签到";

  bool operator==(const requires_&) const = default;
};

// One withdrawal tier.
struct amountList {
  std::string amount = "0.3";  // yuan as decimal text ("0.30", "300.00")
  int grade = 1;
  int total_num = 1;  // withdrawals still allowed; 0 or less: used up
  bool isWithdraw = true;
  int day_num = 1;
  int id = 1;  // sent back as the withdrawal's draw id
  std::string type = "condition";
  bool isActive = true;
  std::string mark = "签到一天";
  std::string desc;
  std::vector<requires_> Requires;  // JSON key "requires"

  bool operator==(const amountList&) const = default;
};

// One past withdrawal.
struct withdrawHistory {
  std::string date;
  std::string amount;  // as shown, with its unit
  std::string desc;    // the state of the payment

  withdrawHistory() = default;
  withdrawHistory(std::string date, std::string amount, std::string desc)
      : date(std::move(date)), amount(std::move(amount)), desc(std::move(desc)) {}
  bool operator==(const withdrawHistory&) const = default;
};

struct TXConfigsInfo {
  std::vector<amountList> conditionList;  // the tiers of the withdrawal panel
  std::vector<amountList> sevenList;      // stored, not shown
  std::vector<amountList> lucklyList;     // stored, not shown
  std::vector<::withdrawHistory> withdrawHistory;
  // Local target tiers shown below the server's tiers (from the table asset,
  // never from the store).
  std::vector<LocalAmountList> LocalAmountLists;
};
