#pragma once
// The balance report to the red-packet server: the balance in hundredths of
// a yuan (red tickets / 100, truncated), no video count, no callbacks, a
// 10 s time-out. It never blocks the frame loop: the reply (which nothing
// uses) arrives between frames and ends in a log line. Without a configured
// red-packet server it logs a warning and sends nothing.
class BalanceReport {
 public:
  static constexpr int TimeoutMs = 10000;
  static void Send();
};
