#pragma once
// The balance report to the red-packet server: the balance in hundredths of
// a yuan (red tickets / 100, truncated), no video count. Without a
// configured red-packet server it logs a warning and sends nothing.
//
// The report when the game screen starts never blocks the frame loop (10 s
// time-out; its answer arrives between frames). It also remembers who sends
// it, the SDK's device identity, while the SDK lives: the report at the end
// of the game screen is built when the SDK may be gone, and says who sent it
// all the same. That last report waits at most ExitWaitMs for its answer
// (the process is about to end); unanswered, it is kept in the store and
// sent at the next start.
class BalanceReport {
 public:
  static constexpr int TimeoutMs = 10000;
  static constexpr int ExitWaitMs = 1000;
  // When the game screen starts: a report kept from the last end first, then this one.
  static void Send();
  // When the game screen ends.
  static void SendAtEnd();
};
