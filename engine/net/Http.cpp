#include "engine/net/Http.h"

#include <curl/curl.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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

namespace {

using Transfer = HttpRequest::Transfer;

// curl's process-wide set-up, made before the client and released after it.
struct CurlGlobal {
  bool ready;
  CurlGlobal() : ready(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
    if (!ready) log::error("http: curl could not be initialised");
  }
  ~CurlGlobal() {
    if (ready) curl_global_cleanup();
  }
};

CurlGlobal& curlGlobal() {
  static CurlGlobal g;
  return g;
}

struct Client {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
  std::vector<HttpRequestPtr> toDeliver;
  int hookId = 0;

  bool start() {
    if (multi) return true;
    if (!curlGlobal().ready) return false;
    multi = curl_multi_init();
    if (!multi) return false;
    // A few connections per host, reused: enough for the game's parallel
    // requests without flooding a small server.
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    hookId = Engine::addHook(Phase::Http, [] { Http::poll(); });
    return true;
  }

  // Releases every transfer; callbacks are dropped, not run.
  void release(const char* why) {
    for (auto& [easy, t] : active) {
      curl_multi_remove_handle(multi, easy);
      Transfer::drop(*t->request, why);
    }
    active.clear();
    for (auto& r : toDeliver) Transfer::drop(*r, why);
    toDeliver.clear();
    if (multi) curl_multi_cleanup(multi);
    multi = nullptr;
  }

  // At exit: no frame hooks any more (the engine's statics may be gone).
  ~Client() { release("shut down"); }
};

Client& client() {
  curlGlobal();  // made first, so it outlives the client
  static Client c;
  return c;
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// Returning less than was given stops the transfer (CURLE_WRITE_ERROR).
size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * n;
  if (t->maxBody == Http::kHeadersOnly) {
    if (bytes == 0) return 0;
    t->stop = Transfer::Stop::HeadersRead;
    return 0;
  }
  if (bytes > t->maxBody - std::min(t->maxBody, t->bodyBytes)) {
    t->stop = Transfer::Stop::BodyTooLarge;
    return 0;
  }
  t->bodyBytes += bytes;
  if (!t->sink) {
    t->response.body.append(data, bytes);
    return bytes;
  }
  // Only a successful answer's body goes into the file; an error page is
  // read (within the cap) and dropped.
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status < 300 && std::fwrite(data, 1, bytes, t->sink) != bytes) {
    t->writeError = std::strerror(errno);
    t->stop = Transfer::Stop::WriteFailed;
    return 0;
  }
  return bytes;
}

size_t onHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->headerBytes += size * n;
  if (t->headerBytes > Http::kHeadersCap) {
    t->stop = Transfer::Stop::HeadersTooLarge;
    return 0;
  }
  std::string_view line(data, size * n);
  if (line.starts_with("HTTP/")) {
    // A new response begins (after a redirect or an interim 100): only the
    // final response's headers count.
    t->response.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    t->response.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                     std::string(trim(line.substr(colon + 1))));
  }
  return size * n;
}

// A header name or value with a line break would let a caller's text smuggle
// extra headers or a second request into the stream.
bool safeHeaderText(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

bool configure(Transfer& t, const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
               const std::string* contentType, std::size_t maxBody) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  t.timeoutSeconds = timeoutSeconds;
  t.maxBody = maxBody;
  // An announced length past the cap is refused before any of it arrives.
  if (maxBody != Http::kHeadersOnly) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
  long timeoutMs = timeoutSeconds > 0 ? std::max(1L, std::lround(timeoutSeconds * 1000.0)) : 0L;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

  auto addHeader = [&](const std::string& name, const std::string& value) {
    if (!safeHeaderText(name) || !safeHeaderText(value) || name.empty()) {
      log::warning("http: header with a line break or no name left out of the request to " + url);
      return;
    }
    t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
  };
  if (contentType) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postBody.size()));
    addHeader("Content-Type", *contentType);
    // No "Expect: 100-continue" round trip before the body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
  }
  for (const auto& [name, value] : headers) addHeader(name, value);
  if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  return true;
}

