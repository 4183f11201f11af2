#pragma once
// One HTTP transfer on curl's easy handle, shared by the frame-driven and the
// blocking forms of Http: its state, its set-up, and the response made from
// its outcome. Inside engine/net only.
#include <curl/curl.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/net/Http.h"

namespace engine {

struct HttpRequest::Transfer {
  HttpRequestPtr request;  // keeps the request alive while it runs
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string postBody;
  double timeoutSeconds = 0;
  std::size_t maxBody = Http::kTextCap;
  std::size_t headerBytes = 0;
  std::size_t bodyBytes = 0;
  // A download's body goes into partFile, which becomes `file` once whole.
  std::string file, partFile;
  std::FILE* sink = nullptr;
  std::string writeError;
  // Why the transfer was stopped from our side, if it was.
  enum class Stop { None, HeadersRead, BodyTooLarge, HeadersTooLarge, WriteFailed } stop = Stop::None;
  HttpResponse response;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
    discardPart();
  }

  // An unfinished download (failed, aborted, shut down) leaves nothing behind.
  void discardPart() {
    if (sink) std::fclose(sink);
    sink = nullptr;
    if (!partFile.empty()) {
      std::error_code ec;
      std::filesystem::remove(partFile, ec);
      partFile.clear();
    }
  }

  // The request's own state, reached from here (a nested class may).
  static HttpRequestPtr create(const std::string& url) {
    auto r = std::make_shared<HttpRequest>();
    r->url_ = url;
    return r;
  }
  static void attach(HttpRequest& r, Transfer* t) { r.transfer_ = t; }
  static void finish(HttpRequest& r, HttpResponse response) {
    r.response_ = std::move(response);
    r.transfer_ = nullptr;
    r.done_ = true;
  }
  // Ends the request without running its callbacks.
  static void drop(HttpRequest& r, const char* why) {
    if (!r.done_) {
      HttpResponse failed;
      failed.networkError = true;
      failed.error = why;
      finish(r, std::move(failed));
    }
    r.delivered_ = true;
    r.callbacks_.clear();
  }
  static void deliver(HttpRequest& r);
};

namespace detail {

// Sets up t.easy for one request: a POST when contentType is given (t.postBody
// is its body), the caller's headers without line breaks, the caps and the
// time-out. False when curl cannot make the handle.
bool configureTransfer(HttpRequest::Transfer& t, const std::string& url, const HttpHeaders& headers,
                       double timeoutSeconds, const std::string* contentType, std::size_t maxBody);
// Fills t.response from curl's outcome code and moves a whole, successful
// download into place (anything else is dropped).
void concludeTransfer(HttpRequest::Transfer& t, CURLcode code);
// The part file of a download: a name of its own for every download, so two
// downloads of one file (in this process or another) never share one.
std::string downloadPartName(const std::string& file);

}  // namespace detail

}  // namespace engine
