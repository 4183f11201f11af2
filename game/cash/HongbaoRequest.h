#pragma once
// Requests to the red-packet server. Each is the device's SDK identity plus
// a few fields of its kind, signed with an MD5 digest over chosen fields and
// the request-signing key, and sent as Base64 of its JSON (HongbaoSender).
//
// JSON members go pid, lsn, appid, imei, then the kind's own fields; the
// signature pieces go lsn, appid, pid, imei, then the kind's pieces, then
// the key. The two orders differ on purpose: the server expects both so.
#include <string>

class AmountResponse;
class TixianResponse;
class TixianConfigResponse;
class EventResponse;

class HongbaoRequest {
 public:
  // Read from the SDK when the request is made.
  std::string pid;
  std::string lsn;
  std::string appid;
  std::string imei;

  virtual ~HongbaoRequest() = default;

  // The request-signing key of the configured server (8 characters).
  static std::string md5Key();

  // The endpoint address on the server HongbaoSender::isTest chooses; empty
  // when that server is not configured (the reason is logged on sending).
  std::string url() const;
  // Fills the kind's sign field.
  virtual void CalcSign() = 0;
  // The record as compact JSON, members in declaration order.
  virtual std::string ToJson() const = 0;
  virtual const char* EndpointPath() const = 0;

 protected:
  HongbaoRequest();
  HongbaoRequest(const HongbaoRequest&) = default;
  HongbaoRequest& operator=(const HongbaoRequest&) = default;
  // EncodeMD5 of lsn, appid, pid, imei, then `own`, then the key.
  std::string SignOf(const std::string& own) const;
};

// The balance report.
class AmountRequest : public HongbaoRequest {
 public:
  using Response = AmountResponse;
  static constexpr const char* Path = "/diamondtotalpoint/v4";
  int redBalance = 0;  // hundredths of a yuan
  int videoNums = 0;
  std::string sign;

  void CalcSign() override;
  std::string ToJson() const override;
  const char* EndpointPath() const override { return Path; }
};

// A withdrawal to WeChat. `type` and `package` are sent but not signed.
class TixianRequest : public HongbaoRequest {
 public:
  using Response = TixianResponse;
  static constexpr const char* Path = "/redpackwithdraw/v4";
  std::string amount = "0";
  std::string openid;
  std::string accessToken;
  int type = 0;
  std::string package;  // the app's package name, from the SDK
  std::string sign;

  TixianRequest();
  void CalcSign() override;
  std::string ToJson() const override;
  const char* EndpointPath() const override { return Path; }
};

// The withdrawal configuration.
class TixianConfigRequest : public HongbaoRequest {
 public:
  using Response = TixianConfigResponse;
  static constexpr const char* Path = "/redpackDraw/v1";
  bool isNewUser = false;
  std::string sign;

  void CalcSign() override;
  std::string ToJson() const override;
  const char* EndpointPath() const override { return Path; }
};

// An event report.
class EventRequest : public HongbaoRequest {
 public:
  using Response = EventResponse;
  static constexpr const char* Path = "/eventpostpoint/v1";

  static constexpr const char* EVT_REACH_GOAL = "reachGoal";
  static constexpr const char* EVT_WX_LOGIN = "wxLogin";
  static constexpr const char* EVT_GET_CASH_SWITCH = "cashUseValue";
  static constexpr const char* EVT_OPEN_TIXIAN_UI = "withdrawUseValue";
  static constexpr const char* EVT_GET_TIXIAN_SWITCH = "withdrawRetValue";
  static constexpr const char* EVT_VALUE_SUCCESS = "success";
  static constexpr const char* EVT_VALUE_FAIL = "fail";
  static constexpr const char* EVT_VALUE_OPEN = "1";
  static constexpr const char* EVT_VALUE_CLOSE = "0";
  static constexpr const char* EVT_VALUE_TIMEOUT_ERROR = "2";

  std::string eventId;
  std::string eventValue;
  std::string sign;

  void CalcSign() override;
  std::string ToJson() const override;
  const char* EndpointPath() const override { return Path; }
};