// Fills t.response from the transfer's outcome.
void concludeResponse(Transfer& t, CURLcode code) {
  HttpResponse& r = t.response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  long headerBytes = 0;
  curl_off_t bodyBytes = 0;
  curl_easy_getinfo(t.easy, CURLINFO_REQUEST_SIZE, &headerBytes);
  curl_easy_getinfo(t.easy, CURLINFO_SIZE_UPLOAD_T, &bodyBytes);
  r.requestSent = headerBytes > 0 && bodyBytes >= curl_off_t(t.postBody.size());
  if (t.stop == Transfer::Stop::HeadersRead && code == CURLE_WRITE_ERROR) {
    // Stopped on purpose at the first byte of the body: the answer is whole.
    code = CURLE_OK;
  } else if (t.stop == Transfer::Stop::BodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.networkError = true;
    r.error = "response body larger than " + std::to_string(t.maxBody) + " bytes";
    r.body.clear();
    return;
  } else if (t.stop == Transfer::Stop::WriteFailed) {
    r.networkError = true;
    r.error = "cannot write " + t.file + ": " + t.writeError;
    return;
  } else if (t.stop == Transfer::Stop::HeadersTooLarge) {
    r.networkError = true;
    r.error = "response headers larger than " + std::to_string(Http::kHeadersCap) + " bytes";
    r.headers.clear();
    r.body.clear();
    return;
  }
  if (code != CURLE_OK) {
    r.networkError = true;
    std::string detail = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    r.error = code == CURLE_OPERATION_TIMEDOUT ? "timed out: " + detail : detail;
    r.body.clear();  // a cut-off body is no answer
  } else if (status >= 400) {
    r.error = "HTTP " + std::to_string(status);
  }
}

// A whole, successful download moves into place; anything else is dropped.
void settleFile(Transfer& t) {
  if (t.partFile.empty()) return;
  HttpResponse& r = t.response;
  const bool closed = std::fclose(t.sink) == 0;
  t.sink = nullptr;
  if (r.ok() && !closed) {
    r.networkError = true;
    r.error = "cannot write " + t.file + ": " + std::strerror(errno);
  }
  if (r.ok()) {
    std::error_code ec;
    std::filesystem::rename(t.partFile, t.file, ec);
    if (!ec) {
      t.partFile.clear();
      return;
    }
    r.networkError = true;
    r.error = "cannot write " + t.file + ": " + ec.message();
  }
  t.discardPart();
}

void conclude(Transfer& t, CURLcode code) {
  concludeResponse(t, code);
  settleFile(t);
}

// The part file of a download: a name of its own for every download, so two
// downloads of one file (in this process or another) never share one.
std::string partFileName(const std::string& file) {
  static std::atomic<unsigned> count{0};
  return file + "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".part";
}

HttpResponse failedResponse(const std::string& why) {
  HttpResponse r;
  r.networkError = true;
  r.error = why;
  return r;
}

HttpRequestPtr startRequest(const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
                            std::string body, const std::string* contentType, std::size_t maxBody,
                            const std::string* downloadFile = nullptr) {
  auto req = Transfer::create(url);
  Client& c = client();
  auto t = std::make_unique<Transfer>();
  t->postBody = std::move(body);
  // Answered like any failed request, in the next poll.
  auto fail = [&](const std::string& why) {
    Transfer::finish(*req, failedResponse(why));
    c.toDeliver.push_back(req);
    return req;
  };
  if (downloadFile) {
    t->file = *downloadFile;
    t->partFile = partFileName(t->file);
    t->sink = std::fopen(t->partFile.c_str(), "wb");
    if (!t->sink) {
      const std::string why = std::strerror(errno);
      t->partFile.clear();
      return fail("cannot write " + t->file + ": " + why);
    }
  }
  if (!c.start() || !configure(*t, url, headers, timeoutSeconds, contentType, maxBody) ||
      curl_multi_add_handle(c.multi, t->easy) != CURLM_OK) {
    return fail("could not start the request");
  }
  t->request = req;
  Transfer::attach(*req, t.get());
  CURL* easy = t->easy;
  c.active.emplace(easy, std::move(t));
  return req;
}

HttpResponse performBlocking(const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
                             const std::string* body, const std::string* contentType, std::size_t maxBody) {
  if (!curlGlobal().ready) return failedResponse("curl is not available");
  Transfer t;
  if (body) t.postBody = *body;
  if (!configure(t, url, headers, timeoutSeconds, contentType, maxBody))
    return failedResponse("could not start the request");
  conclude(t, curl_easy_perform(t.easy));
  return std::move(t.response);
}

