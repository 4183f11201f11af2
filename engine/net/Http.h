#pragma once
// HTTP client driven by the frame loop. Requests start at once and progress
// in Http::poll(), which the engine calls once per frame (Http phase);
// completion callbacks run there, on the main thread. The blocking forms are
// for the rare call that must have its answer before going on.
//
//   auto req = engine::Http::get(url, {}, 5);
//   req->onComplete([](const engine::HttpResponse& r) { if (r.ok()) ... });
//
// Network failures (no connection, DNS, time-out, abort) and HTTP error
// statuses (>= 400) are told apart: networkError is set only for the first.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
  bool networkError = false;
  // Why it failed: the network error, or "HTTP <status>"; empty on success.
  std::string error;
  long status = 0;
  // The whole request (headers and body) went out: a failure after this
  // happened while waiting for or reading the answer.
  bool requestSent = false;
  // In arrival order; names as the server sent them.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // First header of that name, case-insensitively.
  std::optional<std::string> header(std::string_view name) const;
  bool ok() const { return !networkError && status >= 200 && status < 300; }
};

using HttpHeaders = std::map<std::string, std::string>;

class HttpRequest {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  bool done() const { return done_; }
  // Meaningful once done().
  const HttpResponse& response() const { return response_; }
  // Stops the transfer; the request completes as a network error "aborted"
  // (callbacks run in the next poll). Nothing happens once it is done.
  void abort();
  // Runs cb when the request completes; at once when it already has.
  void onComplete(Callback cb);
  const std::string& url() const { return url_; }

  struct Transfer;  // the live curl transfer, owned by Http

 private:
  friend class Http;
  std::string url_;
  bool done_ = false;
  bool delivered_ = false;  // callbacks have run
  HttpResponse response_;
  std::vector<Callback> callbacks_;
  Transfer* transfer_ = nullptr;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class Http {
 public:
  // How much of an answer's body is read, by kind of request. A body that
  // would pass its cap ends the request as a network error ("response body
  // larger than ..."); with kHeadersOnly the body is not read at all and the
  // answer is its status and headers (a time answer needs only its Date).
  static constexpr std::size_t kHeadersOnly = 0;
  static constexpr std::size_t kTextCap = std::size_t(4) << 20;    // JSON and text answers
  static constexpr std::size_t kImageCap = std::size_t(16) << 20;  // downloaded pictures
  static constexpr std::size_t kMediaCap = std::size_t(64) << 20;  // media streamed to a file
  // Every header line of one answer together.
  static constexpr std::size_t kHeadersCap = std::size_t(256) << 10;

  // A request keeps running when the caller drops its handle. The timeout
  // covers the whole exchange; 0 means none.
  static HttpRequestPtr get(const std::string& url, const HttpHeaders& headers = {}, double timeoutSeconds = 30,
                            std::size_t maxBodyBytes = kTextCap);
  static HttpRequestPtr post(const std::string& url, std::string body, const std::string& contentType,
                             const HttpHeaders& headers = {}, double timeoutSeconds = 30,
                             std::size_t maxBodyBytes = kTextCap);

  // A GET whose body is streamed into `file` rather than kept in memory: it
  // is written beside it (`file.<n>.part`) and moved into place only once
  // whole with a 2xx status, so a failed, cut-short, aborted or over-cap
  // download leaves no partial file and an older `file` as it was. The
  // answer's body stays empty; ok() means the file is in place. A file that
  // cannot be written ends the request as an error ("cannot write ...").
  // A cap of kHeadersOnly counts as kMediaCap here.
  static HttpRequestPtr download(const std::string& url, const std::string& file, std::size_t maxBodyBytes,
                                 double timeoutSeconds = 30, const HttpHeaders& headers = {});

  // Blocks the calling thread until the answer or the time-out.
  static HttpResponse getBlocking(const std::string& url, const HttpHeaders& headers = {},
                                  double timeoutSeconds = 30, std::size_t maxBodyBytes = kTextCap);
  static HttpResponse postBlocking(const std::string& url, const std::string& body, const std::string& contentType,
                                   double timeoutSeconds = 30, const HttpHeaders& headers = {},
                                   std::size_t maxBodyBytes = kTextCap);

  // Drives the transfers once without blocking and runs the callbacks of
  // those that completed.
  static void poll();
  // Waits up to maxSeconds for network activity, then polls. For loops that
  // have nothing else to do but wait for answers (tools, tests).
  static void pollWait(double maxSeconds);
  // Requests started and not yet delivered.
  static std::size_t pendingCount();
  // Ends every transfer without callbacks and releases the client. Safe to
  // call more than once; a later request starts the client again.
  static void shutdown();
};

}  // namespace engine
