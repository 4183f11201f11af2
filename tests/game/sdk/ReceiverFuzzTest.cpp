// Random and truncated messages delivered to every receiver of the SDK's
// answers, with requests waiting: nothing may crash, and the managers go on
// working afterwards.
#include <gtest/gtest.h>

#include <random>

#include "game/sdk/SdkMessages.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/core/CoreManager.h"
#include "game/sdk/netcash/NetCashManager.h"
#include "game/sdk/pay/PayManager.h"
#include "game/sdk/social/SocialManager.h"
#include "game/sdk/xyx/XyxManager.h"
#include "SdkFixture.h"

namespace {
class ReceiverFuzz : public SdkFixture {};

// Picks bytes one at a time, so quotes, braces and '#' separators land in any order, and the last
// three bytes of the alphabet, one UTF-8 character, can come apart into invalid text. Both ranges
// are inclusive: hence size() - 1, and a length from 0, the empty message, to 60.
std::string randomMessage(std::mt19937& rng) {
  static const std::string alphabet = "#{}\":,[]0123456789_abcdefgtrueTRUEfalse \\\n\x01\xe4\xbd\xa0";
  std::uniform_int_distribution<size_t> len(0, 60), pick(0, alphabet.size() - 1);
  std::string s;
  for (size_t n = len(rng); n > 0; --n) s += alphabet[pick(rng)];
  return s;
}
}  // namespace

TEST_F(ReceiverFuzz, EveryReceiverSurvivesRandomAndTruncatedMessages) {
  using namespace Zt;
  auto* ad = ADManager::Instance();
  auto* cash = NetCashManager::Instance();
  auto* social = SocialManager::Instance();
  auto* pay = PayManager::Instance();
  auto* core = CoreManager::Instance();
  XyxManager::Instance();
  int answered = 0;
  // Registered again each round, since an answer can use up its callback. The callbacks only
  // count, because which of them a random message reaches cannot be foreseen.
  auto waitEverywhere = [&] {
    ad->AddCallBackFun("video", [&](ADResult, const ADParam*) { ++answered; });
    // The action is the second field of an answer, so a random "##" names the empty one and "1#0"
    // names "0".
    for (const char* a : {"get_user", "guest_login", "0", ""})
      cash->GetNetCashInfo(a, [&](bool, const std::string&, const std::string&) { ++answered; });
    social->getUserInfoCallFun = [&](bool, const SocialUserInfo&) { ++answered; };
    social->loginCallFun = [&](bool) { ++answered; };
    pay->SetPayCheckCallback([&](const std::string&, int) { ++answered; });
    core->gameConfigCallFun = [&](bool) { ++answered; };
  };
  const std::pair<const char*, const char*> receivers[] = {
      {"ADManager", "VideoCallBack"},          {"ADManager", "AdClicked"},
      {"NetCashManager", "GetNetCashInfoCallBack"}, {"SocialManager", "GetUserInfoCallBack"},
      {"SocialManager", "LoginCallBack"},      {"PayManager", "PayCheckCallBack"},
      {"PayManager", "ShowExitPanel"},         {"CoreManager", "GetGameConfigCallBack"},
      {"CoreManager", "GetIntegralDataCallBack"}, {"XyxManager", "GetPushInfoCallBack"},
  };
  const std::string real[] = {
      "video#true#1000#s1#agentA#video",
      "0#get_user#{\"code\":200,\"data\":{\"userid\":\"1\"}}",
      R"({"openid":"o","accesstoken":"t","nickname":"n","headimgUrl":""}#true)",
      "3#order",
  };
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    waitEverywhere();
    for (auto [receiver, method] : receivers) {
      Zt::SdkMessages::Post(receiver, method, randomMessage(rng));
      // Both the message and its cut follow the round number: round 3 takes "3#order" and sends
      // "3#o", round 7 sends it whole. Receivers also get the formats of other services this way.
      const std::string& m = real[size_t(round) % std::size(real)];
      Zt::SdkMessages::Post(receiver, method, m.substr(0, size_t(round) % (m.size() + 1)));
    }
    engine::Engine::frame();
  }
  // Guards against a run in which no message ever got as far as a callback.
  EXPECT_GT(answered, 0);

  // Still routing as before.
  bool played = false;
  // A key the rounds never registered, so a leftover callback cannot set the flag.
  ad->AddCallBackFun("after", [&](ADResult r, const ADParam*) { played = r == ADResult::Success; });
  Zt::SdkMessages::Post("ADManager", "VideoCallBack", "after#true");
  engine::Engine::frame();
  EXPECT_TRUE(played);
}
