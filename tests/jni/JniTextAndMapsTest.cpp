// Text and maps across JNI: Chinese and emoji arrive whole both ways (JNI's
// own modified UTF-8 would garble emoji), a map arrives with every entry, a
// null map arrives as Java null.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "JniFixture.h"
#include "../game/sdk/LogLines.h"

using engine::native::StringMap;

namespace {
class JniText : public JniFixture {};
}  // namespace

TEST_F(JniText, ChineseAndEmojiArriveWholeBothWays) {
  auto* tj = Zt::TjManager::Instance();
  auto* core = Zt::CoreManager::Instance();
  takeCalls();
  tj->TJCustomEvent("关卡完成🎉", "第1关 😀🧧");
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"TJCustomEvent(Ljava/lang/String;Ljava/lang/String;)V\t关卡完成🎉|第1关 😀🧧"});

  // Out to Java as an answer to give, back as the switch's value.
  setAnswer("getCustomSwitch", "红包开启🧧✓");
  EXPECT_EQ(core->GetRedPacketSwitch(), "红包开启🧧✓");

  // Written in Java, sent from its thread: the user's nickname.
  Zt::SocialUserInfo user;
  bool answered = false;
  Zt::SocialManager::Instance()->GetUserInfo(1, [&](bool ok, const Zt::SocialUserInfo& info) {
    answered = ok;
    user = info;
  });
  answersArrive();
  EXPECT_TRUE(answered);
  EXPECT_EQ(user.GetNickName(), "测试玩家😀");
}

TEST_F(JniText, AMapWithManyEntriesArrivesWithEveryEntryAndANullMapAsNull) {
  StringMap attrs;
  std::map<std::string, std::string> sorted;
  for (int i = 0; i < 3000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "k%04d", i);
    std::string value = "值" + std::to_string(i) + (i % 7 == 0 ? "😀" : "");
    attrs.emplace_back(key, value);
    sorted[key] = value;
  }
  std::string expected = "TJCustomEvent(Ljava/lang/String;Ljava/util/HashMap;)V\tlevel_enter|{";
  bool first = true;
  for (auto& [k, v] : sorted) {
    expected += (first ? "" : ", ") + k + "=" + v;
    first = false;
  }
  expected += "}";
  Zt::TjManager::Instance()->TJCustomEvent("level_enter", attrs);
  auto calls = takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], expected);

  Zt::AndroidBridge::Instance()->CallFun("TJCustomEvent", {"level_enter", std::optional<StringMap>()});
  Zt::AndroidBridge::Instance()->CallFun("TJCustomEvent", {"level_enter", StringMap{}});
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"TJCustomEvent(Ljava/lang/String;Ljava/util/HashMap;)V\tlevel_enter|null",
                                                    "TJCustomEvent(Ljava/lang/String;Ljava/util/HashMap;)V\tlevel_enter|{}"}));
}

TEST_F(JniText, EveryCallReleasesTheJavaObjectsItMade) {
  // The main thread never returns to Java, so a local reference it kept
  // would hold its string or map for the rest of the run: these calls would
  // then hold some 100 MB and run the test VM's 64 MB heap out.
  StringMap attrs;
  for (int i = 0; i < 400; ++i) attrs.emplace_back("key" + std::to_string(i), "第" + std::to_string(i) + "关");
  java("setRecording", {false});
  auto heapKb = [&] {
    auto r = side->callStatic("heapInUseKb", {}, engine::native::ResultKind::Int);
    return r.ifInt() ? *r.ifInt() : -1;
  };
  const int before = heapKb();
  LogLines log;
  auto* tj = Zt::TjManager::Instance();
  for (int i = 0; i < 2000; ++i) tj->TJCustomEvent("level_enter", attrs);
  EXPECT_FALSE(log.contains("could not be made"));
  EXPECT_LT(heapKb() - before, 8 * 1024);
  java("setRecording", {true});
  tj->TJCustomEvent("level_success");
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"TJCustomEvent(Ljava/lang/String;)V\tlevel_success"});
}
