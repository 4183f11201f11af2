#include "app/JniSdk.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/native/jni/JavaPeer.h"
#include "engine/native/jni/JavaRefs.h"
#include "engine/native/jni/JavaVm.h"
#include "engine/native/jni/JniNativeSide.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace {
using namespace engine::native::jni;

constexpr const char* kBridgeClass = "com.tessera.game.AndroidBridge";
int pollHook = 0;
}  // namespace

std::shared_ptr<engine::native::NativeSide> startJniSdk(std::shared_ptr<sandbox::DesktopSdk> sdk, std::string* error) {
  if (!JavaVm::startInProcess(PUZZLE_JNI_CLASSES, error)) return nullptr;
  JNIEnv* env = JavaVm::env();
  // The desktop's stand-in for the phone's activity.
  Local<jobject> activity(env, newInstance(env, "com/tessera/game/DesktopActivity"));
  if (!activity) {
    *error = "the Java classes in " PUZZLE_JNI_CLASSES " are missing (build the jni_classes target)";
    return nullptr;
  }
  auto side = std::make_shared<JniNativeSide>(activity.get());
  if (!side->findBridgeClass(kBridgeClass) || !JavaPeer::install(side->bridgeClass(), sdk)) {
    *error = std::string("the bridge class ") + kBridgeClass + " cannot stand in front of the desktop SDK";
    return nullptr;
  }
  // The desktop SDK still runs on the frame loop: polled before the game's
  // messages are delivered, as when it stands behind the bridge itself.
  // Its answers cross Java's own thread on the way back; they are waited for
  // (a loaded machine's scheduling aside, well under a millisecond), so that
  // they reach the game in the frame they are due, as without JNI.
  pollHook = engine::Engine::addHook(
      engine::Phase::Messages,
      [sdk] {
        sdk->poll(engine::Time::timePrecise());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (JavaPeer::answersInFlight() > 0 && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::microseconds(50));
      },
      -1);
  engine::log::info("puzzle: the SDK bridge goes through JNI (" + std::string(kBridgeClass) + " in a VM in process)");
  return side;
}

void stopJniSdk() {
  if (pollHook) engine::Engine::removeHook(pollHook);
  pollHook = 0;
  JavaPeer::uninstall();
}