void runCallback(const HttpRequest& r, const HttpRequest::Callback& cb) {
  try {
    cb(r.response());
  } catch (const std::exception& e) {
    log::error("http: exception in the completion of " + r.url() + ": " + e.what());
  } catch (...) {
    log::error("http: exception in the completion of " + r.url());
  }
}

}  // namespace

void HttpRequest::Transfer::deliver(HttpRequest& r) {
  r.delivered_ = true;
  auto callbacks = std::move(r.callbacks_);
  r.callbacks_.clear();
  for (auto& cb : callbacks) runCallback(r, cb);
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (sameName(n, name)) return v;
  }
  return std::nullopt;
}

void HttpRequest::abort() {
  if (done_ || !transfer_) return;
  Client& c = client();
  CURL* easy = transfer_->easy;
  auto it = c.active.find(easy);
  if (it == c.active.end()) return;
  HttpRequestPtr self = it->second->request;
  curl_multi_remove_handle(c.multi, easy);
  c.active.erase(it);  // releases the transfer
  transfer_ = nullptr;
  response_ = failedResponse("aborted");
  done_ = true;
  c.toDeliver.push_back(std::move(self));
}

void HttpRequest::onComplete(Callback cb) {
  if (!cb) return;
  if (delivered_) {
    runCallback(*this, cb);
    return;
  }
  callbacks_.push_back(std::move(cb));
}

HttpRequestPtr Http::get(const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
                         std::size_t maxBodyBytes) {
  return startRequest(url, headers, timeoutSeconds, {}, nullptr, maxBodyBytes);
}

HttpRequestPtr Http::post(const std::string& url, std::string body, const std::string& contentType,
                          const HttpHeaders& headers, double timeoutSeconds, std::size_t maxBodyBytes) {
  return startRequest(url, headers, timeoutSeconds, std::move(body), &contentType, maxBodyBytes);
}

HttpRequestPtr Http::download(const std::string& url, const std::string& file, std::size_t maxBodyBytes,
                              double timeoutSeconds, const HttpHeaders& headers) {
  // A download always reads the body: "headers only" would leave an empty file.
  const std::size_t cap = maxBodyBytes == kHeadersOnly ? kMediaCap : maxBodyBytes;
  return startRequest(url, headers, timeoutSeconds, {}, nullptr, cap, &file);
}

HttpResponse Http::getBlocking(const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
                               std::size_t maxBodyBytes) {
  return performBlocking(url, headers, timeoutSeconds, nullptr, nullptr, maxBodyBytes);
}

HttpResponse Http::postBlocking(const std::string& url, const std::string& body, const std::string& contentType,
                                double timeoutSeconds, const HttpHeaders& headers, std::size_t maxBodyBytes) {
  return performBlocking(url, headers, timeoutSeconds, &body, &contentType, maxBodyBytes);
}

void Http::poll() {
  Client& c = client();
  if (c.multi && !c.active.empty()) {
    int running = 0;
    curl_multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;
      auto it = c.active.find(easy);
      if (it == c.active.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      c.active.erase(it);
      curl_multi_remove_handle(c.multi, easy);
      conclude(*t, code);
      HttpRequestPtr req = t->request;
      req->response_ = std::move(t->response);
      req->transfer_ = nullptr;
      req->done_ = true;
      c.toDeliver.push_back(std::move(req));
    }
  }
  // Callbacks may start or abort requests: deliver from a copy.
  auto due = std::move(c.toDeliver);
  c.toDeliver.clear();
  for (auto& r : due) Transfer::deliver(*r);
}

void Http::pollWait(double maxSeconds) {
  Client& c = client();
  if (c.multi && !c.active.empty() && c.toDeliver.empty() && maxSeconds > 0) {
    curl_multi_poll(c.multi, nullptr, 0, int(std::lround(maxSeconds * 1000.0)), nullptr);
  }
  poll();
}

std::size_t Http::pendingCount() {
  Client& c = client();
  return c.active.size() + c.toDeliver.size();
}

void Http::shutdown() {
  Client& c = client();
  c.release("shut down");
  if (c.hookId) Engine::removeHook(c.hookId);
  c.hookId = 0;
}

}  // namespace engine
