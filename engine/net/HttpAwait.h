#pragma once
// Awaiting an HTTP request inside a routine:
//
//   engine::Routine fetch(std::string url) {
//     engine::HttpResponse r = co_await engine::await(engine::Http::get(url, {}, 5));
//     if (r.ok()) ...
//   }
//
// The routine resumes in the first routine phase after the request completed
// (at once when it already had). When the routine ends while it waits (its
// host was deactivated or destroyed), the request is aborted and released.
#include <utility>

#include "engine/core/Routine.h"
#include "engine/net/Http.h"

namespace engine {

class HttpAwaiter {
 public:
  explicit HttpAwaiter(HttpRequestPtr request) : request_(std::move(request)) {}
  HttpAwaiter(const HttpAwaiter&) = delete;
  HttpAwaiter& operator=(const HttpAwaiter&) = delete;
  ~HttpAwaiter() {
    if (waiting_ && request_ && !request_->done()) request_->abort();
  }

  bool await_ready() const noexcept { return !request_ || request_->done(); }
  void await_suspend(Routine::Handle h) {
    waiting_ = true;
    detail::setWait(h, Routine::WaitState::Until, 0, [r = request_] { return r->done(); });
  }
  // A copy: the answer stays valid however long the routine keeps it.
  HttpResponse await_resume() {
    waiting_ = false;
    if (!request_) {
      HttpResponse none;
      none.networkError = true;
      none.error = "no request";
      return none;
    }
    return request_->response();
  }

 private:
  HttpRequestPtr request_;
  bool waiting_ = false;
};

inline HttpAwaiter await(HttpRequestPtr request) { return HttpAwaiter(std::move(request)); }

}  // namespace engine
