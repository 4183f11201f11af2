#include "app/Autoplay.h"

#include "app/AutoplayClaims.h"
#include "app/AutoplayReward.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Due.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/geom/Affine.h"
#include "engine/geom/AreaComponents.h"
#include "engine/geom/ShapePath.h"
#include "engine/geom/Triangulate.h"
#include "engine/render/Renderer.h"
#include "game/core/UserData.h"
#include "game/puzzle/BoardMotion.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/Item_pictrue.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/PopUpPanel.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "engine/net/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"

namespace {

// Taken while the program is set up, before main: the start of the process
// for the loading screen's wall-clock figure.
const auto kProcessStart = std::chrono::steady_clock::now();

using engine::Vec2;
using engine::Vec3;
using Pointer = engine::Input::PointerEvent;

constexpr float kViewHalfWidth = 37.0f;
constexpr int kDragFrames = 12;

int levelNum() { return UserData::LevelNum; }
bool playing() { return LevelManager::Instance()->m_GameState == LevelManager::GameState::Play; }


// A world point inside the piece that no later piece's touch area claims
// (the board gives a press to the last piece that contains it).
std::optional<Vec2> pressPoint(Game& game, Item_pictrue* piece) {
  if (!piece->path) return std::nullopt;
  const auto& v = piece->path->vertices();
  const auto tris = engine::geom::triangulate(v);
  const auto map = engine::geom::worldMapOf(*piece->node());
  bool later = false;
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vec2 c = (v[tris[t]] + v[tris[t + 1]] + v[tris[t + 2]]) * (1.f / 3);
    const Vec2 w = map.apply(c);
    if (std::abs(w.x) > kViewHalfWidth || !piece->touchAreaContains(w)) continue;
    bool claimed = false;
    later = false;
    for (Item_pictrue* other : game.Item_pictrueList) {
      if (other == piece) later = true;
      else if (later && other->touchAreaContains(w)) claimed = true;
    }
    if (!claimed) return w;
  }
  return std::nullopt;
}

// The next piece a player would take: a misplaced one on the picture, else
// the leftmost one in the bar that is in view.
Item_pictrue* nextPiece(Game& game) {
  for (Item_pictrue* p : game.Item_pictrueList)
    if (p->isput && !game.isRight(p)) return p;
  Item_pictrue* best = nullptr;
  for (Item_pictrue* p : game.Item_pictrueList) {
    if (p->isput) continue;
    if (!best || p->slot()->position().x < best->slot()->position().x) best = p;
  }
  return best;
}

void step(Pointer e, Vec2 screen) {
  engine::Input::injectPointer(e, screen);
  IdleTime::inputFrame();
}

// One drag like a player's: wait for the bar to close up (its slots glide
// into place), press on the piece, move to where the piece lands on its
// outline, release, and let the drop settle. The board puts a held piece
// under the finger in every frame and reads nothing of the way there, so a
// run that jumps its idle time moves the finger there at once and holds it
// for as long as the way takes.
bool dragHome(Game& game, Item_pictrue* piece, const std::string& shotWhileHeld = {}) {
  // Jumping, the slots' last glide step comes in the frame of the press,
  // after the board took the press where the piece was when it was aimed.
  IdleTime::passUntil(board::stillAt());
  auto from = pressPoint(game, piece);
  if (!from && IdleTime::flush()) from = pressPoint(game, piece);  // aimed at where it comes to rest
  if (!from) return false;
  const Vec3 off = piece->off_pos ? piece->off_pos->localPosition : Vec3{};
  const Vec3 home = piece->rightPos;
  const Vec2 to{home.x + off.x, home.y + off.y - Item_pictrue::kLift};
  const Vec2 a = board::worldToScreen({from->x, from->y, 0}), b = board::worldToScreen({to.x, to.y, 0});
  step(Pointer::Down, a);
  if (IdleTime::jumping()) {
    step(Pointer::Move, b);
    IdleTime::pass((kDragFrames - 1) * IdleTime::kStep);
  } else {
    for (int k = 1; k <= kDragFrames; ++k) step(Pointer::Move, a + (b - a) * (float(k) / kDragFrames));
  }
  if (!shotWhileHeld.empty()) {
    // Held a little off its place, so the hint shows and the piece is seen in front.
    step(Pointer::Move, b + Vec2{6, -8});
    engine::Renderer::saveScreenshot(shotWhileHeld);
    std::printf("screenshot: %s\n", shotWhileHeld.c_str());
    step(Pointer::Move, b);
  }
  step(Pointer::Up, b);
  IdleTime::pass(0.15);  // the drop settles
  return true;
}

// The loading screen walks its steps until the board of the game scene is
// there. Its answers (the clock over loopback HTTP, the SDK's) come in real
// time, so past the first two seconds of game time each frame also gives a
// millisecond of real time; it gives up after a minute.
}  // namespace

Game* waitForGame() {
  const double t0 = engine::Time::uptimePrecise();
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; std::chrono::steady_clock::now() - start < std::chrono::minutes(1); ++k) {
    if (k > 120) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (Game* game = engine::World::findObjectOfType<Game>()) {
      engine::Engine::advance(0.2);  // the game screen's start-up steps (its dialogs)
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart);
      std::printf("loading screen: %.2f s of game time, game screen ready %.0f ms after the process started\n",
                  engine::Time::uptimePrecise() - t0, ms.count());
      return game;
    }
    engine::Engine::frame();
    // The answer a request of this frame gets comes before the next frame,
    // as long as it comes within a second: the run repeats frame for frame.
    for (int w = 0; w < 1000 && engine::Http::pendingCount() > 0; ++w) engine::Http::pollWait(0.001);
  }
  return nullptr;
}

