/*
 * Signs a request, posts it and hands the parsed reply to exactly one of two callbacks. Both ways
 * of sending share the same path: Prepare builds the body and address, Parse makes a typed reply
 * from the text, and Judge picks the callback. Where there is no usable reply, Fail answers with a
 * fresh one instead. The blocking way does all this in one call, while the other keeps the request
 * and the callbacks alive in a completion handler.
 */
#include "game/cash/HongbaoSender.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/net/Http.h"
#include "game/cash/Encoder.h"
#include "game/cash/HongbaoServer.h"
#include "game/core/Debug_ger.h"

namespace {

constexpr const char* kContentType = "application/json";
constexpr const char* kUtf8 = "UTF-8";
// One exchange, one connection: nothing stays open after the reply.
const engine::HttpHeaders kHeaders{{"Connection", "close"}};

// A failure of the exchange: its full description and its message alone.
struct Failure {
  std::string description;
  std::string message;
};

// The signed request, ready to post; or why it cannot be sent.
struct Outgoing {
  std::string json;
  std::string body;
  std::string url;
  std::optional<Failure> failure;
};

// CalcSign comes first so that the JSON, and the Base64 made from it, come from the signed record.
// An empty url marks the failure, with the reason taken from the server's settings check.
Outgoing Prepare(HongbaoRequest& request) {
  Outgoing out;
  request.CalcSign();
  out.json = request.ToJson();
  out.body = Encoder::EncodeBase64(out.json, kUtf8);
  HongbaoServer server = HongbaoServer::Current();
  std::string why;
  // Dereferencing Address is sound because Ready has just resolved the same host, and the path is
  // only appended and cannot make it fail.
  if (server.Ready(HongbaoSender::isTest, &why)) out.url = *server.Address(HongbaoSender::isTest, request.EndpointPath());
  if (out.url.empty()) out.failure = Failure{"ConfigurationError: " + why, why};
  return out;
}

Failure HttpFailure(const engine::HttpResponse& r, const std::string& url) {
  // The transport's own error text wins; without one the status stands in, so a 503 reads "HTTP
  // 503".
  std::string message = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
  return {"HttpError: " + message + " (POST " + url + ")", message};
}

void Fail(const HongbaoSender::ReplyKind& kind) {
  auto fresh = kind.make();
  fresh->error = 1;
  if (kind.actFail) kind.actFail(*fresh);
}

void LogWriteFailure(const Failure& f) {
  Debug_ger::LogError("写入数据失败" + f.description);
  Debug_ger::LogError(f.message);
}

// Steps after the reply text arrived: parse, then the error number and the
// signature decide which callback gets it. Throws when the text is no reply.
std::unique_ptr<HongbaoReply> Parse(const HongbaoSender::ReplyKind& kind, const std::string& text) {
  auto reply = kind.make();
  reply->ReadText(text);
  return reply;
}

// The error number is tested before the signature, so an error reply reaches actFail without a
// signature check. The request must be of the kind that made the reply, since SignValidFor casts
// it to that type.
void Judge(const HongbaoRequest& request, HongbaoReply& reply, const HongbaoSender::ReplyKind& kind) {
  if (reply.error != 0) {
    Debug_ger::LogWarning("发送的数据接收到了响应: 错误");
    if (kind.actFail) kind.actFail(reply);
  } else if (reply.SignValidFor(request)) {
    Debug_ger::Log("发送的数据接收到了响应: 处理完成");
    if (kind.act) kind.act(reply);
  } else {
    Debug_ger::LogWarning("发送的数据接收到了响应: 校验错误");
    if (kind.actFail) kind.actFail(reply);
  }
}

// Converts to the seconds the HTTP layer takes: 10000 gives 10.0 and 500 gives 0.5, while zero and
// negative values give 0.0.
double Seconds(int timeoutMs) { return timeoutMs > 0 ? timeoutMs / 1000.0 : 0.0; }

}  // namespace

void HongbaoSender::Exchange(HongbaoRequest& request, const ReplyKind& kind, int timeout) {
  Outgoing out = Prepare(request);
  Debug_ger::Log("SendToServer json: " + out.json);
  if (out.failure) {
    LogWriteFailure(*out.failure);
    return Fail(kind);
  }
  Debug_ger::Log("SendToServer " + out.url);
  engine::HttpResponse r = engine::Http::postBlocking(out.url, out.body, kContentType, Seconds(timeout), kHeaders);
  if (r.requestSent) Debug_ger::Log("写入数据");
  std::unique_ptr<HongbaoReply> reply;
  if (!r.ok()) {
    LogWriteFailure(HttpFailure(r, out.url));
    return Fail(kind);
  }
  Debug_ger::Log("发送的数据接收到了响应");
  Debug_ger::Log("发送的数据接收到了响应: " + r.body);
  try {
    reply = Parse(kind, r.body);
  } catch (const std::exception& e) {
    LogWriteFailure({std::string("FormatError: ") + e.what() + " (POST " + out.url + ")", e.what()});
    return Fail(kind);
  }
  // The callbacks run outside the failure handling: a callback's own
  // exception is its caller's, never a second, failed answer.
  Judge(request, *reply, kind);
}

void HongbaoSender::ExchangeLater(std::shared_ptr<HongbaoRequest> request, ReplyKind kind, int timeout) {
  Outgoing out = Prepare(*request);
  Debug_ger::Log(out.json);
  if (out.failure) {
    LogWriteFailure(*out.failure);
    // A request that cannot be prepared is answered here, before this function returns, not from
    // the completion handler.
    return Fail(kind);
  }
  Debug_ger::Log("SendToServer " + out.url);
  auto pending = engine::Http::post(out.url, std::move(out.body), kContentType, kHeaders, Seconds(timeout));
  // The handler outlives this call, so it owns all it needs: the shared request, whose fields the
  // signature check hashes again, the callbacks, and a copy of the url for failure messages.
  pending->onComplete([request, kind = std::move(kind), url = out.url](const engine::HttpResponse& r) {
    // Failures before and after the request went out differ only in their log lines; both end in
    // Fail.
    if (!r.requestSent && !r.ok()) {
      LogWriteFailure(HttpFailure(r, url));
      return Fail(kind);
    }
    Debug_ger::Log("写入数据");
    if (!r.ok()) {
      Debug_ger::LogError("异常." + HttpFailure(r, url).description);
      return Fail(kind);
    }
    Debug_ger::Log("发送的数据接收到了响应");
    Debug_ger::Log("发送的数据接收到了响应: " + r.body);
    std::unique_ptr<HongbaoReply> reply;
    try {
      reply = Parse(kind, r.body);
    } catch (const std::exception& e) {
      Debug_ger::LogError(std::string("异常.FormatError: ") + e.what() + " (POST " + url + ")");
      return Fail(kind);
    }
    Judge(*request, *reply, kind);
  });
}
