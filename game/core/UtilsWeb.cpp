// The text and byte downloaders of Utils.
#include "engine/core/Node.h"
#include "engine/net/Http.h"
#include "engine/net/HttpAwait.h"
#include "game/core/Debug_ger.h"
#include "game/core/Utils.h"
#include "game/core/UtilsWebLog.h"

// A failed request ends here with its log lines, so the callback can take the body as a successful
// answer. An empty callback is allowed.
engine::Routine Utils::coLoadWebText(std::string url, TextCallback callback) {
  engine::HttpResponse r = co_await engine::await(engine::Http::get(url));
  if (!r.ok()) {
    LogDownloadFailure(url, r);
    co_return;
  }
  if (callback) callback(r.body);
}

engine::Routine Utils::coLoadWebResource(std::string url, BytesCallback callback) {
  engine::HttpResponse r = co_await engine::await(engine::Http::get(url));
  if (!r.ok()) {
    LogDownloadFailure(url, r);
    co_return;
  }
  if (callback) callback(r.body);
}

void Utils::LoadWebText(const std::string& url, TextCallback callback) {
  engine::Routines::start(node(), coLoadWebText(url, std::move(callback)));
}

void Utils::LoadWebResource(const std::string& url, BytesCallback callback) {
  engine::Routines::start(node(), coLoadWebResource(url, std::move(callback)));
}

std::string UrlForLog(const std::string& url) {
  std::string out = url;
  size_t query = out.find('?');
  if (query == std::string::npos) return out;
  // at stands on the '?' or '&' before a parameter: "?ip=1&ak=K7#x" becomes "?ip=1&ak=***#x". A
  // trailing '?' makes start equal to the size, which find_first_of and compare both accept.
  for (size_t at = query; at < out.size();) {
    size_t start = at + 1;
    size_t end = out.find_first_of("&#", start);
    if (end == std::string::npos) end = out.size();
    // Compared at the start of the parameter, so "task=" does not match; an empty value is left as
    // it is.
    if (out.compare(start, 3, "ak=") == 0 && end > start + 3) {
      out.replace(start + 3, end - start - 3, "***");
      // The replacement may change the length, so end is set anew: three characters of "ak=" and
      // three stars.
      end = start + 6;
    }
    if (end >= out.size() || out[end] == '#') break;
    at = end;
  }
  return out;
}

void LogDownloadFailure(const std::string& url, const engine::HttpResponse& r) {
  Debug_ger::Log("get datetime failed from url : " + UrlForLog(url));
  Debug_ger::Log(r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
}
