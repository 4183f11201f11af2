#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

#include "engine/core/Paths.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/Http.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/sdk/xyx/PushItem.h"
#include "game/sdk/xyx/XyxManager.h"
#include "game/startup/GameComponents.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/PromoMedia.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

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
    media.server().set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits; });
    sandbox::addPromoMedia(media, *folder);
    ASSERT_TRUE(media.start());
    canvas = engine::Node::create("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
  }
  void TearDown() override {
    GameHarness::TearDown();
    media.stop();
  }

  NativeListItem item(std::string id, std::string renderType, std::string file) {
    NativeListItem it;
    it.id = std::move(id);
    it.renderType = renderType;
    (it.IsIcon() ? it.icon : it.video) = sandbox::promoMediaUrl(media, file);
    return it;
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
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::Http::pollWait(0.005);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frame();
    }
    return true;
  }
  bool shown(PushItem* p) { return p->bindObj->localScale == engine::Vec3{1, 1, 1} && p->isLoaded; }
  int reports(bool clicked, const std::string& id) {
    int n = 0;
    for (auto& c : sdk().calls())
      if (c.method == "xyxAdClickExposure" && c.args == engine::native::Args{clicked, id}) ++n;
    return n;
  }

  sandbox::LoopbackHttp media;
  std::atomic<int> hits{0};
  engine::Node* canvas = nullptr;
};

}  // namespace

TEST(PushItemCache, CacheFilesAreNamedByAStableHashOfTheAddress) {
  EXPECT_EQ(PushItem::UrlHash("http://127.0.0.1/xyx/icon_0.png"), 575544340);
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
  EXPECT_GT(fs::file_size(path), 1000u);
}

TEST_F(PushItemTest, AFailedDownloadIsLoggedAndLeavesTheItemHidden) {
  testsupport::LogCapture log;
  offer({item("gone", "icon", "missing.png")});
  PushItem* push = place("Prefabs/Xyx/PushIcon");
  ASSERT_TRUE(runUntil([&] { return log.has("download error  =>   HTTP 404"); }));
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
  EXPECT_EQ(push->mediaPlayer->getComponent<engine::ui::Image>()->sprite->texture, player->texture());
  EXPECT_TRUE(player->IsPlaying());
  const std::string path = PushItem::CachePath(push->xyxItem->video, PushItem::XYXFileType::Video);
  EXPECT_EQ(player->file(), path);
  EXPECT_EQ(fs::file_size(path), fs::file_size(*sandbox::promoMediaFolder() + "/clip_0.mp4"));
  EXPECT_EQ(reports(false, "slide"), 1);

  push->node()->setActive(false);  // hidden: the clip pauses
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(log.has("SetVisible : False"));
}

TEST_F(PushItemTest, AVideoItemIsReplacedAfterFifteenBeatsAndAnImageItemStays) {
  offer({item("star", "icon", "icon_0.png"), item("heart", "icon", "icon_1.png"),
         item("slide", "video", "clip_0.mp4"), item("garden", "video", "clip_1.mp4")});
  PushItem* icon = place("Prefabs/Xyx/PushIcon");
  PushItem* video = place("Prefabs/Xyx/PushVideo");
  ASSERT_TRUE(runUntil([&] { return icon->xyxItem && video->xyxItem; }));
  const std::string firstIcon = icon->xyxItem->id, firstVideo = video->xyxItem->id;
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
  push->bindObj->getComponent<engine::ui::Button>()->click();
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
  EXPECT_TRUE(list.enablePushList.empty());
  int held = first->dataIndex;
  engine::Node::destroy(first->node());
  frame();
  EXPECT_EQ(list.enablePushList, std::vector<int>{held});

  second->onApplicationQuit();
  engine::Node::destroy(second->node());
  frame();
  EXPECT_EQ(list.enablePushList, std::vector<int>{held});
}
