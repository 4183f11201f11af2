// The `puzzle` executable: the desktop game in a window, or headless for
// tests, automation and simulation.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/Automation.h"
#include "app/CommitKill.h"
#include "app/Autoplay.h"
#include "app/Display.h"
#include "app/GameSetup.h"
#include "app/IdleTime.h"
#include "app/JniSdk.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "app/PromoServices.h"
#include "app/simulate/SimRun.h"
#include "app/simulate/SimSession.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "game/core/GameRandom.h"
#include "game/core/GameRun.h"
#include "game/sdk/SdkSetup.h"
#include "game/startup/GameIdentity.h"
#include "game/core/StoreMerge.h"
#include "game/startup/SaveTrouble.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "sandbox/desktop/DesktopSdkStart.h"

namespace {

// The player's store lives in the data folder.
std::string storePath() { return (std::filesystem::path(engine::paths::dataDir()) / "prefs.db").string(); }

struct DemoFolder {
  std::string path;
  void make() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "puzzle-demo-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~DemoFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// Loopback answers take well under a millisecond.
constexpr double kAnswerWait = 0.002;

int runHeadless(const Options& o, sandbox::DesktopSdk* sdk) {
  if (o.demo)
    std::printf("puzzle: headless demo (no display): three levels played through pointer input\n");
  IdleTime::setJumping(!o.frameByFrame);
  if (o.autoplay || o.demo)
    return runAutoplay(o.autoplay.value_or(3), o.screenshot, o.seed.value_or(std::random_device{}()), sdk,
                       o.claims);
  engine::Engine::setSimulated(true);
  // Frame by frame; as in autoplay, answers that come in real time (the
  // clock and the services over loopback HTTP) get their moment of real
  // time before game time moves on, so the loading screen gets its answers.
  const long frames = std::lround(o.runFor.value_or(0.0) * 60.0);
  for (long i = 0; i < frames && !engine::Engine::quitRequested(); ++i) {
    if (engine::Http::pendingCount() > 0) engine::Http::pollWait(kAnswerWait);
    engine::Engine::frame(IdleTime::kStep);
  }
  std::printf("puzzle: headless run of %.1f simulated seconds, %llu frames, scene %d\n", engine::Time::uptime(),
              static_cast<unsigned long long>(engine::Time::frameCount()), engine::SceneManager::activeScene());
  return 0;
}

}  // namespace

// The game's own run, after the engine learned the game's identity: what
// main runs, and what each of the simulator's session processes runs.
int gameMain(int argc, char** argv) {
  // Owns every manager and the run state of the game until it returns.
  GameRun run;
  std::string error;
  auto parsed = parseOptions(argc, argv, error);
  if (!parsed) {
    std::cerr << "puzzle: " << error << "\n\n" << usageText();
    return 2;
  }
  const Options& o = *parsed;
  // Before any library can install its own: SIGTERM and SIGINT end the run cleanly.
  engine::quitsignals::install();
  if (o.help) {
    std::cout << usageText();
    return 0;
  }
  // The demo plays in a folder of its own, so that it never moves a real
  // player's progress; the folder goes when the run ends (after the store).
  DemoFolder demo;
  if (o.demo && o.dataDir.empty()) demo.make();
  if (!o.dataDir.empty()) engine::paths::setDataDir(o.dataDir);
  else if (!demo.path.empty()) engine::paths::setDataDir(demo.path);
  if (o.headless) engine::audio::useDummyDriver();  // the real mixer runs, nothing is heard
  // A headless run that takes no screenshot and answers no automation draws
  // nothing: pictures and videos keep their sizes and timing undecoded.
  if (o.headless && !o.automation && o.screenshot.empty()) engine::Renderer::setDrawsNothing(true);

  // Values an earlier run could not save come back merged so that nothing goes back.
  engine::PrefStore store(storePath(), StoreMerge::Rule());
  engine::PrefStore::setCurrent(&store);
  if (o.prefs) return runPrefsCommand(store, o.prefsArgs);
  armCommitKill(store);

  engine::Config config = engine::Config::load(
      o.config.empty() ? (std::filesystem::path(engine::paths::dataDir()) / "config.json").string() : o.config);
  engine::Config::setCurrent(&config);
  // The desktop SDK stands behind the game's SDK bridge.
  auto sdk = sandbox::startDesktopSdk(&config, engine::paths::dataDir(), /*window=*/!o.headless);
  std::shared_ptr<engine::native::NativeSide> nativeSide = sdk;
  if (o.jni) {
    // The phone's JNI side in front of it, with the desktop's Java bridge class.
    std::string why;
    nativeSide = startJniSdk(sdk, &why);
    if (!nativeSide) {
      std::cerr << "puzzle: --jni: " << why << "\n";
      return 1;
    }
  }
  Zt::SdkSetup::Install(nativeSide, &config);
  startPromoServices(*sdk);

  if (o.seed) GameRandom::Seed(*o.seed);
  std::optional<SimSessionPlan> simSession;
  if (!o.simSession.empty()) {
    std::string why;
    simSession = SimSessionPlan::Read(o.simSession, why);
    if (!simSession || !o.headless) {
      std::cerr << "puzzle: --sim-session: " << (simSession ? "needs --headless" : why) << "\n";
      return 2;
    }
    prepareSimSession(*simSession);
  }
  // A headless run that stands for a phone screen opens it first: the canvas
  // takes its shape before anything is laid out.
  if (!openScreenIfAsked(o)) {
    std::cerr << "puzzle: --screen: the off-screen renderer could not be opened\n";
    return 1;
  }
  setUpGame(o);
  // Tells the player when progress cannot be saved for now, and keeps trying.
  SaveTrouble::Watch(store);
  bool opened = isDeveloperScene(o.scene) ? openDeveloperScene(o.scene) : openFirstScene(o);
  int code = !opened         ? 1
             : simSession   ? runSimSession(*simSession, sdk.get())
             : o.automation ? runAutomation(o, sdk)
             : o.headless   ? runHeadless(o, sdk.get())
                            : runWindowed(o, [&](const Options& x) { return runHeadless(x, sdk.get()); });
  if (opened && !saveScreenshotIfAsked(o) && code == 0) code = 1;
  if (const int sig = engine::quitsignals::received()) {
    // The run was cut short: said, and told in the exit code as a shell would.
    engine::log::info(std::string("puzzle: stopped by ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT") +
                      "; the store is committed");
    code = 128 + sig;
  }
  engine::Engine::shutdown();
  stopJniSdk();
  SaveTrouble::Stop();
  tearDownGame();
  run.reset();  // every manager and service goes before the renderer and HTTP close
  stopPromoServices();
  engine::Renderer::close();
  engine::Http::shutdown();
  engine::PrefStore::setCurrent(nullptr);
  return code;
}

int main(int argc, char** argv) {
  // The engine learns the game's data folder name and content folders first.
  GameIdentity::Use();
  // The simulator plays its sessions in processes of its own, each a copy
  // of this one (forked before anything of the game ran) that runs gameMain.
  if (argc > 1 && std::string(argv[1]) == "simulate") {
    engine::quitsignals::install();
    return runSimulateCommand(argc, argv, &gameMain);
  }
  return gameMain(argc, argv);
}
