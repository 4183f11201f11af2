#pragma once
// A withdrawal whose outcome is not known yet. It is stored before the
// request goes out, so a lost, late or unreadable reply, a restart or a kill
// never leave the balance and the cash server's history apart: the game asks
// the server for the account's withdrawal state (the configuration with its
// history) until it answers, then debits exactly once, in one commit with
// its ledger row and the end of the pending record, when the history holds
// the withdrawal, and leaves the balance when it does not. While one is
// pending, the withdraw button takes no second press.
//
// The history tells: the record keeps how many entries of the withdrawal's
// amount the history held when it was asked for; one more means it was paid.
#include <optional>
#include <string>
#include <vector>

struct withdrawHistory;

class PendingWithdrawal {
 public:
  static constexpr const char* kTipConfirming = "提现结果确认中，请稍候";
  static constexpr const char* kTipNotPaid = "提现未成功，余额未扣除";
  static constexpr const char* kButtonConfirming = "提现确认中…";
  static constexpr const char* kPaidMessage = "提现成功";

  struct Record {
    std::string drawId;
    float amount = 0;  // yuan
    int seen = 0;      // history entries of this amount before the request
    std::string ToJson() const;
    static std::optional<Record> FromJson(const std::string& text);
  };

  // Whether a withdrawal waits for its confirmation.
  static bool Waiting();
  static std::optional<Record> Stored();
  // Stores the withdrawal about to be requested (before the request goes).
  static void Begin(const std::string& drawId, float amount);
  // Whether history holds the stored withdrawal.
  static bool InHistory(const std::vector<withdrawHistory>& history);
  // Entries of history for amount (yuan, compared in whole fen).
  static int EntriesOf(const std::vector<withdrawHistory>& history, float amount);

  // The answer was lost or unreadable: says so and asks the server.
  static void Unknown();
  // Asks the server for the account's withdrawal state (once the game
  // screen is up; the answer decides through ConfigArrived).
  static void Confirm();
  // A configuration with the server's history has arrived: decides a
  // pending withdrawal from it (on the game screen; at the loading screen it
  // waits for the game screen's own ask).
  static void ConfigArrived();
  // Ends the pending withdrawal: debits it (paid) in one commit with its
  // ledger row and the end of the record, or leaves the balance. message is
  // the success dialog's line; showGuide opens the condition hint after it.
  static void Settle(bool paid, const std::string& message, bool showGuide = false);
};
