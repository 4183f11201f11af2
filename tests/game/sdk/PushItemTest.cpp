/*
 * Runs PushItem prefabs against a loopback media server, from the item list the SDK offers to the
 * picture or clip on screen. A test calls offer, then place, and steps the game with runUntil
 * while the item takes its data from XyxManager, looks in PromoCache's folders and downloads what
 * is missing. The outcome is read from the item's own fields, the cached files, the server's
 * request count and the calls recorded by the SDK. Other tests deal with the cache itself: its
 * keys, its size and its configured limits.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

#include "engine/core/Config.h"
#include "engine/core/FileIO.h"
#include "engine/core/Paths.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/Http.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/sdk/xyx/PromoCache.h"
#include "game/sdk/xyx/PushItem.h"
#include "game/sdk/xyx/XyxManager.h"
#include "game/startup/GameComponents.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/PromoMedia.h"
#include "support/EffectsPlayed.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using Zt::NativeListItem;
using Zt::XyxManager;

namespace {

class PushItemTest : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    RegisterGameComponents();
    auto folder = sandbox::promoMediaFolder();
    ASSERT_TRUE(folder) << "the generated media of the sample items";
    // The logger is set before the server starts, so the first request is counted already.
    media.server().set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits; });
    sandbox::addPromoMedia(media, *folder);
    ASSERT_TRUE(media.start());
    canvas = engine::Node::create("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
  }
  void TearDown() override {
    // The game goes down first, while the server can still answer a download in flight.
    GameHarness::TearDown();
    media.stop();
  }

  NativeListItem item(std::string id, std::string renderType, std::string file) {
    return itemOn(media, std::move(id), std::move(renderType), std::move(file));
  }
  NativeListItem itemOn(const sandbox::LoopbackHttp& server, std::string id, std::string renderType,
                        std::string file) {
    NativeListItem it;
    it.id = std::move(id);
    // renderType has to be set before IsIcon is asked, since the answer picks the field that gets
    // the address.
    it.renderType = renderType;
    (it.IsIcon() ? it.icon : it.video) = sandbox::promoMediaUrl(server, file);
    return it;
  }
  // The file names in a cache folder.
  std::vector<std::string> cached(bool video) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error code keeps a missing folder from throwing; it gives an empty list.
    for (fs::directory_iterator it(PromoCache::Folder(video), ec), end; !ec && it != end; it.increment(ec))
      names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The SDK's data, answered when the manager asks for it.
  void offer(const std::vector<NativeListItem>& items) {
    Zt::Root r;
    r.data.nativeList = items;
    sdk().setXyxConfig(r.ToJson());
  }
  PushItem* place(const char* templatePath) {
    engine::Node* n = engine::Resources::instantiate(templatePath, canvas);
    return n ? n->getComponent<PushItem>() : nullptr;
  }
  // Frames (with the network polled between them) until done, within a few
  // real seconds. Each frame also leaves the decoding thread a moment of real
  // time, so that simulated time does not race far ahead of it.
  bool runUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before each frame, so one that already holds runs none. Reaching the
    // real-time limit returns false, which the callers assert.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::Http::pollWait(0.005);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frame();
    }
    return true;
  }
  // An item waiting for its media has a scale of zero, so visibility is read from the scale,
  // together with isLoaded.
  bool shown(PushItem* p) { return p->bindObj->localScale == engine::Vec3{1, 1, 1} && p->isLoaded; }
  // Counts the reports for one item: clicked false is an exposure, true a click.
  int reports(bool clicked, const std::string& id) {
    int n = 0;
    for (auto& c : sdk().calls())
      if (c.method == "xyxAdClickExposure" && c.args == engine::native::Args{clicked, id}) ++n;
    return n;
  }

  sandbox::LoopbackHttp media;
  // Atomic because the server's logger counts on another thread than the test.
  std::atomic<int> hits{0};
  engine::Node* canvas = nullptr;
};

}  // namespace

TEST(PushItemCache, CacheFilesAreNamedByAStableHashOfTheAddress) {
  // The fixed number pins the hash: with another one, files cached by earlier runs would no longer
  // be found.
  EXPECT_EQ(PushItem::UrlHash("http://127.0.0.1/xyx/icon_0.png"), 575544340);
  // The unsigned 32-bit hash is returned as int, so 2166136261 becomes -2128831035 and a file name
  // can start with a minus sign.
  EXPECT_EQ(PushItem::UrlHash(""), int(2166136261u));
  const std::string dir = engine::paths::dataDir();
  EXPECT_EQ(PushItem::CachePath("u", PushItem::XYXFileType::Image),
            dir + "/ImageCache/" + std::to_string(PushItem::UrlHash("u")) + ".png");
  EXPECT_EQ(PushItem::CachePath("u", PushItem::XYXFileType::Video),
            dir + "/VideoCache/" + std::to_string(PushItem::UrlHash("u")) + ".mp4");
}

TEST_F(PushItemTest, WithoutDataTheItemHidesAndFreshDataBringsItBackTwoFramesLater) {
  testsupport::LogCapture log;
  offer({item("star", "icon", "icon_0.png")});
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(push);
  frame();  // started: the SDK has not answered yet
  EXPECT_TRUE(log.has("PushItem Start~~~~~~~~~~"));
  EXPECT_FALSE(push->bindObj->activeSelf());
  EXPECT_EQ(push->dataIndex, -1);

  // The countdown is logged as 2, 1 and 0 while the item waits with the fresh data; then
  // reloopTime is set back to 2 and the manager's active flag is off.
  ASSERT_TRUE(runUntil([&] { return log.has("reloopTime2 = 0"); }));
  EXPECT_TRUE(log.has("reloopTime1 = 2"));
  EXPECT_TRUE(log.has("reloopTime1 = 1"));
  EXPECT_FALSE(XyxManager::Instance()->getIsActive());
  EXPECT_EQ(push->reloopTime, 2) << "ready for the next fresh data";
  ASSERT_TRUE(runUntil([&] { return shown(push); }));
  EXPECT_TRUE(push->bindObj->activeSelf());
  EXPECT_EQ(push->xyxItem->id, "star");
}

TEST_F(PushItemTest, AMissedIconIsDownloadedShownSavedAndReportedOnce) {
  testsupport::LogCapture log;
  offer({item("star", "icon", "icon_0.png")});
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return push->isLoaded; }));
  const std::string url = push->xyxItem->icon;
  EXPECT_TRUE(log.has("PushItem OnClick22 : " + url));
  EXPECT_TRUE(shown(push));
  auto* image = push->iconRawImage->getComponent<engine::ui::Image>();
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->texture->width(), 180);
  EXPECT_TRUE(push->iconRawImage->activeSelf());
  EXPECT_FALSE(push->mediaPlayer->getComponent<engine::media::VideoPlayer>()->enabled());
  const std::string path = PushItem::CachePath(url, PushItem::XYXFileType::Image);
  // Equal sizes show that the downloaded bytes were stored as they came, not encoded again.
  EXPECT_EQ(fs::file_size(path), fs::file_size(*sandbox::promoMediaFolder() + "/icon_0.png"));
  EXPECT_EQ(reports(false, "star"), 1);
  EXPECT_EQ(hits, 1);
}

TEST_F(PushItemTest, ACachedIconIsShownFromItsFileWithoutTheNetwork) {
  testsupport::LogCapture log;
  auto star = item("star", "icon", "icon_0.png");
  offer({star});
  fs::create_directories(engine::paths::dataDir() + "/ImageCache");
  const std::string path = PushItem::CachePath(star.icon, PushItem::XYXFileType::Image);
  // A file under the address's cache name is enough; here it even holds another picture, and the
  // server gets no request.
  fs::copy_file(*sandbox::promoMediaFolder() + "/icon_1.png", path);
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return shown(push); }));
  EXPECT_TRUE(log.has("PushItem OnClick : " + path));
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(reports(false, "star"), 1);
}

TEST_F(PushItemTest, ADamagedCacheFileIsDroppedAndThePictureFetchedAgain) {
  auto star = item("star", "icon", "icon_0.png");
  offer({star});
  fs::create_directories(engine::paths::dataDir() + "/ImageCache");
  const std::string path = PushItem::CachePath(star.icon, PushItem::XYXFileType::Image);
  { std::ofstream(path) << "not a picture"; }
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return shown(push); }));
  EXPECT_EQ(hits, 1);
  // The damaged file had 13 bytes, so a size above 1000 means the download has replaced it.
  EXPECT_GT(fs::file_size(path), 1000u);
}

TEST_F(PushItemTest, AFailedDownloadIsLoggedAndLeavesTheItemHidden) {
  testsupport::LogCapture log;
  offer({item("gone", "icon", "missing.png")});
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return log.has("download error  =>   HTTP 404"); }));
  // The extra frames give a late step the chance to show the item or report it by mistake.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(push->bindObj->localScale, (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(push->isLoaded);
  EXPECT_FALSE(fs::exists(PushItem::CachePath(push->xyxItem->icon, PushItem::XYXFileType::Image)));
  EXPECT_EQ(reports(false, "gone"), 0);
}

TEST_F(PushItemTest, AVideoIsSavedToTheVideoCacheAndPlaysIntoTheItem) {
  testsupport::LogCapture log;
  offer({item("slide", "video", "clip_0.mp4")});
  PushItem* push = place("Prefabs/Xyx/PushVideo");
  auto* player = push->mediaPlayer->getComponent<engine::media::VideoPlayer>();
  ASSERT_TRUE(runUntil([&] { return log.has("OnMediaPlayerEvent Started"); }));
  EXPECT_TRUE(shown(push));
  EXPECT_FALSE(push->iconRawImage->activeSelf());
  ASSERT_TRUE(player->texture());
  EXPECT_EQ(player->texture()->width(), 320);
  // The image draws the player's own texture object, so decoded frames appear in the item without
  // a copy.
  EXPECT_EQ(push->mediaPlayer->getComponent<engine::ui::Image>()->sprite->texture, player->texture());
  EXPECT_TRUE(player->IsPlaying());
  const std::string path = PushItem::CachePath(push->xyxItem->video, PushItem::XYXFileType::Video);
  // The clip is played from its cache file, not from the address.
  EXPECT_EQ(player->file(), path);
  EXPECT_EQ(fs::file_size(path), fs::file_size(*sandbox::promoMediaFolder() + "/clip_0.mp4"));
  EXPECT_EQ(reports(false, "slide"), 1);

  push->node()->setActive(false);  // hidden: the clip pauses
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(log.has("SetVisible : False"));
}

TEST_F(PushItemTest, AVideoItemIsReplacedAfterFifteenBeatsAndAnImageItemStays) {
  // Two of each kind, so that a replacement has another item to change to.
  offer({item("star", "icon", "icon_0.png"), item("heart", "icon", "icon_1.png"),
         item("slide", "video", "clip_0.mp4"), item("garden", "video", "clip_1.mp4")});
  PushItem* icon = place("Prefabs/Xyx/PushIcon");
  PushItem* video = place("Prefabs/Xyx/PushVideo");
  ASSERT_TRUE(runUntil([&] { return icon->xyxItem && video->xyxItem; }));
  const std::string firstIcon = icon->xyxItem->id, firstVideo = video->xyxItem->id;
  // Both timers restart here to make the beats countable: 14.5 s gives 14 beats and keeps the
  // clip, one more second gives the fifteenth and brings the next, with the count back at 0.
  video->cLoopTime = 0;
  video->unscaledTime = 0;
  advance(14.5);
  EXPECT_EQ(video->xyxItem->id, firstVideo);
  advance(1.0);
  EXPECT_NE(video->xyxItem->id, firstVideo);
  EXPECT_EQ(video->cLoopTime, 0);
  advance(20);
  EXPECT_EQ(icon->xyxItem->id, firstIcon);
}

TEST_F(PushItemTest, AClickReportsTheItemAndShowsTheNextOne) {
  offer({item("star", "icon", "icon_0.png"), item("heart", "icon", "icon_1.png")});
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return shown(push); }));
  EXPECT_EQ(push->xyxItem->id, "star");
  // Recording starts after the item is shown, so the click's sound is the one clip in it.
  testsupport::EffectsPlayed effects;
  push->bindObj->getComponent<engine::ui::Button>()->click();
  EXPECT_EQ(effects.clips(), std::vector<std::string>{"Music/click"}) << "the tap is heard";
  // These hold right after click returns, with no frame between: the report, the move to the next
  // item and the hiding happen in the call itself.
  EXPECT_EQ(reports(true, "star"), 1);
  EXPECT_EQ(push->xyxItem->id, "heart");
  EXPECT_EQ(push->bindObj->localScale, (engine::Vec3{0, 0, 0})) << "hidden until its picture is in";
  ASSERT_TRUE(runUntil([&] { return shown(push); }));
}

TEST_F(PushItemTest, DestroyingTheItemFreesItsPositionButQuittingTheGameDoesNot) {
  offer({item("star", "icon", "icon_0.png"), item("heart", "icon", "icon_1.png")});
  PushItem* first = place("Prefabs/Xyx/PushIcon");
  PushItem* second = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return first->dataIndex >= 0 && second->dataIndex >= 0; }));
  auto& list = XyxManager::Instance()->pushDistributeDt["adlist"];
  // Two items for two positions leave none free.
  EXPECT_TRUE(list.enablePushList.empty());
  int held = first->dataIndex;
  engine::Node::destroy(first->node());
  frame();
  // The destroyed item's index is back in the free list for another item to take.
  EXPECT_EQ(list.enablePushList, std::vector<int>{held});

  // After the quit notice a destroyed item gives nothing back, so the list still holds just the
  // first index.
  second->onApplicationQuit();
  engine::Node::destroy(second->node());
  frame();
  EXPECT_EQ(list.enablePushList, std::vector<int>{held});
}

TEST(PushItemCache, TheCacheKeyLeavesOutOnlyTheRunsPortOfALoopbackHost) {
  struct Case {
    const char* url;
    const char* key;
  };
  const Case cases[] = {
      {"http://127.0.0.1:41234/xyx/icon_0.png", "http://127.0.0.1/xyx/icon_0.png"},
      {"http://127.0.0.1:80/xyx/icon_0.png", "http://127.0.0.1/xyx/icon_0.png"},
      {"http://localhost:9/xyx/a.mp4?v=2", "http://localhost/xyx/a.mp4?v=2"},
      {"http://LocalHost:9", "http://LocalHost"},
      {"http://[::1]:5000/a.png", "http://[::1]/a.png"},
      {"http://user@127.0.0.2:5000/a.png", "http://user@127.0.0.2/a.png"},
      // Another host's port may name other media: kept.
      {"https://cdn.example.com:8443/a.png", "https://cdn.example.com:8443/a.png"},
      {"http://127.0.0.1.example.com:81/a.png", "http://127.0.0.1.example.com:81/a.png"},
      {"http://10.0.0.1:81/a.png", "http://10.0.0.1:81/a.png"},
      {"http://127.0.0.1/a.png", "http://127.0.0.1/a.png"},
      {"http://[::1]/a.png", "http://[::1]/a.png"},
      {"not an address", "not an address"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PromoCache::Key(c.url), c.key) << c.url;
  EXPECT_EQ(PushItem::CachePath("http://127.0.0.1:41234/xyx/icon_0.png", PushItem::XYXFileType::Image),
            PushItem::CachePath("http://127.0.0.1:5555/xyx/icon_0.png", PushItem::XYXFileType::Image));
}

TEST_F(PushItemTest, TheSameMediaServedOnAnotherPortInTheNextRunIsFoundInTheCache) {
  offer({item("star", "icon", "icon_0.png")});
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return shown(push); }));
  EXPECT_EQ(hits, 1);
  const std::string path = PushItem::CachePath(push->xyxItem->icon, PushItem::XYXFileType::Image);
  ASSERT_TRUE(fs::exists(path));

  // The next run of the game serves its media on a port of its own.
  restartRun();
  sandbox::LoopbackHttp next;
  std::atomic<int> nextHits{0};
  next.server().set_logger([&](const httplib::Request&, const httplib::Response&) { ++nextHits; });
  sandbox::addPromoMedia(next, *sandbox::promoMediaFolder());
  ASSERT_TRUE(next.start());
  // The old server is still running, so the two ports must differ; with equal ports the test would
  // prove nothing about the key.
  ASSERT_NE(next.port(), media.port());
  // The earlier canvas belonged to the run that has ended, so place needs a new one.
  canvas = engine::Node::create("Canvas");
  canvas->addComponent<engine::ui::Canvas>();
  offer({itemOn(next, "star", "icon", "icon_0.png")});
  push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return shown(push); }));
  EXPECT_EQ(PushItem::CachePath(push->xyxItem->icon, PushItem::XYXFileType::Image), path);
  EXPECT_EQ(nextHits, 0) << "shown from the cache";
  EXPECT_EQ(cached(false).size(), 1u);
  // Stopped by hand because nextHits is declared after the server and so is destroyed before it,
  // and the logger refers to it.
  next.stop();
}

TEST_F(PushItemTest, TheCacheIsBoundedAndTheFilesUsedLongestAgoGoFirst) {
  using namespace std::chrono_literals;
  const auto now = fs::file_time_type::clock::now();
  auto put = [&](bool video, const std::string& name, fs::file_time_type::duration age) {
    fs::create_directories(PromoCache::Folder(video));
    // The folder is joined without a slash, so Folder must end in one.
    const std::string path = PromoCache::Folder(video) + name;
    { std::ofstream(path, std::ios::binary) << std::string(300, 'm'); }
    // The inner block has closed the stream, so no later write can change the time set here.
    fs::last_write_time(path, now - age);
    return path;
  };
  put(false, "1.png", 40min);
  put(true, "2.mp4", 30min);
  const std::string three = put(false, "3.png", 20min);
  const std::string fresh = put(true, "4.mp4", 0min);
  put(true, "5.mp4.99-1.part", 20min);  // left by a killed run
  put(true, "5.mp4.99-2.part", 0min);   // a download in flight: not counted, not removed

  // The bound covers both folders together. Four files of 300 bytes make 1200, so 1.png, the
  // oldest, goes to reach 900. The part file of 20 minutes ago goes as well, while the new one
  // stays uncounted.
  PromoCache::Trim(900, fresh);
  EXPECT_EQ(cached(false), std::vector<std::string>{"3.png"});
  EXPECT_EQ(cached(true), (std::vector<std::string>{"2.mp4", "4.mp4", "5.mp4.99-2.part"}));

  PromoCache::Touch(three);  // shown again: now the newest
  // 900 bytes are left, so one more file has to go: 2.mp4 is now the oldest, and 3.png stays.
  PromoCache::Trim(600, fresh);
  EXPECT_EQ(cached(false), std::vector<std::string>{"3.png"});
  EXPECT_EQ(cached(true), (std::vector<std::string>{"4.mp4", "5.mp4.99-2.part"}));

  PromoCache::Trim(0, fresh);  // the file just fetched always stays
  EXPECT_TRUE(cached(false).empty());
  EXPECT_EQ(cached(true), (std::vector<std::string>{"4.mp4", "5.mp4.99-2.part"}));
}

TEST_F(PushItemTest, AClipFarPastFourMegabytesIsStreamedToItsCacheFileAndPlaysUnlessPastTheSetCap) {
  // The sample clip with five megabytes of padding in a "free" box, which
  // players skip.
  testsupport::ScratchDir folder;
  std::string clip = engine::files::readRegular(*sandbox::promoMediaFolder() + "/clip_0.mp4").value();
  const std::uint32_t pad = 5u << 20;
  // The box length includes its own header of 8 bytes, four for the length and four for "free":
  // 5242880 + 8 = 5242888, written with the highest byte first.
  const std::uint32_t box = pad + 8;
  for (int shift : {24, 16, 8, 0}) clip.push_back(char((box >> shift) & 0xff));
  clip += "free" + std::string(pad, '\0');
  ASSERT_TRUE(engine::files::writeWhole(folder.file("big.mp4"), clip));
  sandbox::LoopbackHttp big;
  sandbox::addPromoMedia(big, folder.path().string());
  ASSERT_TRUE(big.start());

  testsupport::LogCapture log;
  const engine::Config* configured = engine::Config::current();
  engine::Config small = engine::Config::parse(R"({"promo": {"mediaCapMB": 1}})", "config.json");
  engine::Config::setCurrent(&small);
  offer({itemOn(big, "big", "video", "big.mp4")});
  PushItem* push = place("Prefabs/Xyx/PushVideo");
  // The result is kept and asserted after the earlier configuration is restored, because a failing
  // ASSERT leaves the function at once, and the current pointer would then still aim at the local
  // one.
  const bool refused = runUntil([&] { return log.has("download error  =>   response body larger than 1048576 bytes"); });
  engine::Config::setCurrent(configured);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(push->isLoaded);
  EXPECT_TRUE(cached(true).empty()) << "nothing partial is left";

  push->OnClick(false);  // the same item again, with the default cap
  ASSERT_TRUE(runUntil([&] { return log.has("OnMediaPlayerEvent Started"); }));
  EXPECT_TRUE(shown(push));
  const std::string path = PushItem::CachePath(push->xyxItem->video, PushItem::XYXFileType::Video);
  EXPECT_EQ(fs::file_size(path), clip.size());
  // The single name shows that no part file is left beside the finished clip.
  EXPECT_EQ(cached(true), std::vector<std::string>{fs::path(path).filename().string()});
  big.stop();
}

TEST_F(PushItemTest, TheDownloadCapAndTheCacheBoundComeFromTheConfigurationWithinTheirRanges) {
  struct Case {
    const char* json;
    std::size_t capMB;
    std::uintmax_t cacheMB;
    const char* refused;  // the key the log names
  };
  // A value outside the range, or of the wrong kind such as "big" or 2.5, is replaced by the
  // default, not moved to the nearest limit: a cacheMB of 1e9 gives 256, not 65536.
  const Case cases[] = {
      {R"({})", 64, 256, nullptr},
      {R"({"promo": {"mediaCapMB": 20, "cacheMB": 100}})", 20, 100, nullptr},
      {R"({"promo": {"mediaCapMB": 0}})", 64, 256, "promo.mediaCapMB must be 1 to 1024 (MB); using 64"},
      {R"({"promo": {"cacheMB": -5}})", 64, 256, "promo.cacheMB must be 1 to 65536 (MB); using 256"},
      {R"({"promo": {"mediaCapMB": 1e300}})", 64, 256, "promo.mediaCapMB"},
      {R"({"promo": {"cacheMB": 1e9}})", 64, 256, "promo.cacheMB must be 1 to 65536 (MB); using 256"},
      {R"({"promo": {"mediaCapMB": "big", "cacheMB": 2.5}})", 64, 256, "promo.cacheMB"},
  };
  const engine::Config* was = engine::Config::current();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    testsupport::LogCapture log;
    engine::Config config = engine::Config::parse(c.json, "config.json");
    engine::Config::setCurrent(&config);
    // The limits are in bytes: 64 << 20 is 67108864.
    EXPECT_EQ(PromoCache::DownloadCap(), c.capMB << 20);
    EXPECT_EQ(PromoCache::SizeBound(), c.cacheMB << 20);
    if (c.refused) {
      EXPECT_TRUE(log.has(c.refused, engine::log::Level::Warning));
    } else {
      EXPECT_FALSE(log.has("promo.", engine::log::Level::Warning));
    }
  }
  // The configurations in the loop are local, so the earlier one must be current again before
  // later code reads it.
  engine::Config::setCurrent(was);
}
