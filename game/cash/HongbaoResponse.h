#pragma once
// Replies of the red-packet server: plain JSON (not Base64) with an error
// number and, for the balance report and the withdrawal configuration, a
// signature made with the response-verification key.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "game/cash/HongbaoRequest.h"

// What every reply has, whatever its request kind.
class HongbaoReply {
 public:
  int error = 0;  // 0: success
  std::string errmsg;
  std::string msg;

  virtual ~HongbaoReply() = default;
  // The response-verification key of the configured server (7 characters).
  static std::string resMd5Key();
  // Fills the record from the reply text; throws std::runtime_error when the
  // text is not a JSON object. Members that are missing (or of another
  // kind) keep their initial values.
  void ReadText(const std::string& text);
  // isSignValid for the request this reply answers.
  virtual bool SignValidFor(const HongbaoRequest& request) const = 0;

 protected:
  // The kind's own members, from the parsed object.
  virtual void ReadOwn(const nlohmann::json& object) {}
};

// A reply to requests of kind Request.
template <class Request>
class HongbaoResponse : public HongbaoReply {
 public:
  // Whether the reply is genuine for the request it answers.
  virtual bool isSignValid(const Request& request) const = 0;
  bool SignValidFor(const HongbaoRequest& request) const final {
    return isSignValid(static_cast<const Request&>(request));
  }
};

struct TixianHistory {
  std::string date;
  std::string amount;
  std::string desc;
};

struct TixianConfigActivity {
  int type = 0;
  float amount = 0;
  int boundNum = 0;
  bool isComplete = false;
  std::string desc;
};

struct TixianConfigData {
  std::string timestamp;
  int loginDays = 0;
  std::string descriptionUrl;
  std::vector<TixianConfigActivity> withdrawActivity;
  std::vector<TixianHistory> withdrawHistory;
  std::string sign;
};

class AmountResponse : public HongbaoResponse<AmountRequest> {
 public:
  int redBalance = 0;
  int maxBalance = 0;
  std::string sign;
  // sign = digest of the request's lsn, appid, pid, imei, this redBalance,
  // this maxBalance and the response key.
  bool isSignValid(const AmountRequest& request) const override;

 protected:
  void ReadOwn(const nlohmann::json& object) override;
};

class TixianResponse : public HongbaoResponse<TixianRequest> {
 public:
  std::vector<TixianHistory> withdrawHistory;
  bool isSignValid(const TixianRequest&) const override { return true; }

 protected:
  void ReadOwn(const nlohmann::json& object) override;
};

class TixianConfigResponse : public HongbaoResponse<TixianConfigRequest> {
 public:
  TixianConfigData data;
  // data.sign = digest of the request's lsn, appid, pid, imei,
  // data.timestamp and the response key.
  bool isSignValid(const TixianConfigRequest& request) const override;

 protected:
  void ReadOwn(const nlohmann::json& object) override;
};

class EventResponse : public HongbaoResponse<EventRequest> {
 public:
  bool isSignValid(const EventRequest&) const override { return true; }
};
