#pragma once
// The game's managers with the JNI side behind the bridge and the test bridge
// class of tests/jni/java in the process's one VM. The VM is started by the
// first test that needs it and shared by all (a process can make only one);
// each test starts from a bridge class with no calls and default answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/native/jni/JavaRefs.h"
#include "engine/native/jni/JavaVm.h"
#include "engine/native/jni/JniNativeSide.h"
#include "game/core/GameRun.h"
#include "game/sdk/AndroidBridge.h"
#include "game/sdk/SdkMessages.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/core/CoreManager.h"
#include "game/sdk/netcash/NetCashManager.h"
#include "game/sdk/pay/PayManager.h"
#include "game/sdk/social/SocialManager.h"
#include "game/sdk/tj/TjManager.h"
#include "game/sdk/xyx/XyxManager.h"

namespace jnitest {

// The shared VM; a test fails at once when it cannot start.
inline JNIEnv* vm() {
  std::string error;
  bool ok = engine::native::jni::JavaVm::startInProcess(PUZZLE_JNI_CLASSES, &error);
  EXPECT_TRUE(ok) << error;
  return ok ? engine::native::jni::JavaVm::env() : nullptr;
}

inline constexpr const char* BridgeClass = "com.tessera.game.AndroidBridge";

// The managers' run state: each test makes its own (the scene objects go
// with engine::Engine::reset()). Every test has a run of its own anyway
// (support/RunPerTest.cpp); this puts it back within a test.
inline void resetSdkRunState() { GameRun::current().reset(); }

}  // namespace jnitest

class JniFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    env = jnitest::vm();
    ASSERT_NE(env, nullptr);
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    jnitest::resetSdkRunState();
    // As on a phone, the activity is there (the desktop's stand-in).
    jobject activity = engine::native::jni::newInstance(env, "com/tessera/game/DesktopActivity");
    ASSERT_NE(activity, nullptr);
    side = std::make_shared<engine::native::jni::JniNativeSide>(activity);
    env->DeleteLocalRef(activity);
    ASSERT_TRUE(side->findBridgeClass(jnitest::BridgeClass));
    Zt::SdkMessages::SetNativeSide(side);
    java("reset");
  }
  void TearDown() override {
    if (side) java("reset");  // answers still on their way are sent before the next test
    Zt::SdkMessages::DeliverPending();
    Zt::SdkMessages::SetNativeSide(nullptr);
    engine::Engine::reset();
    jnitest::resetSdkRunState();
  }

  // A helper method of the test bridge class, called through the JNI side.
  void java(const char* method, const engine::native::Args& args = {}) {
    side->callStatic(method, args, engine::native::ResultKind::Void);
  }
  // The calls the bridge class recorded since the last look, one per line.
  std::vector<std::string> takeCalls() {
    auto r = side->callStatic("takeCalls", {}, engine::native::ResultKind::String);
    std::vector<std::string> lines;
    const std::string all = r.ifString() ? *r.ifString() : std::string();
    for (size_t at = 0; !all.empty() && at <= all.size();) {
      size_t nl = std::min(all.find('\n', at), all.size());
      lines.push_back(all.substr(at, nl - at));
      at = nl + 1;
    }
    return lines;
  }
  void setAnswer(const std::string& method, const std::string& value) { java("setAnswer", {method, value}); }
  // Waits until the Java thread has sent every answer, then delivers them as
  // a frame does.
  void answersArrive() {
    java("waitForAnswers");
    engine::Engine::frame();
  }

  JNIEnv* env = nullptr;
  std::shared_ptr<engine::native::jni::JniNativeSide> side;
};
