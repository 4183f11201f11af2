// What goes wrong on the Java side never crashes the game: a Java exception
// is cleared, logged and reported to the caller; a missing method or class is
// logged and answers a harmless default; the next call works.
#include <gtest/gtest.h>

#include "JniFixture.h"
#include "../game/sdk/LogLines.h"

namespace {
class JniFailures : public JniFixture {};
}  // namespace

TEST_F(JniFailures, AJavaExceptionIsClearedLoggedAndReportedAndTheNextCallWorks) {
  auto* core = Zt::CoreManager::Instance();
  setAnswer("getLsn", "throw");
  LogLines log;
  try {
    core->GetLsn();
    ADD_FAILURE() << "the Java exception did not reach the caller";
  } catch (const engine::native::NativeCallError& e) {
    EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: getLsn failed on purpose");
  }
  EXPECT_TRUE(log.has("JNI: com.tessera.game.AndroidBridge.getLsn()Ljava/lang/String; threw "
                      "java.lang.IllegalStateException: getLsn failed on purpose"));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(core->GetImei(), "860000000000017");
  // A void call that throws, from a manager's operation.
  setAnswer("closeAd", "throw");
  EXPECT_THROW(Zt::ADManager::Instance()->CloseAd("banner"), engine::native::NativeCallError);
  EXPECT_EQ(core->GetNetState(), 1);
}

TEST_F(JniFailures, AMissingMethodAnswersTheDefaultAndIsLoggedOnce) {
  auto* bridge = Zt::AndroidBridge::Instance();
  EXPECT_TRUE(bridge->curActivity);
  LogLines log;
  // A name the class does not have, and a known name with another signature.
  EXPECT_NO_THROW(bridge->CallFun("noSuchMethod"));
  EXPECT_EQ(bridge->CallFun<int>("isAdReady", {"x"}), 0);
  EXPECT_EQ(bridge->CallFun<int>("isAdReady", {"x"}), 0);
  EXPECT_EQ(bridge->CallFun<std::string>("openYsAd", {"x", 1.0f, 2, 3, 4}), "");
  EXPECT_TRUE(log.has("JNI: no such method com.tessera.game.AndroidBridge.noSuchMethod()V; its calls answer the default"));
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                       "JNI: no such method com.tessera.game.AndroidBridge.isAdReady(Ljava/lang/String;)I; "
                       "its calls answer the default"),
            1);
  EXPECT_TRUE(log.contains("openYsAd(Ljava/lang/String;FIII)Ljava/lang/String;"));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(bridge->CallFun<bool>("isAdReady", {"x"}));
}

TEST_F(JniFailures, AMissingClassIsLoggedAndAnswersDefaultsWhileTheActivityStillAnswers) {
  LogLines log;
  jobject activity = engine::native::jni::newInstance(env, "com/tessera/game/DesktopActivity");
  ASSERT_NE(activity, nullptr);
  auto other = std::make_shared<engine::native::jni::JniNativeSide>(activity);
  env->DeleteLocalRef(activity);
  EXPECT_FALSE(other->findBridgeClass("com.tessera.game.NoSuchBridge"));
  EXPECT_TRUE(log.contains("JNI: class com.tessera.game.NoSuchBridge not found: java.lang.ClassNotFoundException"));
  EXPECT_EQ(other->callStatic("getImei", {}, engine::native::ResultKind::String), engine::native::Result(""));
  EXPECT_FALSE(env->ExceptionCheck());
  // The activity's own instance methods still answer.
  EXPECT_TRUE(other->hasCurrentActivity());
  EXPECT_EQ(other->callActivity("getPackageName", {}, engine::native::ResultKind::String),
            engine::native::Result("com.tessera.game"));
  EXPECT_EQ(other->callActivity("isAdReady", {"x"}, engine::native::ResultKind::Bool), engine::native::Result(true));
  // Through the activity's class loader the real bridge class is found.
  EXPECT_TRUE(other->findBridgeClass(jnitest::BridgeClass));
  EXPECT_EQ(other->callStatic("getImei", {}, engine::native::ResultKind::String),
            engine::native::Result("860000000000017"));
}

TEST_F(JniFailures, WithoutAnActivityTheBridgeSaysSoAndStillCallsTheClass) {
  side = std::make_shared<engine::native::jni::JniNativeSide>();
  ASSERT_TRUE(side->findBridgeClass(jnitest::BridgeClass));
  Zt::SdkMessages::SetNativeSide(side);
  Zt::AndroidBridge::Dispose();
  LogLines log;
  auto* bridge = Zt::AndroidBridge::Instance();
  EXPECT_TRUE(bridge->androidBridgeClass);
  EXPECT_FALSE(bridge->curActivity);
  EXPECT_TRUE(log.has("AndroidManger curActivity is null !"));
  EXPECT_EQ(bridge->CallFun<std::string>("getImei"), "860000000000017");
  EXPECT_FALSE(bridge->CallActivityFun<bool>("isAdReady", {"x"}));
}
