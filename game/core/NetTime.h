#pragma once
// The network clock. Once a time endpoint has answered, "now" is the
// endpoint's time anchored to application start and advanced by uptime, so
// later changes of the device clock do not move it; until then every query
// answers the device clock.
//
// The endpoints come from the configuration: "time.urls" holds three URLs,
// requested together in this order: the maker's primary time endpoint
// (HTTPS, path /getTime), its secondary one (same form) and the root page of
// a large public web site (plain HTTP). Only the `Date` header is read. A
// missing entry is an empty URL, whose request fails like any other.
#include <array>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"

class NetTime : public SceneSingleton<NetTime> {
 public:
  // Seconds each time request may take; a new round starts every
  // ServeTimeOut + 1 seconds until one endpoint answers.
  static constexpr int ServeTimeOut = 5;
  static constexpr const char* ConfigKeyUrls = "time.urls";

  // Read from the configuration when a fetch starts, unless set by hand.
  static std::array<std::string, 3> dateUrls;
  static void SetDateUrls(const std::array<std::string, 3>& urls);
  static void UseConfiguredDateUrls();
  // No endpoints, read from the configuration at the next fetch (GameRun).
  static void ResetRunFields();

  // The wall-clock time at which the application started (local time).
  engine::DateTime datetimeStart;
  // True once a network answer set the base; never false again.
  bool IsGetInitDateTime = false;

  void awake() override;

  // Starts the fetch rounds under this object.
  void GetDateTimeFromNet();

  bool TryGetTimeNow(engine::DateTime& dt) const;
  // The network time, or the device's local time while there is none.
  engine::DateTime GetTimeNow() const;
  bool TryGetTimeToday(engine::DateTime& dt) const;
  engine::DateTime GetTimeToday() const;

 private:
  engine::Routine fetchRounds();
  engine::Routine requestOne(std::string url);
  void accept(const std::string& url, const std::string& dateHeader);
  engine::RoutineId fetchId_ = 0;
};
