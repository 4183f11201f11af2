// The signed requests as the red-packet server sees them: member order,
// signature pieces and their order, endpoint addresses.
#include "game/cash/HongbaoRequest.h"

#include <gtest/gtest.h>

#include "engine/codec/Md5.h"
#include "game/cash/HongbaoSender.h"
#include "game/cash/HongbaoServer.h"
#include "sandbox/desktop/DesktopSdkConfig.h"
#include "support/GameHarness.h"

namespace {

// Sets a known server and key over the desktop SDK's identity, so that the tests can build each
// expected signature and JSON text by hand and compare them whole.
class HongbaoRequestTest : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    // Release host, test host, request key, response key. The hosts carry no scheme or port, which
    // leaves both for the address code to add.
    HongbaoServer::Use({"hb.example.com", "10.1.2.3", key, "resKey7"});
  }
  // The device identity of the desktop SDK, in signature order.
  std::string identity() const { return device.lsn + device.appid + device.prjid + device.imei; }
  // Leaves the JSON object open: each test appends its own members, the sign and the closing
  // brace. The members run pid, lsn, appid, imei, while the signature takes lsn, appid, prjid,
  // imei; the two orders must not be mixed up.
  std::string common() const {
    return R"({"pid":")" + device.prjid + R"(","lsn":")" + device.lsn + R"(","appid":")" + device.appid +
           R"(","imei":")" + device.imei + R"(")";
  }

  const std::string key = "k8Secret";
  sandbox::DesktopSdkConfig device;
};

TEST_F(HongbaoRequestTest, RequestsCarryTheDeviceIdentityFromTheSdk) {
  // Nothing is assigned here: constructing a request is enough to fill in the identity, which
  // needs the SDK that the harness has set up.
  AmountRequest r;
  EXPECT_EQ(r.pid, device.prjid);
  EXPECT_EQ(r.lsn, device.lsn);
  EXPECT_EQ(r.appid, device.appid);
  EXPECT_EQ(r.imei, device.imei);
  TixianRequest w;
  EXPECT_EQ(w.package, device.packageName);
}

TEST_F(HongbaoRequestTest, BalanceReportSignsItsPiecesAfterTheIdentityAndTheKeyLast) {
  AmountRequest r;
  // Whole-number division: 12345 gives 123 and the remaining 45 is dropped.
  r.redBalance = 12345 / 100;
  r.CalcSign();
  // The pieces are joined without separators: 123 is the balance, 0 the untouched videoNums.
  EXPECT_EQ(r.sign, engine::codec::md5Hex(identity() + "123" + "0" + key));
  EXPECT_EQ(r.ToJson(), common() + R"(,"redBalance":123,"videoNums":0,"sign":")" + r.sign + R"("})");
}

TEST_F(HongbaoRequestTest, ConfigurationRequestSignsTrueInFifthPlaceAndSendsABoolean) {
  TixianConfigRequest r;
  r.isNewUser = true;
  r.CalcSign();
  EXPECT_EQ(r.sign, engine::codec::md5Hex(identity() + "true" + key));
  EXPECT_EQ(r.ToJson(), common() + R"(,"isNewUser":true,"sign":")" + r.sign + R"("})");
  // A signature does not follow later changes to the fields; CalcSign has to run again once they
  // are final.
  r.isNewUser = false;
  r.CalcSign();
  EXPECT_EQ(r.sign, engine::codec::md5Hex(identity() + "false" + key));
}

TEST_F(HongbaoRequestTest, WithdrawalSignsEmptyOpenidAndTokenAsEmptyPiecesAndLeavesTypeAndPackageOut) {
  TixianRequest r;
  r.CalcSign();
  // Empty pieces add nothing to the joined text, so only the default amount 0 stands between the
  // identity and the key.
  EXPECT_EQ(r.sign, engine::codec::md5Hex(identity() + "" + "" + "0" + key));
  r.openid = "o1";
  r.accessToken = "t2";
  r.amount = "0.3";
  // Type and package get values of their own so that the digest below would differ if either were
  // signed. They still travel in the JSON.
  r.type = 7;
  r.package = "other.package";
  r.CalcSign();
  EXPECT_EQ(r.sign, engine::codec::md5Hex(identity() + "o1" + "t2" + "0.3" + key));
  EXPECT_EQ(r.ToJson(), common() + R"(,"amount":"0.3","openid":"o1","accessToken":"t2","type":7,)" +
                            R"("package":"other.package","sign":")" + r.sign + R"("})");
}

