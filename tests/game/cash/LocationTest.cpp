// The IP-location lookup against the sandbox's service over loopback.
#include "game/cash/Location.h"

#include <gtest/gtest.h>

#include "game/core/UtilsWebLog.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/RedPacketSandbox.h"

namespace {

using Level = engine::log::Level;

// Each test gets its own loopback service, created after the harness is up and released before the
// harness goes down, so the service lives strictly inside the harness's lifetime.
class LocationTest : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    sandbox_ = std::make_unique<testsupport::InProcessRedPacket>();
  }
  void TearDown() override {
    sandbox_.reset();
    GameHarness::TearDown();
  }
  const std::string& ak() { return sandbox_->keys.locationKey; }
  std::unique_ptr<testsupport::InProcessRedPacket> sandbox_;
  testsupport::LogCapture log;
};

// Follows one lookup from the composed URL through to the parsed record. The answer arrives while
// frames run, so the test pumps frames until the optional is filled and only then dereferences it.
TEST_F(LocationTest, ALookupAsksWithTheKeyAndBd09llAndKeepsTheAnswer) {
  EXPECT_EQ(ak().size(), 32u);
  EXPECT_EQ(Location::LookupUrl(), sandbox_->origin() + "/location/ip?ak=" + ak() + "&coor=bd09ll");
  // Empty beforehand, so the wait below can end only through this lookup's answer.
  EXPECT_FALSE(Location::info);
  Location::GetLocationInfo();
  ASSERT_TRUE(testsupport::frameUntil([&] { return Location::info.has_value(); }));
  const auto& got = *Location::info;
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.address, "CN|广东|深圳|None|CHINANET|0|0");
  EXPECT_EQ(got.content.address, "广东省深圳市");
  EXPECT_EQ(got.content.address_detail.city, "深圳市");
  EXPECT_EQ(got.content.address_detail.city_code, 340);
  EXPECT_EQ(got.content.address_detail.province, "广东省");
  // Longitude and latitude: the service was asked for bd09ll.
  EXPECT_EQ(got.content.point.x, "114.02597366");
  EXPECT_EQ(got.content.point.y, "22.54605355");
  EXPECT_TRUE(log.has("GetLocationInfo response: {"));
  // Covers the raw response line as well as the request lines: the key must be absent from every
  // captured line.
  for (const auto& l : log.lines()) EXPECT_EQ(l.text.find(ak()), std::string::npos) << l.text;
}

// Feeds reply texts straight to the handler, with no request made, so each outcome depends on the
// text alone.
TEST_F(LocationTest, RepliesAreTakenAsTheyComeWithMissingMembersLeftEmpty) {
  Location::onGetText(R"({"status":101,"message":"AK参数不存在"})");
  ASSERT_TRUE(Location::info);
  EXPECT_EQ(Location::info->status, 101);
  EXPECT_EQ(Location::info->address, "");
  EXPECT_EQ(Location::info->content.address_detail.city_code, 0);
  EXPECT_EQ(Location::info->content.point.x, "");

  // This reply has no status, so reading 0 instead of the earlier 101 shows that the record is
  // replaced whole and not merged. Its city_code is the string "131" where a number is read, hence
  // 0.
  Location::onGetText(R"({"address":"CN|北京","content":{"address_detail":{"city":"北京市","city_code":"131"}}})");
  EXPECT_EQ(Location::info->status, 0) << "a later answer replaces the earlier one";
  EXPECT_EQ(Location::info->address, "CN|北京");
  EXPECT_EQ(Location::info->content.address_detail.city, "北京市");
  EXPECT_EQ(Location::info->content.address_detail.city_code, 0) << "a member of another kind stays empty";

  // Not JSON, valid JSON that is no object, and nothing at all. The log is cleared each round so
  // that the error line must come from the current text.
  for (const char* broken : {"<html>busy</html>", "[1,2]", ""}) {
    log.clear();
    Location::onGetText(broken);
    EXPECT_EQ(Location::info->address, "CN|北京") << broken;
    EXPECT_TRUE(log.has("GetLocationInfo response: "));
    EXPECT_TRUE(log.has("GetLocationInfo: the reply is not a JSON object", Level::Error)) << broken;
  }
}

TEST_F(LocationTest, AFailedLookupKeepsTheLastAnswerAndNeverLogsTheKey) {
  Location::onGetText(R"({"address":"kept","status":0})");
  // The same key on a port where nothing listens.
  sandbox::LoopbackHttp probe;
  // Starting the probe yields a port and its URL; stopping it before the lookup leaves that
  // address without a listener.
  probe.start();
  std::string dead = probe.url("");
  probe.stop();
  Location::UseService(dead, ak());
  Location::GetLocationInfo();
  ASSERT_TRUE(testsupport::frameUntil([&] { return log.has("get datetime failed from url : "); }));
  // The extra frames give a late overwrite of the kept answer time to show.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(Location::info->address, "kept");
  EXPECT_TRUE(log.has("/location/ip?ak=***&coor=bd09ll"));
  for (const auto& l : log.lines()) EXPECT_EQ(l.text.find(ak()), std::string::npos) << l.text;
}

TEST_F(LocationTest, WithoutAConfiguredServiceNothingIsAsked) {
  Location::UseConfiguredService();
  Location::GetLocationInfo();
  EXPECT_TRUE(log.has("the IP-location service is not configured (location.url, location.ak)", Level::Warning));
  EXPECT_EQ(engine::Http::pendingCount(), 0u);
}

// The name must be a whole query parameter: "back=1" and "oak=1" contain "ak=" yet stay, and so
// does "ak=1" in the path. The value ends at "&" or "#", and an empty value gets no stars.
TEST(UrlForLog, MasksOnlyTheAccessKey) {
  struct Case {
    const char* url;
    const char* logged;
  } cases[] = {
      {"http://h/location/ip?ak=abc&coor=bd09ll", "http://h/location/ip?ak=***&coor=bd09ll"},
      {"http://h/p?coor=bd09ll&ak=abc", "http://h/p?coor=bd09ll&ak=***"},
      {"http://h/p?ak=abc#top", "http://h/p?ak=***#top"},
      {"http://h/p?back=1&ak=", "http://h/p?back=1&ak="},
      {"http://h/p?oak=1", "http://h/p?oak=1"},
      {"http://h/ak=1", "http://h/ak=1"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlForLog(c.url), c.logged) << c.url;
}

}  // namespace