int solveLevel(Game& game, int shootAtDrag, const std::string& shotWhileHeld) {
  const int pieces = int(game.Item_pictrueList.size());
  int drags = 0, misses = 0;
  while (playing() && drags < 4 * pieces + 8 && !engine::Engine::quitRequested()) {
    if (dismissDialog() || backToGamePage()) continue;
    Item_pictrue* p = nextPiece(game);
    if (!p) break;
    const bool shoot = !shotWhileHeld.empty() && drags == shootAtDrag;
    if (!dragHome(game, p, shoot ? shotWhileHeld : std::string())) {
      ++misses;
      IdleTime::pass(0.2);
      if (misses > 20) break;
      continue;
    }
    ++drags;
  }
  return drags;
}

bool levelPlaying() { return playing(); }

namespace {

// "shot.png" -> "shot-held.png": the run's own screenshot is taken at its end.
std::string shotNamed(const std::string& file, const std::string& suffix) {
  const auto dot = file.rfind('.');
  return dot == std::string::npos ? file + suffix : file.substr(0, dot) + suffix + file.substr(dot);
}
std::string heldShot(const std::string& file) { return shotNamed(file, "-held"); }
// "shot.png" -> "shot": the reward's shots add their own names.
std::string shotPrefix(const std::string& file) {
  const auto dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// A regular file, or none yet: a place where pictures beside it may go too.
bool besideRegularFile(const std::string& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  return !file.empty() && (status.type() == std::filesystem::file_type::regular ||
                           status.type() == std::filesystem::file_type::not_found);
}

}  // namespace

SdkDue::SdkDue(sandbox::DesktopSdk* sdk) {
  if (sdk) id = engine::Due::addSource([sdk] { return sdk->nextDue(); });
}
SdkDue::~SdkDue() {
  if (id) engine::Due::removeSource(id);
}

int runAutoplay(int levels, const std::string& requestedShot, std::uint32_t seed, sandbox::DesktopSdk* sdk,
                bool claims) {
  // The run's other pictures ("-held", "-done", ...) go beside its
  // screenshot only when that is a file to write: never into /dev or beside
  // a folder or a pipe.
  const std::string screenshot = besideRegularFile(requestedShot) ? requestedShot : std::string();
  if (screenshot.empty() && !requestedShot.empty())
    std::fprintf(stderr, "puzzle: %s is not a regular file; no other pictures are taken beside it\n",
                 requestedShot.c_str());
  AutoplayReward reward(seed, sdk);
  SdkDue sdkDue(sdk);
  // Loopback answers are waited for: one seed gives the same frames.
  IdleTime::setPatient(true);
  engine::Engine::setSimulated(true);
  engine::Engine::frame();
  Game* game = waitForGame();
  if (!game) {
    std::fprintf(stderr, "puzzle: the game scene did not open\n");
    return 1;
  }
  int failures = 0, played = 0;
  const auto frames0 = engine::Time::frameCount();
  const double time0 = engine::Time::uptimePrecise();
  for (int l = 0; l < levels && !engine::Engine::quitRequested(); ++l) {
    const int level = levelNum();
    const int pieces = int(game->Item_pictrueList.size());
    const double t0 = engine::Time::uptimePrecise();
    const bool last = !screenshot.empty() && l == levels - 1;
    const int drags = solveLevel(*game, pieces / 2, last ? heldShot(screenshot) : std::string());
    if (engine::Engine::quitRequested()) break;
    const bool won = !playing();
    if (won && !screenshot.empty() && l == levels - 1) {
      // The finished picture with its sparkles, as the reward flow takes over.
      IdleTime::pass(0.75);
      engine::Renderer::saveScreenshot(shotNamed(screenshot, "-done"));
    }
    // The victory sequence plays, the red packet is taken, the level is
    // settled and the next one built.
    RewardTaken r;
    if (won) r = reward.take(level, !screenshot.empty() && l == levels - 1 ? shotPrefix(screenshot) : std::string());
    const double secs = engine::Time::uptimePrecise() - t0;
    std::printf("level %d: %s, %d pieces, %d drags, %.1f s", level + 1, won ? "solved" : "NOT solved", pieces, drags,
                secs);
    if (won) {
      if (r.settled)
        std::printf(", reward %s%s +%d tickets, balance %d tickets", r.how.c_str(),
                    r.failedVideos ? (" after " + std::to_string(r.failedVideos) + " failed video(s)").c_str() : "",
                    r.tickets, int(UserData::redTicket));
      else
        std::printf(engine::Engine::quitRequested() ? ", reward not taken: stopped" : ", reward NOT taken");
    }
    std::printf("\n");
    std::fflush(stdout);
    ++played;
    // What a player collects between levels, one at a time.
    for (int c = 0; claims && won && r.settled && c < 3 && !engine::Engine::quitRequested(); ++c) {
      const ClaimTaken taken = takeOneClaim(reward);
      if (taken.what.empty()) break;
      std::printf("claim: %s, ", taken.what.c_str());
      if (taken.paid) std::printf("+%d tickets, balance %d tickets\n", taken.tickets, int(UserData::redTicket));
      else std::printf(engine::Engine::quitRequested() ? "not paid: stopped\n" : "NOT paid\n");
      std::fflush(stdout);
      if (!taken.paid) ++failures;
      if (!taken.paid) break;
    }
    if (won && !r.settled) ++failures;
    if (won && !r.settled) break;
    if (!won) ++failures;
    if (!won) break;
  }
  if (played > 0) {
    const auto frames = engine::Time::frameCount() - frames0;
    std::printf("autoplay: %d levels in %llu frames (%.1f a level), %.1f s of game time\n", played,
                static_cast<unsigned long long>(frames), double(frames) / played,
                engine::Time::uptimePrecise() - time0);
  }
  return failures ? 1 : 0;
}
