// Costs of the SDK bridge on the desktop: a typed call through the bridge to
// the desktop SDK, an answer message parsed and routed to its manager
// between frames, and the cash server's configuration reply.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "game/sdk/SdkMessages.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/core/CoreManager.h"
#include "sandbox/cash/CashService.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace {

std::filesystem::path scratch() {
  auto dir = std::filesystem::temp_directory_path() / ("puzzle-bench-sdk-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

struct Setup {
  Setup() {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    sandbox::DesktopSdkConfig c;  // no data folder: nothing written to disk
    sdk = std::make_shared<sandbox::DesktopSdk>(c);
    Zt::SdkMessages::SetNativeSide(sdk);
  }
  std::shared_ptr<sandbox::DesktopSdk> sdk;
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_TypedCallThroughTheBridge(benchmark::State& state) {
  setup();
  auto* core = Zt::CoreManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(core->GetRedPacketSwitch());
}
BENCHMARK(BM_TypedCallThroughTheBridge);

void BM_AdResultRoutedBetweenFrames(benchmark::State& state) {
  setup();
  auto* ad = Zt::ADManager::Instance();
  int played = 0;
  for (auto _ : state) {
    ad->AddCallBackFun("gold_mfzs", [&](Zt::ADResult, const Zt::ADParam*) { ++played; });
    Zt::SdkMessages::Post("ADManager", "VideoCallBack", "gold_mfzs#true#1000#headline_video_37886_90#headline#video");
    Zt::SdkMessages::DeliverPending();
  }
  benchmark::DoNotOptimize(played);
}
BENCHMARK(BM_AdResultRoutedBetweenFrames);

void BM_CashConfigurationReply(benchmark::State& state) {
  auto dir = scratch();
  auto tiers = sandbox::CashTiers::Load(sandbox::CashTiers::DefaultFile());
  sandbox::CashService cash(dir / "cash.sqlite", *tiers, "bench-device");
  cash.GuestLogin();
  for (auto _ : state) benchmark::DoNotOptimize(cash.WithDrawConfig());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CashConfigurationReply);

}  // namespace

BENCHMARK_MAIN();
