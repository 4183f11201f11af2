// The frame-driven HTTP client: curl's multi handle polled once a frame, the
// requests it runs and the delivery of their answers, and the blocking forms.
// One transfer's own work is in HttpTransfer.cpp.
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

namespace {

using Transfer = HttpRequest::Transfer;

// curl's process-wide set-up, made before the client and released after it.
struct CurlGlobal {
  // Remembered so that cleanup is paired only with a successful set-up, and so that requests can
  // fail with an answer when curl is unavailable.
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

// Keeps each request alive until its callbacks are due. A running one is in active, keyed by its
// curl handle; one that finished, was aborted or failed to start is in toDeliver, which poll()
// empties. No lock guards these, so requests, abort() and poll() belong on one thread.
struct Client {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
  std::vector<HttpRequestPtr> toDeliver;
  int hookId = 0;

  // Called for each request, but does its work only while there is no multi handle: the first time
  // and again after shutdown(). That keeps the poll hook from being added twice.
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
    // libcurl wants an easy handle taken out of the multi handle before either is cleaned up, so
    // this comes before active is cleared and the multi handle released.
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

// The casts matter: tolower is undefined for negative values, which a plain char above 127 can be.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

HttpResponse failedResponse(const std::string& why) {
  HttpResponse r;
  r.networkError = true;
  r.error = why;
  return r;
}

// Always returns a request, even when nothing could be started; the failure is then its response.
// A null contentType marks a GET, since an empty body alone would look the same as a POST without
// content.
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
    t->partFile = detail::downloadPartName(t->file);
    t->sink = std::fopen(t->partFile.c_str(), "wb");
    if (!t->sink) {
      // The text of errno is taken first, before another library call can change it.
      const std::string why = std::strerror(errno);
      t->partFile.clear();
      return fail("cannot write " + t->file + ": " + why);
    }
  }
  if (!c.start() || !detail::configureTransfer(*t, url, headers, timeoutSeconds, contentType, maxBody) ||
      curl_multi_add_handle(c.multi, t->easy) != CURLM_OK) {
    return fail("could not start the request");
  }
  // The transfer holds a shared pointer to its request, which keeps the request alive when the
  // caller drops its handle. The pointer back is a plain one and must be cleared before the
  // transfer is freed.
  t->request = req;
  Transfer::attach(*req, t.get());
  CURL* easy = t->easy;
  c.active.emplace(easy, std::move(t));
  return req;
}

// Uses a transfer of its own on the stack and no multi handle, so it neither needs poll() nor
// advances the requests that run there.
HttpResponse performBlocking(const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
                             const std::string* body, const std::string* contentType, std::size_t maxBody) {
  if (!curlGlobal().ready) return failedResponse("curl is not available");
  Transfer t;
  if (body) t.postBody = *body;
  if (!detail::configureTransfer(t, url, headers, timeoutSeconds, contentType, maxBody))
    return failedResponse("could not start the request");
  detail::concludeTransfer(t, curl_easy_perform(t.easy));
  return std::move(t.response);
}

// Contains whatever a callback throws, so that one failing callback does not keep the others due
// in the same poll from running.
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
  // Set before the callbacks run: an onComplete() made inside one of them then runs at once,
  // instead of joining a list that nobody will go through again.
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
  // Does nothing for a request that is finished or never started, as both have no live transfer.
  if (done_ || !transfer_) return;
  Client& c = client();
  CURL* easy = transfer_->easy;
  auto it = c.active.find(easy);
  if (it == c.active.end()) return;
  // The transfer may hold the last shared pointer to this request, so erasing it could destroy the
  // object in mid-call. This copy keeps it alive and then moves into toDeliver.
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
  // Tests delivered_ rather than done_: a request that is done but still waiting in toDeliver
  // takes the callback into its list, and the next poll runs it after the earlier ones.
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

// Works in two steps: finished transfers first turn into responses in toDeliver, then everything
// there is delivered, including aborted requests and failed starts that had no transfer to wait
// for.
void Http::poll() {
  Client& c = client();
  if (c.multi && !c.active.empty()) {
    int running = 0;
    curl_multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Both values are copied out now because the message is no longer valid once its handle is
      // removed from the multi handle.
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;
      auto it = c.active.find(easy);
      if (it == c.active.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      c.active.erase(it);
      curl_multi_remove_handle(c.multi, easy);
      detail::concludeTransfer(*t, code);
      // A second owner, so the request outlives the transfer, which is freed at the end of this
      // pass. Its plain pointer to the transfer is cleared before that.
      HttpRequestPtr req = t->request;
      req->response_ = std::move(t->response);
      req->transfer_ = nullptr;
      req->done_ = true;
      c.toDeliver.push_back(std::move(req));
    }
  }
  // Callbacks may start or abort requests: deliver from a copy.
  auto due = std::move(c.toDeliver);
  // A moved-from vector has no promised content, so it is emptied explicitly. What callbacks add
  // from here on waits for the next poll.
  c.toDeliver.clear();
  for (auto& r : due) Transfer::deliver(*r);
}

// Skips the wait when an answer is already due or nothing is running, so a loop around it is not
// held up for no reason.
void Http::pollWait(double maxSeconds) {
  Client& c = client();
  if (c.multi && !c.active.empty() && c.toDeliver.empty() && maxSeconds > 0) {
    // curl takes whole milliseconds: 0.25 seconds becomes 250, while anything under half a
    // millisecond rounds to 0 and does not wait.
    curl_multi_poll(c.multi, nullptr, 0, int(std::lround(maxSeconds * 1000.0)), nullptr);
  }
  poll();
}

// A request is in one of the two containers at a time, so none counts twice. Those whose callbacks
// poll() is running have left both and no longer count.
std::size_t Http::pendingCount() {
  Client& c = client();
  return c.active.size() + c.toDeliver.size();
}

void Http::shutdown() {
  Client& c = client();
  c.release("shut down");
  // The id is reset to 0 afterwards, so a second call removes nothing, and the next start()
  // registers a new hook.
  if (c.hookId) Engine::removeHook(c.hookId);
  c.hookId = 0;
}

}  // namespace engine
