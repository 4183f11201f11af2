// Random and truncated messages for every parser of the SDK's answers: none
// may crash, and what they accept must keep the message's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/sdk/ADParam.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/WireText.h"

namespace {

std::string randomMessage(std::mt19937& rng) {
  static const std::string alphabet = "#{}\":,[]0123456789abtrueTRUEfalse \\\x01\xe4\xbd\xa0";
  std::uniform_int_distribution<size_t> len(0, 40), pick(0, alphabet.size() - 1);
  std::string s;
  for (size_t n = len(rng); n > 0; --n) s += alphabet[pick(rng)];
  return s;
}

void feedEveryParser(const std::string& m) {
  auto ad = Zt::ADParam::Parse(m);
  // However many fields a message has, at most six entries may be kept.
  EXPECT_LE(ad.mDict.size(), 6u);
  (void)ad.TryGetResult();
  (void)ad.GetEcpm();
  (void)ad.ToString();
  if (auto r = Zt::Wire::ParseActionReply(m)) {
    // Only the first two '#' separate, so "0#a#b#c" gives "0", "a" and "b#c", and joining them
    // restores the message. "0#a" and "0#a#" both have an empty desc; counting the hashes tells
    // whether the second one has to be put back.
    bool hasDesc = std::count(m.begin(), m.end(), '#') >= 2;
    EXPECT_EQ(r->code + "#" + r->action + (hasDesc ? "#" + r->desc : ""), m);
  } else {
    // A missing '#' is the one ground for refusal.
    EXPECT_EQ(m.find('#'), std::string::npos);
  }
  (void)Zt::Wire::ParseUserInfoReply(m);
  (void)Zt::Wire::ParsePayCheckReply(m);
}

}  // namespace

TEST(WireFuzz, RandomMessagesNeverCrashAnyParser) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 5000; ++i) feedEveryParser(randomMessage(rng));
}

TEST(WireFuzz, EveryTruncationOfRealMessagesIsHandled) {
  const std::string real[] = {
      "gold_mfzs#true#1000#headline_video_37886_90#headline#video",
      "0#get_withdraw_config#{\"code\":200,\"message\":\"ok\",\"data\":{\"withdrawHistory\":[]}}",
      R"({"openid":"oAbc","accesstoken":"0123456789","nickname":"测试","headimgUrl":""}#true)",
      "2#pay#order",
  };
  for (const auto& m : real) {
    // n runs from the empty text to the whole message, and some cuts fall inside the multi-byte
    // characters of the nickname.
    for (size_t n = 0; n <= m.size(); ++n) feedEveryParser(m.substr(0, n));
  }
}
