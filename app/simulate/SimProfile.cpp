/*
 * Turns a profile name or a JSON file into a SimProfile, and a profile back into JSON. Named tries
 * the built-in names first and otherwise reads the text as a path, handing the parsed file to
 * FromJson, which refuses unknown keys, reads the fields over the defaults and then checks ranges
 * and the length of the day. The helpers return true to go on and otherwise fill error, so a chain
 * of && stops at the first problem with its message. A new field needs a place in ToJson, the
 * known list and the take chain.
 */
#include "app/simulate/SimProfile.h"

#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

// The built-in profiles beside the default one (fields in declaration order).
SimProfile casual() {
  // Built-in profiles do not pass through FromJson, so their numbers must keep its limits by hand.
  // Here the day ends at 12 * 60 + 2 * 4 + 1 * 360 = 1088 of 1440 minutes. Fields not named keep
  // their defaults.
  return {.name = "casual", .multipliedShare = 0.3, .sessionsPerDay = 2, .sessionMinutes = 4, .pauseMinutes = 360,
          .dayStartHour = 12, .timedPackets = false, .wheel = false};
}

SimProfile keen() {
  return {.name = "keen", .multipliedShare = 0.85, .sessionsPerDay = 4, .sessionMinutes = 10, .pauseMinutes = 120,
          .dayStartHour = 8};
}

// Never watches a rewarded video: plain packets only, and the game is closed
// where the special level would play one (its count starts again next run).
SimProfile novideo() { return {.name = "novideo", .multipliedShare = 0, .watchesForcedVideo = false}; }

// An absent key leaves the default in place and counts as success, but null is a present value of
// the wrong kind and is refused. The error returns use the comma operator: the message is
// assigned, then false is returned.
template <class T>
bool take(const json& j, const char* key, T& into, std::string& error) {
  if (!j.contains(key)) return true;
  const json& v = j.at(key);
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) return error = std::string(key) + " must be true or false", false;
    into = v.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) return error = std::string(key) + " must be a text", false;
    into = v.get<std::string>();
  } else {
    if (!v.is_number()) return error = std::string(key) + " must be a number", false;
    into = v.get<T>();
  }
  return true;
}

// Both ends are allowed. The test asks for what is accepted, so NaN fails it as well.
bool within(double v, double low, double high, const char* key, std::string& error) {
  if (v >= low && v <= high) return true;
  std::ostringstream s;
  s << key << " must be from " << low << " to " << high << ", not " << v;
  error = s.str();
  return false;
}

}  // namespace

// Uses the keys that FromJson knows, so the output can serve as a profile file again; a field left
// out here would fall back to its default on the way in.
json SimProfile::ToJson() const {
  return {{"name", name},
          {"multipliedShare", multipliedShare},
          {"adNotReady", adNotReady},
          {"adFailed", adFailed},
          {"watchesForcedVideo", watchesForcedVideo},
          {"sessionsPerDay", sessionsPerDay},
          {"sessionMinutes", sessionMinutes},
          {"pauseMinutes", pauseMinutes},
          {"dayStartHour", dayStartHour},
          {"timedPackets", timedPackets},
          {"tasks", tasks},
          {"wheel", wheel},
          {"backFlow", backFlow},
          {"withdraws", withdraws}};
}

std::optional<SimProfile> SimProfile::FromJson(const json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a profile is a JSON object";
    return std::nullopt;
  }
  static const char* known[] = {"name", "multipliedShare", "adNotReady", "adFailed", "watchesForcedVideo",
                                "sessionsPerDay", "sessionMinutes", "pauseMinutes", "dayStartHour",
                                "timedPackets", "tasks", "wheel", "backFlow", "withdraws"};
  // Checked before anything is read, so that a misspelt key is reported and does not quietly leave
  // its field at the default.
  for (const auto& [key, value] : j.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) {
      error = "unknown profile field: " + key;
      return std::nullopt;
    }
  }
  SimProfile p;
  p.name = "custom";
  const bool read = take(j, "name", p.name, error) && take(j, "multipliedShare", p.multipliedShare, error) &&
                    take(j, "adNotReady", p.adNotReady, error) && take(j, "adFailed", p.adFailed, error) &&
                    take(j, "watchesForcedVideo", p.watchesForcedVideo, error) &&
                    take(j, "sessionsPerDay", p.sessionsPerDay, error) &&
                    take(j, "sessionMinutes", p.sessionMinutes, error) &&
                    take(j, "pauseMinutes", p.pauseMinutes, error) && take(j, "dayStartHour", p.dayStartHour, error) &&
                    take(j, "timedPackets", p.timedPackets, error) && take(j, "tasks", p.tasks, error) &&
                    take(j, "wheel", p.wheel, error) && take(j, "backFlow", p.backFlow, error) &&
                    take(j, "withdraws", p.withdraws, error);
  if (!read) return std::nullopt;
  // The sum has its own check because the two shares can each pass and still be too much together:
  // 0.6 and 0.6 make 1.2.
  const bool sane = within(p.multipliedShare, 0, 1, "multipliedShare", error) &&
                    within(p.adNotReady, 0, 1, "adNotReady", error) && within(p.adFailed, 0, 1, "adFailed", error) &&
                    within(p.adNotReady + p.adFailed, 0, 1, "adNotReady + adFailed", error) &&
                    within(p.sessionsPerDay, 1, 24, "sessionsPerDay", error) &&
                    within(p.sessionMinutes, 0.5, 600, "sessionMinutes", error) &&
                    within(p.pauseMinutes, 1, 1440, "pauseMinutes", error) &&
                    within(p.dayStartHour, 0, 23.99, "dayStartHour", error);
  if (!sane) return std::nullopt;
  // Minutes from midnight to the end of the last session, with one pause fewer than sessions. A
  // start at 8 with 4 sessions of 10 and pauses of 120 gives 480 + 40 + 360 = 880, which fits;
  // pauses of 600 give 480 + 40 + 1800 = 2320, which does not.
  const double day = p.dayStartHour * 60 + p.sessionsPerDay * p.sessionMinutes + (p.sessionsPerDay - 1) * p.pauseMinutes;
  if (day > 24 * 60) {
    error = "the day's sessions and pauses do not fit into one day after dayStartHour";
    return std::nullopt;
  }
  return p;
}

// Must agree with the comparisons and the error text in Named, which spell the names out again.
std::vector<std::string> SimProfile::BuiltInNames() { return {"default", "casual", "keen", "novideo"}; }

std::optional<SimProfile> SimProfile::Named(const std::string& nameOrFile, std::string& error) {
  // Built-in names win over files, so a file called keen has to be given as ./keen.
  if (nameOrFile == "default") return SimProfile{};
  if (nameOrFile == "casual") return casual();
  if (nameOrFile == "keen") return keen();
  if (nameOrFile == "novideo") return novideo();
  std::ifstream in(nameOrFile);
  if (!in) {
    error = "no profile named " + nameOrFile + " (built in: default, casual, keen, novideo) and no such file";
    return std::nullopt;
  }
  // The false turns parse exceptions off; broken text comes back as a discarded value instead.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = nameOrFile + " is not valid JSON";
    return std::nullopt;
  }
  auto p = FromJson(j, error);
  if (!p) error = nameOrFile + ": " + error;
  return p;
}
