/*
 * Answers the time from the system, or from two overrides that work independently: a fixed zone
 * offset, and an anchor that pairs a UTC instant with the uptime at which it was set.
 */
#include "engine/core/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/core/Time.h"

namespace engine::DeviceClock {
namespace {
std::optional<int> offsetOverride;
// When set: UTC ms at the uptime of setting.
std::optional<std::int64_t> anchorUtcMs;
// Read only while anchorUtcMs is set, so reset() can leave it as it is.
double anchorUptime = 0;

int systemOffsetMinutes() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_gmtoff is in seconds east of UTC: 19800 becomes 330 minutes.
  return int(tm.tm_gmtoff / 60);
}
}  // namespace

int utcOffsetMinutes() { return offsetOverride ? *offsetOverride : systemOffsetMinutes(); }

std::int64_t utcNowMilliseconds() {
  if (anchorUtcMs) return *anchorUtcMs + std::llround((Time::uptimePrecise() - anchorUptime) * 1000.0);
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTime toLocal(std::int64_t utcMs) { return DateTime::fromUtcMilliseconds(utcMs, utcOffsetMinutes()); }

DateTime now() { return toLocal(utcNowMilliseconds()); }

void setLocal(DateTime local) {
  // Uses the offset in force now: 10:00 at +120 minutes is stored as 08:00 UTC. Set the offset
  // first if the local reading is to stay as given.
  anchorUtcMs = local.milliseconds() - std::int64_t(utcOffsetMinutes()) * 60000;
  anchorUptime = Time::uptimePrecise();
}

void setUtcOffsetMinutes(int minutes) {
  // Keep the same instant; the local reading moves with the zone.
  offsetOverride = minutes;
}

void reset() {
  offsetOverride.reset();
  anchorUtcMs.reset();
}

}  // namespace engine::DeviceClock
