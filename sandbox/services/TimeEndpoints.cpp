/*
 * Answers three loopback paths with one shared handler that formats the clock's time as an HTTP
 * date. The clock is asked on each request, so a caller's function is called for as long as the
 * server runs.
 */
#include "sandbox/services/TimeEndpoints.h"

#include <httplib.h>

#include <chrono>
#include <ctime>

#include "sandbox/services/LoopbackHttp.h"

namespace sandbox {

std::string httpDate(std::int64_t utcMs) {
  // Whole seconds only: 1999 ms gives second 1, and 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
  std::time_t t = std::time_t(utcMs / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // Day and month names are fixed English words, whatever the locale.
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

void addTimeEndpoints(LoopbackHttp& http, std::function<std::int64_t()> nowUtcMs) {
  // Calling an empty std::function would throw, so the default is put in before the handler copies
  // it.
  if (!nowUtcMs)
    nowUtcMs = [] {
      using namespace std::chrono;
      return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
  // Captured by value because the handler outlives this call.
  auto answer = [nowUtcMs](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", httpDate(nowUtcMs()));
    res.set_content("ok", "text/plain");
  };
  http.server().Get("/primary/getTime", answer);
  http.server().Get("/secondary/getTime", answer);
  http.server().Get("/", answer);
}

std::array<std::string, 3> timeEndpointUrls(const LoopbackHttp& http) {
  return {http.url("/primary/getTime"), http.url("/secondary/getTime"), http.url("/")};
}

}  // namespace sandbox
