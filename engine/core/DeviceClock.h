#pragma once
// The device's own clock: local date-time and time zone. Tests and automation
// set both; once set, the clock runs on from the set time with uptime.
#include "engine/core/DateTime.h"

namespace engine::DeviceClock {

DateTime now();          // local time
int utcOffsetMinutes();  // local = UTC + offset
std::int64_t utcNowMilliseconds();
DateTime toLocal(std::int64_t utcMs);

void setLocal(DateTime local);
void setUtcOffsetMinutes(int minutes);
void reset();  // back to the system clock and zone

}  // namespace engine::DeviceClock
