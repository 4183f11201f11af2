#pragma once
// Sends a signed request to the red-packet server and hands the parsed reply
// to a success or a failure callback (either may be empty):
//
//   AmountRequest r;
//   r.redBalance = UserData::redTicket / 100;
//   HongbaoSender::SendToServerSync(r, [](AmountResponse& ok) {...}, [](AmountResponse& failed) {...}, 10000);
//
// The body is the Base64 of the request's JSON, posted as
// "application/json". A reply with a non-zero error or a signature that does
// not verify goes to the failure callback as it was parsed; a network
// failure, an HTTP error status, a time-out or a malformed reply goes there
// as a fresh reply whose error is 1. Nothing is retried.
//
// SendToServer blocks its thread until the answer or the time-out and runs
// the callbacks before it returns. SendToServerSync returns at once; its
// callbacks run on the main thread between frames (the frame loop's HTTP
// phase), so they may touch screens. The game sends with SendToServerSync.
#include <functional>
#include <memory>

#include "game/cash/HongbaoRequest.h"
#include "game/cash/HongbaoResponse.h"

class HongbaoSender {
 public:
  // The test server instead of the release server.
  static inline bool isTest = false;

  template <class Request>
  using Action = std::function<void(typename Request::Response&)>;

  // timeout in milliseconds.
  template <class Request>
  static void SendToServer(Request& request, Action<Request> act, Action<Request> actFail, int timeout) {
    Exchange(request, Kind<Request>(std::move(act), std::move(actFail)), timeout);
  }

  template <class Request>
  static void SendToServerSync(Request& request, Action<Request> act, Action<Request> actFail, int timeout) {
    request.CalcSign();  // the caller's record carries its signature, as with SendToServer
    auto held = std::make_shared<Request>(request);
    ExchangeLater(held, Kind<Request>(std::move(act), std::move(actFail)), timeout);
  }

  // How one request kind's replies are made and handed on.
  struct ReplyKind {
    std::function<std::unique_ptr<HongbaoReply>()> make;
    std::function<void(HongbaoReply&)> act;
    std::function<void(HongbaoReply&)> actFail;
  };

 private:
  template <class Request>
  static ReplyKind Kind(Action<Request> act, Action<Request> actFail) {
    using Response = typename Request::Response;
    auto wrap = [](Action<Request> f) -> std::function<void(HongbaoReply&)> {
      if (!f) return {};
      return [f = std::move(f)](HongbaoReply& r) { f(static_cast<Response&>(r)); };
    };
    return {[] { return std::make_unique<Response>(); }, wrap(std::move(act)), wrap(std::move(actFail))};
  }

  static void Exchange(HongbaoRequest& request, const ReplyKind& kind, int timeout);
  static void ExchangeLater(std::shared_ptr<HongbaoRequest> request, ReplyKind kind, int timeout);
};
