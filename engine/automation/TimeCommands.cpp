// advance and clock: simulated time and the device's date-time.
#include "engine/automation/BuiltinCommands.h"
#include "engine/automation/CommandFields.h"
#include "engine/core/DateTime.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::automation {

void addTimeCommands() {
  addCommand("advance", [](const Json& cmd, Json& answer) {
    // No default is passed, so leaving out "seconds" is an error.
    double seconds = secondsField(cmd, "seconds");
    Engine::advance(seconds);
    answer["uptime"] = Time::uptimePrecise();
    answer["frame"] = Time::frameCount();
  });

  addCommand("clock", [](const Json& cmd, Json& answer) {
    auto local = optionalString(cmd, "local");
    auto offset = optionalNumber(cmd, "utcOffsetMinutes");
    if (!local && !offset) throw CommandError("clock needs \"local\" and/or \"utcOffsetMinutes\"");
    std::optional<DateTime> when;
    if (local) {
      // Parsed before anything is set, so a malformed "local" leaves the zone as it was; an offset
      // out of range likewise throws before either setting changes.
      when = DateTime::parse(*local);
      if (!when) throw CommandError("\"local\" should be \"YYYY-MM-DD HH:MM:SS\", not \"" + *local + "\"");
    }
    if (offset) {
      // The limit is 840 minutes either way. The cast below drops a fraction, so 90.5 becomes 90.
      if (*offset < -14 * 60 || *offset > 14 * 60) throw CommandError("\"utcOffsetMinutes\" out of range");
      DeviceClock::setUtcOffsetMinutes(int(*offset));
    }
    // After the zone, so that the local reading is the one asked for.
    if (when) DeviceClock::setLocal(*when);
    // Both are read back from the clock, so the answer also reports the setting that the command
    // left out.
    answer["local"] = DeviceClock::now().toText();
    answer["utcOffsetMinutes"] = DeviceClock::utcOffsetMinutes();
  });
}

}  // namespace engine::automation
