/*
 * Gets the time from the Date headers of web answers and keeps it as the moment the application
 * started, to which the queries add the uptime. GetDateTimeFromNet starts fetchRounds, which
 * launches one requestOne per URL each round. The first valid header to reach accept sets
 * datetimeStart and then IsGetInitDateTime, which ends the rounds and makes later answers count
 * for nothing.
 */
#include "game/core/NetTime.h"

#include <optional>

#include "engine/core/Config.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Time.h"
#include "engine/net/HttpAwait.h"
#include "game/core/Debug_ger.h"

std::array<std::string, 3> NetTime::dateUrls;

namespace {
bool urlsSetByHand = false;

// Without a configuration all three URLs stay empty.
std::array<std::string, 3> configuredUrls() {
  std::array<std::string, 3> urls;
  const engine::Config* config = engine::Config::current();
  if (!config) return urls;
  for (int i = 0; i < 3; ++i)
    urls[i] = config->getString(std::string(NetTime::ConfigKeyUrls) + "." + std::to_string(i), "");
  return urls;
}
}  // namespace

void NetTime::SetDateUrls(const std::array<std::string, 3>& urls) {
  dateUrls = urls;
  urlsSetByHand = true;
}

void NetTime::UseConfiguredDateUrls() { urlsSetByHand = false; }

void NetTime::ResetRunFields() {
  dateUrls = {};
  urlsSetByHand = false;
}

void NetTime::awake() {
  SceneSingleton<NetTime>::awake();
  datetimeStart = engine::DeviceClock::now();
}

void NetTime::GetDateTimeFromNet() {
  // One round loop at a time: a second would double the requests to each endpoint.
  if (fetchId_ && engine::Routines::running(fetchId_)) {
    Debug_ger::Log("NetTime: a network time fetch is already running");
    return;
  }
  // URLs set by hand stay in force over later fetches until UseConfiguredDateUrls or
  // ResetRunFields is called.
  if (!urlsSetByHand) dateUrls = configuredUrls();
  for (const auto& url : dateUrls)
    if (url.empty()) Debug_ger::LogWarning(std::string("NetTime: a time endpoint is not configured (") +
                                           ConfigKeyUrls + ")");
  datetimeStart = engine::DeviceClock::now().addSeconds(-engine::Time::uptimePrecise());
  fetchId_ = engine::Routines::start(node(), fetchRounds());
}

engine::Routine NetTime::fetchRounds() {
  while (!IsGetInitDateTime) {
    for (const auto& url : dateUrls) engine::Routines::start(node(), requestOne(url));
    // With a limit of 5 seconds per request, the wait of 6 lets a round's requests run out before
    // the next round begins.
    co_await engine::waitRealtime(ServeTimeOut + 1);
  }
}

// The URL is taken by value because the coroutine lives on across its wait, when a reference into
// dateUrls could have changed underneath it.
engine::Routine NetTime::requestOne(std::string url) {
  if (IsGetInitDateTime) co_return;
  Debug_ger::Log("getting datetime from url : " + url);
  // The Date header is the answer: an endless or huge body is never read.
  engine::HttpResponse r =
      co_await engine::await(engine::Http::get(url, {}, ServeTimeOut, engine::Http::kHeadersOnly));
  if (!r.ok()) {
    Debug_ger::LogWarning("get datetime failed from url : " + url + " " + r.error);
    co_return;
  }
  accept(url, r.header("Date").value_or(""));
}

// A missing Date header arrives here as empty text and is turned down like a malformed one; the
// next round tries again.
void NetTime::accept(const std::string& url, const std::string& dateHeader) {
  std::optional<std::int64_t> utcMs = engine::DateTime::parseHttpDateUtcMs(dateHeader);
  if (!utcMs) {
    Debug_ger::LogWarning("get datetime but no valid Date header from url : " + url);
    return;
  }
  // Requests of a round run side by side, so several may succeed. Only the first sets the base, or
  // the clock would jump between endpoints.
  if (IsGetInitDateTime) {
    Debug_ger::Log("get datetime but slow from url : " + url);
    return;
  }
  // If the header means 12:00:30 local time at 30 seconds of uptime, the base is 12:00:00. At 90
  // seconds of uptime the queries then answer 12:01:30.
  datetimeStart = engine::DeviceClock::toLocal(*utcMs).addSeconds(-engine::Time::uptimePrecise());
  IsGetInitDateTime = true;
  Debug_ger::Log("get datetime " + datetimeStart.toText() + " from url : " + url);
}

// Leaves dt untouched when it answers false, so check the result before using dt.
bool NetTime::TryGetTimeNow(engine::DateTime& dt) const {
  if (!IsGetInitDateTime) return false;
  dt = datetimeStart.addSeconds(engine::Time::uptimePrecise());
  return true;
}

engine::DateTime NetTime::GetTimeNow() const {
  engine::DateTime dt;
  return TryGetTimeNow(dt) ? dt : engine::DeviceClock::now();
}

bool NetTime::TryGetTimeToday(engine::DateTime& dt) const {
  if (!TryGetTimeNow(dt)) return false;
  dt = dt.date();
  return true;
}

engine::DateTime NetTime::GetTimeToday() const {
  engine::DateTime dt;
  return TryGetTimeToday(dt) ? dt : engine::DeviceClock::now().date();
}
