// The text and byte downloaders of Utils.
#include "engine/core/Node.h"
#include "engine/net/Http.h"
#include "engine/net/HttpAwait.h"
#include "game/core/Debug_ger.h"
#include "game/core/Utils.h"
#include "game/core/UtilsWebLog.h"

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

void LogDownloadFailure(const std::string& url, const engine::HttpResponse& r) {
  Debug_ger::Log("get datetime failed from url : " + url);
  Debug_ger::Log(r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
}
