/*
 * Walks the game through its screens at one shape and has the layout checked at each state. SetUp
 * opens a headless renderer at the shape's size and puts the promoted items' media on loopback
 * before any scene loads; the walk then brings up a state and look steps one frame and hands over
 * to check. What check finds goes into lists with static lifetime, because each test gets a new
 * fixture object while the gallery page spans both shapes. Only faults absent from kKnown fail a
 * test.
 */
#include "ScreenLayoutTour.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/LayoutCheck.h"
#include "game/core/NetTime.h"
#include "game/devtools/DevTools.h"
#include "game/screens/PopUpPanel.h"
#include "game/sdk/ad/AD.h"
#include "game/startup/LoadManager.h"
#include "sandbox/desktop/PromoItems.h"
#include "sandbox/services/PromoMedia.h"

namespace {

// Faults known today, by state and the fault's text (a part of describe()):
// listed here they are reported but do not fail. A mend removes its line.
struct Known {
  const char* state;  // "*" for every state
  const char* part;
};
// None today.
const std::vector<Known> kKnown;

// An empty part matches nothing: find("") succeeds at 0 in any text, so without the *k.part test
// such an entry would excuse every fault of its state.
bool known(const std::string& state, const std::string& fault) {
  for (const Known& k : kKnown)
    if ((std::string(k.state) == "*" || state == k.state) && *k.part && fault.find(k.part) != std::string::npos)
      return true;
  return false;
}

// The states of both shapes in tour order, and what the check found in each
// (by shape and state), for the gallery page.
std::vector<std::string>& galleryStates() {
  static std::vector<std::string> s;
  return s;
}
// Keys look like "phone/game_cover"; reading a key with no faults yet adds an empty list.
std::map<std::string, std::vector<std::string>>& galleryFaults() {
  static std::map<std::string, std::vector<std::string>> f;
  return f;
}

// Escapes for element text only, since quotes stay as they are: "a<b" becomes "a&lt;b".
std::string escapeHtml(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
  return out;
}

}  // namespace

