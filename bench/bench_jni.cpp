// Costs of the SDK bridge through the phone's JNI side, on the JDK's VM in
// process: typed calls into the Java bridge class (int, string, a string map)
// and an answer sent from Java's own thread through sendMessage, queued and
// routed to its manager on the main thread. bench_sdk_bridge has the same
// calls with the desktop SDK behind the bridge.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/native/jni/JavaRefs.h"
#include "engine/native/jni/JavaVm.h"
#include "engine/native/jni/JniNativeSide.h"
#include "game/sdk/SdkMessages.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/core/CoreManager.h"
#include "game/sdk/tj/TjManager.h"

namespace {
using engine::native::ResultKind;

struct Setup {
  Setup() {
    std::string error;
    if (!engine::native::jni::JavaVm::startInProcess(PUZZLE_JNI_CLASSES, &error)) {
      std::fprintf(stderr, "no Java VM: %s\n", error.c_str());
      std::exit(1);
    }
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    JNIEnv* env = engine::native::jni::JavaVm::env();
    engine::native::jni::Local<jobject> activity(env, engine::native::jni::newInstance(env, "com/tessera/game/DesktopActivity"));
    side = std::make_shared<engine::native::jni::JniNativeSide>(activity.get());
    if (!side->findBridgeClass("com.tessera.game.AndroidBridge")) std::exit(1);
    Zt::SdkMessages::SetNativeSide(side);
    side->callStatic("setRecording", {false}, ResultKind::Void);  // millions of calls
  }
  std::shared_ptr<engine::native::jni::JniNativeSide> side;
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_IntCallThroughJni(benchmark::State& state) {
  setup();
  auto* core = Zt::CoreManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(core->GetNetState());
}
BENCHMARK(BM_IntCallThroughJni);

// The same call as bench_sdk_bridge's BM_TypedCallThroughTheBridge.
void BM_TypedCallThroughJni(benchmark::State& state) {
  setup();
  auto* core = Zt::CoreManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(core->GetRedPacketSwitch());
}
BENCHMARK(BM_TypedCallThroughJni);

void BM_EventWithAttributesThroughJni(benchmark::State& state) {
  setup();
  auto* tj = Zt::TjManager::Instance();
  const engine::native::StringMap attrs{{"level_id", "12"}, {"slevel_id", "12"}};
  for (auto _ : state) tj->TJCustomEvent("level_enter", attrs);
}
BENCHMARK(BM_EventWithAttributesThroughJni);

// Beside bench_sdk_bridge's BM_AdResultRoutedBetweenFrames: here the answer
// is sent from Java's answer thread and waits in the queue until the drain.
void BM_AdResultFromAJavaThreadRouted(benchmark::State& state) {
  auto& s = setup();
  auto* ad = Zt::ADManager::Instance();
  int played = 0;
  const engine::native::Args answer{"ADManager", "VideoCallBack",
                                    "gold_mfzs#true#1000#headline_video_37886_90#headline#video"};
  for (auto _ : state) {
    ad->AddCallBackFun("gold_mfzs", [&](Zt::ADResult, const Zt::ADParam*) { ++played; });
    s.side->callStatic("postAnswer", answer, ResultKind::Void);
    while (Zt::SdkMessages::Pending() == 0) std::this_thread::yield();
    Zt::SdkMessages::DeliverPending();
  }
  if (played != int(state.iterations())) state.SkipWithError("an answer went missing");
}
BENCHMARK(BM_AdResultFromAJavaThreadRouted);

}  // namespace

BENCHMARK_MAIN();
