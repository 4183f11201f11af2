// The SDK's answers as they arrive over the bridge, to every receiver, with
// requests waiting for them. Input: a first byte choosing the receiver, then
// the message. A "$" that stands as the value of a token field
// ("apiToken": "$") becomes a secret token: no log line may show it.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/core/GameRun.h"
#include "game/sdk/ADParam.h"
#include "game/sdk/SdkMessages.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/core/CoreManager.h"
#include "game/sdk/netcash/NetCashManager.h"
#include "game/sdk/pay/PayManager.h"
#include "game/sdk/social/SocialManager.h"
#include "game/sdk/xyx/XyxManager.h"

namespace fuzz {

namespace {

constexpr const char* kToken = "Tk7qZ0secretvalue";

const std::pair<const char*, const char*> kReceivers[] = {
    {"ADManager", "VideoCallBack"},          {"ADManager", "AdClicked"},
    {"NetCashManager", "GetNetCashInfoCallBack"}, {"SocialManager", "GetUserInfoCallBack"},
    {"SocialManager", "LoginCallBack"},      {"PayManager", "PayCheckCallBack"},
    {"PayManager", "ShowExitPanel"},         {"CoreManager", "GetGameConfigCallBack"},
    {"CoreManager", "GetIntegralDataCallBack"}, {"XyxManager", "GetPushInfoCallBack"},
};

// Whether text[0..at) ends as `"<token field>" : "` (quotes may be escaped,
// as in JSON held inside a JSON text).
bool afterTokenField(const std::string& text, std::size_t at) {
  auto skipBack = [&](std::size_t& i, char c) {
    while (i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t' || text[i - 1] == '\n' || text[i - 1] == '\r')) --i;
    if (i == 0 || text[i - 1] != c) return false;
    --i;
    if (c == '"' && i > 0 && text[i - 1] == '\\') --i;
    return true;
  };
  std::size_t i = at;
  if (i == 0 || text[i - 1] != '"') return false;
  --i;
  if (i > 0 && text[i - 1] == '\\') --i;
  if (!skipBack(i, ':') || !skipBack(i, '"')) return false;
  for (const char* field : {"apiToken", "accesstoken", "accessToken", "access_token"}) {
    const std::string f(field);
    if (i >= f.size() && text.compare(i - f.size(), f.size(), f) == 0) {
      std::size_t open = i - f.size();
      if (open > 0 && text[open - 1] == '"') return true;
      if (open > 1 && text[open - 1] == '\\' && text[open - 2] == '"') return true;
    }
  }
  return false;
}

std::string withToken(std::string_view raw, bool& placed) {
  std::string text(raw);
  placed = false;
  for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at)) {
    if (afterTokenField(text, at)) {
      text.replace(at, 1, kToken);
      placed = true;
      at += std::string_view(kToken).size();
    } else {
      text[at] = 'x';
    }
  }
  return text;
}

void waitEverywhere() {
  using namespace Zt;

  ADManager::Instance()->AddCallBackFun("video", [](ADResult, const ADParam*) {});
  for (const char* a : {"get_user", "guest_login", "get_withdraw_config", "0", ""})
    NetCashManager::Instance()->GetNetCashInfo(a, [](bool, const std::string&, const std::string&) {});
  SocialManager::Instance()->getUserInfoCallFun = [](bool, const SocialUserInfo&) {};
  SocialManager::Instance()->loginCallFun = [](bool) {};
  PayManager::Instance()->SetPayCheckCallback([](const std::string&, int) {});
  CoreManager::Instance()->gameConfigCallFun = [](bool) {};
  XyxManager::Instance();
}

}  // namespace

int bridgeMessage(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& [receiver, method] = kReceivers[data[0] % std::size(kReceivers)];
  bool placed = false;
  const std::string message = withToken(textOf(data + 1, size - 1), placed);

  // A run of its own: the managers are made afresh for each input and go with it.
  GameRun run;
  std::vector<std::string> logged;
  const int hook = engine::log::addHook([&](engine::log::Level, const std::string& line) { logged.push_back(line); });
  engine::Engine::setSimulated(true);
  waitEverywhere();
  // The parsers on their own, then the message as delivered.
  (void)Zt::ADParam::Parse(message).ToString();
  (void)Zt::Wire::ParseActionReply(message);
  (void)Zt::Wire::ParseUserInfoReply(message);
  (void)Zt::Wire::ParsePayCheckReply(message);
  Zt::SdkMessages::Post(receiver, method, message);
  for (int i = 0; i < 3; ++i) engine::Engine::frame();
  engine::log::removeHook(hook);
  engine::Engine::reset();

  if (placed)
    for (const auto& line : logged)
      if (line.find(kToken) != std::string::npos) fail("a token was logged: " + line);
  return 0;
}

}  // namespace fuzz