engine::ui::ScreenBox boxOf(const engine::Node* n) {
  const auto r = engine::ui::screenRect(*n);
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

std::string tapCoveredBy(const engine::Node* n) {
  const engine::Node* hit = engine::ui::raycastUi(engine::ui::screenRect(*n).centre());
  if (!hit) return "nothing";
  // The "/" keeps siblings out: for a node at "Bar/Btn" a hit on "Bar/Btn/Text" counts as its own,
  // one on "Bar/Btn2" does not.
  return hit == n || hit->path().rfind(n->path() + "/", 0) == 0 ? "" : hit->path();
}

void expectRowWithin(const std::string& what, engine::Node* row, float left, float right) {
  ASSERT_NE(row, nullptr) << what;
  for (const auto& c : row->children()) {
    if (!c->activeInHierarchy()) continue;
    const engine::ui::ScreenBox b = boxOf(c.get());
    // One pixel of slack on either side: with right at 210, a digit ending at 211 passes and one
    // ending at 212 fails.
    EXPECT_GE(b.x0, left - 1) << what << ": " << c->path() << " starts left of its room";
    EXPECT_LE(b.x1, right + 1) << what << ": " << c->path() << " runs past its room";
  }
}

void ScreenLayoutTest::SetUp() {
  ScreenFixture::SetUp();
  // The idle interstitial would stand over whichever state waits 5 s (and,
  // not ready, the desktop SDK's note of it): asked for, it ends at once.
  sdk().setAd("game_pause", sandbox::AdSetting{false, true});
  AD::isSkipVideo = true;
  engine::RendererOptions screen;
  screen.headless = true;
  screen.screenWidth = GetParam().width;
  screen.screenHeight = GetParam().height;
  ASSERT_TRUE(engine::Renderer::open(screen));
  // The promoted items of the game page, with their media on loopback.
  auto media = sandbox::promoMediaFolder();
  ASSERT_TRUE(media) << "no generated cross-promotion media";
  promo_ = std::make_unique<sandbox::LoopbackHttp>();
  sandbox::addPromoMedia(*promo_, *media);
  ASSERT_TRUE(promo_->start());
  sdk().setXyxConfig(sandbox::samplePromoItemsJson([this](const std::string& f) { return sandbox::promoMediaUrl(*promo_, f); }));
  // Unset or empty, the variable leaves shots_ empty, which switches off both the PNGs and the
  // index page.
  if (const char* dir = std::getenv("PUZZLE_SCREENSHOTS"); dir && *dir) {
    shots_ = std::filesystem::path(dir);
    std::filesystem::create_directories(shots_ / GetParam().name);
  }
}

void ScreenLayoutTest::TearDown() {
  // These two are static settings and would otherwise carry over into the next test.
  AD::isSkipVideo = false;
  DevTools::SetPresent(std::nullopt);
  // The base tears down while the renderer and the media server still exist; both go afterwards.
  ScreenFixture::TearDown();
  engine::Renderer::close();
  promo_.reset();
  // Rewritten after each test, so the page is complete once the last one has ended.
  if (!shots_.empty()) writeIndex();
}

void ScreenLayoutTest::look(const std::string& state) {
  frame();
  check(state);
}

void ScreenLayoutTest::check(const std::string& state) {
  // The second shape meets the same names again, so a state is listed once, where it was first
  // seen.
  if (std::find(galleryStates().begin(), galleryStates().end(), state) == galleryStates().end())
    galleryStates().push_back(state);
  // Saved before the checks, so a failing state has its picture too.
  if (!shots_.empty())
    engine::Renderer::saveScreenshot((shots_ / GetParam().name / (state + ".png")).string());
  for (const auto& f : engine::ui::checkLayout()) {
    const std::string text = engine::ui::describe(f);
    galleryFaults()[std::string(GetParam().name) + "/" + state].push_back((known(state, text) ? "known: " : "") + text);
    if (known(state, text))
      knownSeen_.insert(state + ": " + text);
    else
      ADD_FAILURE() << GetParam().name << " " << state << ": " << text;
  }
  // A shown dialog lies above every page: a tap on its window reaches it.
  if (PopUpPanel* pop = PopUpPanel::Registered())
    for (const auto& d : pop->node()->children()) {
      engine::Node* window = d->activeSelf() ? d->find("Bg") : nullptr;
      if (!window || !window->activeInHierarchy()) continue;
      const std::string over = tapCoveredBy(window);
      // Besides the window itself (""), a sibling inside the dialog or the dialog's own node may
      // take the tap; "nothing" matches none of these and fails.
      EXPECT_TRUE(over.empty() || over.rfind(d->path() + "/", 0) == 0 || over == d->path())
          << GetParam().name << " " << state << ": the dialog " << d->name() << " lies under " << over;
    }
}

// Calls the button directly without a raycast, so it works on a covered button too; tapCoveredBy
// is what tests reach. A failed ASSERT here leaves only this function, and the caller goes on.
void ScreenLayoutTest::click(const std::string& path) {
  engine::Node* n = find(path);
  ASSERT_NE(n, nullptr) << path;
  auto* b = n->getComponent<engine::ui::Button>();
  ASSERT_NE(b, nullptr) << path;
  b->click();
}
void ScreenLayoutTest::closeDialogs() {
  for (const auto& d : PopUpPanel::This()->node()->children())
    if (d->activeSelf() && d->name() != "Idle") PopUpPanel::This()->Close(d.get());
  advance(0.5);
}
// Scene 1 can be active while the LoadManager is still registered, so both are asked.
bool ScreenLayoutTest::inGame() { return engine::SceneManager::activeScene() == 1 && !LoadManager::Registered(); }

void ScreenLayoutTest::tourLoading() {
  sdk().setNetState(0);
  ASSERT_TRUE(loadScene(0));
  advance(0.5);
  look("loading_no_network");
  sdk().setNetState(1);
  // Queued before the click that resumes loading, so that the guest login fails once and the walk
  // meets the login button.
  sdk().failNextCashCalls("guest_login", 1);
  click("PopUpPanel/" + std::string(PopUpPanel::kNotNet) + "/TextBtn");
  ASSERT_TRUE(runUntil([] { return LoadManager::Registered() && LoadManager::Registered()->progress() >= 50; }));
  look("loading_progress");
  ASSERT_TRUE(runUntil([] { return LoadManager::Registered()->progress() == 90; }));
  advance(2.5);
  look("loading_login_button");
  LoadManager::Registered()->LoginBtn->click();
  // The very first frame that shows the game screen: its bars already filled.
  ASSERT_TRUE(runUntil([] { return engine::SceneManager::activeScene() == 1; }));
  // Calls check, not look: look's extra frame would step past this first one.
  check("game_first_frame");
  ASSERT_TRUE(runUntil([&] { return inGame(); }));
}

void ScreenLayoutTest::openGamePage() {
  // Loading scene 1 directly skips the loading screen, so the clock is fetched here and waited for
  // first.
  NetTime::This()->GetDateTimeFromNet();
  ASSERT_TRUE(runUntil([] { return NetTime::This()->IsGetInitDateTime; }));
  ASSERT_TRUE(loadScene(1));
  advance(1);
  closeDialogs();
}

void ScreenLayoutTest::waitForPromotedItems() {
  // The result is dropped: after 5 s of game time the walk goes on even if an item has not
  // appeared.
  runUntil([&] {
    for (const char* item : {"Canvas/GamePanel/PushIcon/Item", "Canvas/GamePanel/PushVideo/Item"})
      if (engine::Node* n = find(item); !n || !n->activeInHierarchy()) return false;
    return true;
  }, 5);
}


void ScreenLayoutTest::writeIndex() {
  std::ofstream html(shots_ / "index.html");
  html << "<!doctype html><meta charset=\"utf-8\"><title>Every screen</title>\n"
          "<style>body{font-family:sans-serif;background:#222;color:#eee}"
          "section{display:inline-block;margin:12px;vertical-align:top}"
          "img{width:300px;border:1px solid #555;margin-right:6px}h2{font-size:15px}"
          ".fault{font-size:11px;color:#f99;max-width:612px;margin:2px 0}</style>\n"
          "<h1>Every screen at 750x1334 and at 1080x2400</h1>\n";
  for (const auto& s : galleryStates()) {
    html << "<section><h2>" << s << "</h2>";
    // Both shapes are linked for every state, whether or not a run has written that picture.
    for (const char* shape : {"phone", "tall"})
      html << "<a href=\"" << shape << "/" << s << ".png\"><img src=\"" << shape << "/" << s << ".png\" alt=\""
           << shape << " " << s << "\" title=\"" << shape << "\"></a>";
    for (const char* shape : {"phone", "tall"})
      for (const auto& f : galleryFaults()[std::string(shape) + "/" + s])
        html << "<p class=\"fault\">" << shape << ": " << escapeHtml(f) << "</p>";
    html << "</section>\n";
  }
}

void ScreenLayoutTest::reportKnown() const {
  // A set, so a fault met twice in the same state prints once.
  for (const auto& k : knownSeen_) std::cout << "[ known    ] " << GetParam().name << " " << k << "\n";
}
