// The sandbox's red-packet server as a peer: what it refuses, and its keys.
#include "sandbox/redpacket/RedPacketServer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/codec/Base64.h"
#include "engine/net/Http.h"
#include "sandbox/redpacket/RedPacketKeys.h"
#include "sandbox/services/LoopbackHttp.h"
#include "support/ScratchDir.h"

namespace {

TEST(RedPacketServer, RefusesBodiesThatAreNotBase64JsonObjectsAndUnsignedRequests) {
  sandbox::LoopbackHttp http;
  sandbox::RedPacketServer server(http, sandbox::RedPacketKeys::Generate());
  ASSERT_TRUE(http.start());
  struct Case {
    std::string body;
    long status;
    std::string reply;
  } cases[] = {
      {"not base64!", 400, "bad request"},
      {engine::codec::base64Encode("not json"), 400, "bad request"},
      {engine::codec::base64Encode("[1,2]"), 400, "bad request"},
      {"", 400, "bad request"},
      {engine::codec::base64Encode(R"({"imei":"1","redBalance":5,"sign":"0123"})"), 200, "sign error"},
  };
  // The rows fail in different ways: characters outside base64, decoded text that is not JSON,
  // JSON that is an array, and nothing at all. The last is a well-formed object with a bad
  // signature, so it gets status 200 with the error in the body, not a 400.
  for (const auto& c : cases) {
    auto r = engine::Http::postBlocking(http.url("/diamondtotalpoint/v4"), c.body, "application/json", 5);
    EXPECT_EQ(r.status, c.status) << c.body;
    EXPECT_NE(r.body.find(c.reply), std::string::npos) << r.body;
  }
  EXPECT_FALSE(server.balanceOf("1")) << "nothing unsigned is kept";
  // Refused requests count too: five rows, five requests.
  EXPECT_EQ(server.requestCount("/diamondtotalpoint/v4"), 5);
}

TEST(RedPacketKeys, FreshKeysOfTheProtocolsLengthsKeptInAnOwnerOnlyFile) {
  auto a = sandbox::RedPacketKeys::Generate();
  auto b = sandbox::RedPacketKeys::Generate();
  EXPECT_EQ(a.requestKey.size(), 8u);
  EXPECT_EQ(a.responseKey.size(), 7u);
  EXPECT_EQ(a.locationKey.size(), 32u);
  // Two calls must give different keys, so a constant would fail here.
  EXPECT_NE(a.locationKey, b.locationKey);

  testsupport::ScratchDir dir;
  auto file = dir.path() / "keys.json";
  ASSERT_TRUE(a.WriteFile(file));
  auto perms = std::filesystem::status(file).permissions();
  // Masks out the owner's bits and requires the group and other bits to be clear: mode 0600 leaves
  // none, while 0640 leaves the group's read bit and fails.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  auto back = sandbox::RedPacketKeys::ReadFile(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->requestKey, a.requestKey);
  EXPECT_EQ(back->responseKey, a.responseKey);
  EXPECT_EQ(back->locationKey, a.locationKey);
  // A file that is not there gives an empty result, not fresh keys.
  EXPECT_FALSE(sandbox::RedPacketKeys::ReadFile(dir.path() / "missing.json"));
}

}  // namespace
