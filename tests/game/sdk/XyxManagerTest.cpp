/*
 * Drives XyxManager's two lists, "adlist" and "videolist": reStart sorts items into them,
 * GetEnablePushIndex takes a free position and PushToEnablePushData gives one back. Further tests
 * cover where the data comes from, either already held by the SDK or requested and answered as
 * engine time advances, and then the info callback and the JSON records. SDK data is set before a
 * test's first manager() call, because that call loads or requests it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/sdk/xyx/XyxManager.h"
#include "LogLines.h"
#include "SdkFixture.h"

using namespace Zt;

namespace {

NativeListItem item(std::string id, std::string renderType) {
  NativeListItem it;
  it.id = std::move(id);
  it.renderType = std::move(renderType);
  // The two addresses differ only in their extension, which lets a test tell which one GetItemUrl
  // chose.
  it.icon = "http://127.0.0.1:1/" + it.id + ".png";
  it.video = "http://127.0.0.1:1/" + it.id + ".mp4";
  return it;
}

// Builds the SDK's answer with Root's own writer; fields other than the item list keep their
// defaults.
std::string rootJson(const std::vector<NativeListItem>& items) {
  Root r;
  r.data.nativeList = items;
  return r.ToJson();
}

class XyxManagerTest : public SdkFixture {
 protected:
  XyxManager& manager() { return *XyxManager::Instance(); }
};

// Each successful call takes a position off the free list, so the order of results matters. A -1
// from an empty list is recorded as well.
std::vector<int> picks(XyxManager& m, const std::string& key, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(m.GetEnablePushIndex(key));
  return out;
}

}  // namespace

TEST_F(XyxManagerTest, ThreeIconItemsArePickedInArrivalOrderThenNoneIsLeft) {
  manager().reStart({item("a", "icon"), item("b", "icon"), item("c", "icon")});
  EXPECT_EQ(picks(manager(), "adlist", 4), (std::vector<int>{0, 1, 2, -1}));
  EXPECT_EQ(manager().GetPushData(1, "adlist")->id, "b");
}

TEST_F(XyxManagerTest, AfterTheOrderedPicksAReleasedPositionIsPickedAtRandomButNeverTheLastFreed) {
  manager().reStart({item("a", "icon"), item("b", "icon"), item("c", "icon"), item("d", "icon")});
  // Uses up the picks in arrival order, so the later ones draw on released positions.
  picks(manager(), "adlist", 4);
  manager().PushToEnablePushData(1, "adlist");
  EXPECT_EQ(manager().GetEnablePushIndex("adlist"), 1) << "the only free position";

  std::set<int> seen;
  for (int round = 0; round < 60; ++round) {
    // The order of release matters: 3 goes back last, so it is the entry held back. Position 2
    // stays on show throughout.
    for (int i : {0, 1, 3}) manager().PushToEnablePushData(i, "adlist");  // free: 0, 1, 3
    int picked = manager().GetEnablePushIndex("adlist");
    seen.insert(picked);
    EXPECT_NE(picked, 3) << "the last entry of the free list waits";
    // Whichever of 0 and 1 was picked is skipped, so one call here and one after the loop empty
    // the free list. Without both, the next round would release positions that are already free.
    for (int i : {0, 1}) {  // take the rest back on show
      if (i != picked) manager().GetEnablePushIndex("adlist");
    }
    manager().GetEnablePushIndex("adlist");
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(XyxManagerTest, IconInAnyCaseGoesToTheIconListAndEverythingElseToTheVideoList) {
  // Positions count within each list, not over the input: "i2" arrives fourth but is position 1 of
  // "adlist". An empty renderType counts as video.
  manager().reStart({item("v1", "video"), item("i1", "ICON"), item("v2", ""), item("i2", "Icon")});
  EXPECT_TRUE(manager().IsHaveIconPushItem());
  EXPECT_TRUE(manager().IsHaveHotPushItem());
  EXPECT_EQ(manager().pushDistributeDt["adlist"].xyxItems.size(), 2u);
  EXPECT_EQ(manager().GetPushData(1, "adlist")->id, "i2");
  EXPECT_EQ(manager().GetPushData(1, "videolist")->id, "v2");
  EXPECT_EQ(XyxManager::GetItemUrl(*manager().GetPushData(0, "adlist")), "http://127.0.0.1:1/i1.png");
  EXPECT_EQ(XyxManager::GetItemUrl(*manager().GetPushData(0, "videolist")), "http://127.0.0.1:1/v1.mp4");

  manager().reStart({item("v", "video")});
  EXPECT_FALSE(manager().IsHaveIconPushItem()) << "a list without items is not registered";
  // A key with no list gives the same -1 as a list with nothing free.
  EXPECT_EQ(manager().GetEnablePushIndex("adlist"), -1);
  EXPECT_FALSE(manager().IsHavePushItemByKey("other"));
}

TEST_F(XyxManagerTest, PositionsThatAreNotOnShowChangeNothing) {
  manager().reStart({item("a", "icon"), item("b", "icon")});
  EXPECT_EQ(manager().GetPushData(5, "adlist"), nullptr);
  EXPECT_EQ(manager().GetPushData(0, "nolist"), nullptr);
  manager().PushToEnablePushData(0, "adlist");  // free already
  manager().PushToEnablePushData(7, "adlist");  // held from an earlier, longer list
  // A second 0 or a stray 7 here could later be handed out as a pick.
  EXPECT_EQ(manager().pushDistributeDt["adlist"].enablePushList, (std::vector<int>{0, 1}));
}

TEST_F(XyxManagerTest, DataTheSdkAlreadyHoldsIsLoadedWhenTheManagerIsMade) {
  config.xyxReadyAtStart = true;
  // The replacement SDK has to be in place, with its data, before manager() is first called below.
  sdk = std::make_shared<sandbox::DesktopSdk>(config);
  SdkMessages::SetNativeSide(sdk);
  sdk->setXyxConfig(rootJson({item("a", "icon"), item("v", "video")}));
  EXPECT_EQ(manager().pushList.size(), 2u);
  EXPECT_TRUE(manager().IsHaveIconPushItem());
  // Data found at creation leaves the flag off; in the next test an answer to a request turns it
  // on.
  EXPECT_FALSE(manager().getIsActive());
  for (auto& c : sdk->calls()) EXPECT_NE(c.method, "requestXyxConfig");
}

TEST_F(XyxManagerTest, WithoutDataTheManagerAsksAndTheAnswerRestartsTheListsAndMarksThemFresh) {
  LogLines log;
  sdk->setXyxConfig(rootJson({item("a", "icon"), item("b", "icon")}));
  // This first call sends the request, but the list stays empty until the engine advances and the
  // answer arrives.
  EXPECT_TRUE(manager().pushList.empty());
  ASSERT_EQ(sdk->calls().back().method, "requestXyxConfig");
  EXPECT_EQ(sdk->calls().back().args, (engine::native::Args{std::string("minivideo")}));
  engine::Engine::advance(0.5);
  EXPECT_EQ(manager().pushList.size(), 2u);
  EXPECT_TRUE(manager().getIsActive());
  EXPECT_TRUE(log.contains("XyxManager info = {"));
  EXPECT_EQ(manager().GetEnablePushIndex("adlist"), 0);
}

TEST_F(XyxManagerTest, AFalseAnswerFallsBackToTheSampleResource) {
  // No configuration was given to the SDK, so the request made here is answered with false.
  EXPECT_TRUE(manager().pushList.empty());
  engine::Engine::advance(0.5);
  EXPECT_TRUE(manager().getIsActive()) << "the sample resource \"test\" was read";
  EXPECT_FALSE(manager().IsHaveIconPushItem());
}

TEST_F(XyxManagerTest, TheInfoAnswerReachesOnlyAPendingCallback) {
  manager().getXyxInfoCallFun = nullptr;
  manager().GetPushInfoCallBack("true");  // nothing pending: ignored
  std::vector<bool> answers;
  manager().GetXyxtInfo([&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(manager().ReceiveMessage("GetPushInfoCallBack", "true"));
  // The callback stays set after its first answer, and the text must match exactly: "TRUE" is
  // delivered as false.
  manager().GetPushInfoCallBack("TRUE");
  EXPECT_FALSE(manager().ReceiveMessage("Other", "true"));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST(XyxRecords, ItemsAreReadByFieldNameAndMalformedEntriesAreSkipped) {
  // The bare string in nativeList is dropped, leaving one item, and the numeric title does not
  // spoil the rest of its record.
  auto r = Root::FromJson(R"({"code":0,"message":"ok","data":{"nativeList":[
      {"id":"7","renderType":"icon","icon":"u","open":{"type":"download","url":"x"},"title":3},
      "not an item"]}})");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->data.nativeList.size(), 1u);
  EXPECT_EQ(r->data.nativeList[0].id, "7");
  EXPECT_EQ(r->data.nativeList[0].open.url, "x");
  EXPECT_EQ(r->data.nativeList[0].title, "") << "a field of the wrong kind keeps its default";
  // Valid JSON is not enough: the top level must be an object.
  EXPECT_FALSE(Root::FromJson("[1,2]"));
  EXPECT_FALSE(Root::FromJson("nope"));
  auto back = Root::FromJson(r->ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->data.nativeList[0].open.type, "download");
}