TEST_F(HongbaoRequestTest, EventReportSignsIdThenValue) {
  EventRequest r;
  r.eventId = EventRequest::EVT_WX_LOGIN;
  r.eventValue = EventRequest::EVT_VALUE_SUCCESS;
  r.CalcSign();
  EXPECT_EQ(r.sign, engine::codec::md5Hex(identity() + "wxLogin" + "success" + key));
  EXPECT_EQ(r.ToJson(), common() + R"(,"eventId":"wxLogin","eventValue":"success","sign":")" + r.sign + R"("})");
}

TEST_F(HongbaoRequestTest, EachKindPostsToItsPathOnTheReleaseOrTheTestServer) {
  struct Case {
    std::unique_ptr<HongbaoRequest> request;
    std::string path;
  };
  Case cases[4];
  cases[0] = {std::make_unique<AmountRequest>(), "/diamondtotalpoint/v4"};
  cases[1] = {std::make_unique<TixianRequest>(), "/redpackwithdraw/v4"};
  cases[2] = {std::make_unique<TixianConfigRequest>(), "/redpackDraw/v1"};
  cases[3] = {std::make_unique<EventRequest>(), "/eventpostpoint/v1"};
  for (auto& c : cases) {
    EXPECT_EQ(c.request->url(), "https://hb.example.com:6601" + c.path);
    // The address is worked out at each url() call, so the same request moves to the test server
    // as soon as the flag changes. The flag is static and has to be put back for whatever runs
    // next.
    HongbaoSender::isTest = true;
    EXPECT_EQ(c.request->url(), "http://10.1.2.3:6107" + c.path);
    HongbaoSender::isTest = false;
  }
}

// Needs no harness, since Address works from the server object and its arguments alone.
TEST(HongbaoServerAddress, ReleaseGoesOverTlsUnlessOnThisMachine) {
  // An empty optional means the address is refused. The loopback exception is for the whole host
  // name: 127.0.0.1.example.com merely begins like this machine and is refused. A host that brings
  // its own scheme and port keeps them, and a trailing slash is not doubled.
  struct Case {
    std::string host;
    bool test;
    std::optional<std::string> address;
  } cases[] = {
      {"hb.example.com", false, "https://hb.example.com:6601/p"},
      {"https://hb.example.com:7000/", false, "https://hb.example.com:7000/p"},
      {"http://hb.example.com:6601", false, std::nullopt},  // balances in the clear
      {"http://127.0.0.1:41234", false, "http://127.0.0.1:41234/p"},
      {"http://localhost:5", false, "http://localhost:5/p"},
      {"http://127.0.0.1.example.com", false, std::nullopt},
      {"ftp://hb.example.com", false, std::nullopt},
      {"", false, std::nullopt},
      {"10.0.0.5", true, "http://10.0.0.5:6107/p"},
      {"", true, std::nullopt},
  };
  for (const auto& c : cases) {
    // Only the host under test is filled in, so an address built from the other one would show up
    // as a mismatch.
    HongbaoServer s;
    (c.test ? s.testHost : s.releaseHost) = c.host;
    std::string why;
    EXPECT_EQ(s.Address(c.test, "/p", &why), c.address) << c.host;
    if (!c.address) {
      // The reason has to name the setting at fault, for whoever configures the game.
      EXPECT_NE(why.find(c.test ? "redpacket.testHost" : "redpacket.releaseHost"), std::string::npos);
    }
  }
}

}  // namespace
