/*
 * Carries the game's account and withdrawal calls to the SDK's cash service and turns the JSON
 * replies into changes of UserData. An operation first stores its callback, then either feeds a
 * built-in sample straight to its reply handler or asks the SDK, whose reply reaches the same
 * handler through route. A handler checks all it needs from the reply before it changes anything,
 * and then tells the callback whether the call succeeded. Withdrawals have a third outcome,
 * unknown, for replies that do not show whether the money was paid.
 */
#include "game/cash/NetServe.h"

#include "engine/codec/Json.h"
#include "engine/core/Config.h"
#include "game/cash/NetServeSamples.h"
#include "game/cash/PendingWithdrawal.h"
#include "game/cash/TXConfigsJson.h"
#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"
#include "game/sdk/WireText.h"
#include "game/sdk/core/CoreManager.h"
#include "game/sdk/netcash/NetCashManager.h"
#include "game/startup/GameContral.h"

namespace {
using engine::codec::Json;
namespace Actions = Zt::NetCashActions;

const char* boolText(bool b) { return b ? "True" : "False"; }

// The reply as a JSON object, or nothing (with an error line) when it is not one.
std::optional<Json> parseReply(const char* handler, const std::string& desc) {
  std::string why;
  auto j = engine::codec::parseJson(desc, &why);
  if (!j || !j->is_object()) {
    Debug_ger::LogError(std::string("NetServe.") + handler + ": the reply is not a JSON object" +
                        (why.empty() ? std::string() : " (" + why + ")") + "; taken as a failed call");
    return std::nullopt;
  }
  return j;
}

void missingMember(const char* handler, const std::string& member) {
  Debug_ger::LogError(std::string("NetServe.") + handler + ": the reply lacks " + member +
                      " (or it has the wrong shape); taken as a failed call, nothing changed");
}

// Member `name` of object j when it is an object.
const Json* objectMember(const Json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

// Nothing means missing or not a string; an empty string is still a value. SetUserInfo relies on
// the difference.
std::optional<std::string> textMember(const Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Runs the waiting callback; a copy, so a callback that calls again may replace it.
void answer(const NetServe::Callback& waiting, bool ok) {
  if (NetServe::Callback cb = waiting) cb(ok);
}

// Null while the game is closing; the operations then send nothing.
Zt::NetCashManager* cash() {
  auto* m = Zt::NetCashManager::Instance();
  if (!m) Debug_ger::LogError("NetServe: the SDK's cash service is gone (the game is closing)");
  return m;
}

// Each SDK reply goes to the service of the moment (a new run has a new one).
using Handler = void (NetServe::*)(bool, const std::string&, const std::string&);
// Only the member pointer is captured. The service is looked up when the reply arrives, so a
// callback held by the SDK never points at the service of an ended run.
Zt::NetCashManager::NetCashInfoCallback route(Handler h) {
  return [h](bool result, const std::string& action, const std::string& desc) {
    (NetServe::This()->*h)(result, action, desc);
  };
}

// Shared by the login and user-info replies.
bool takeAccount(const char* handler, const std::string& desc) {
  auto j = parseReply(handler, desc);
  if (!j) return false;
  const Json* data = objectMember(*j, "data");
  if (!data) {
    missingMember(handler, "data");
    return false;
  }
  // The members are gathered here first and reach UserData only after the id and token checks, so
  // a rejected reply leaves the current account untouched.
  NetServe::AccountInfo info;
  info.apiToken = textMember(*data, "apiToken");
  info.head = textMember(*data, "head");
  info.isNew = textMember(*data, "isNew");
  info.nickName = textMember(*data, "nickName");
  info.openid = textMember(*data, "openid");
  info.userType = textMember(*data, "userType");
  info.userid = textMember(*data, "userid");
  // Without an account id and its token there is no account to keep.
  if (!info.userid || info.userid->empty()) {
    missingMember(handler, "data.userid");
    return false;
  }
  if (!info.apiToken || info.apiToken->empty()) {
    missingMember(handler, "data.apiToken");
    return false;
  }
  NetServe::SetUserInfo(info);
  return true;
}

// The tier lists under data.withDrawConfig and the history under
// data.withdrawHistory, read whole before anything changes.
struct ConfigReply {
  TXConfigsJson::TierLists lists;
  std::vector<withdrawHistory> history;
};
// Names the first part that is missing and stops there. It does not touch UserData, so a caller
// can still reject the reply for reasons of its own, as onCumulativeTx does.
std::optional<ConfigReply> readConfig(const char* handler, const Json& reply) {
  const Json* data = objectMember(reply, "data");
  if (!data) {
    missingMember(handler, "data");
    return std::nullopt;
  }
  const Json* config = objectMember(*data, "withDrawConfig");
  if (!config) {
    missingMember(handler, "data.withDrawConfig");
    return std::nullopt;
  }
  std::string which;
  auto lists = TXConfigsJson::ReadTierLists(*config, &which);
  if (!lists) {
    missingMember(handler, "data.withDrawConfig." + which);
    return std::nullopt;
  }
  auto it = data->find("withdrawHistory");
  // A missing history and one of the wrong shape both give nothing and reject the whole reply,
  // even when the tier lists were good.
  auto history = it == data->end() ? std::nullopt : TXConfigsJson::ReadHistory(*it);
  if (!history) {
    missingMember(handler, "data.withdrawHistory");
    return std::nullopt;
  }
  return ConfigReply{std::move(*lists), std::move(*history)};
}

// Takes a reply that readConfig has accepted in full, so the tiers and the history in UserData
// come from the same answer.
void applyConfig(ConfigReply reply) {
  TXConfigsJson::Apply(UserData::TXConfigsInfos, std::move(reply.lists));
  UserData::TXConfigsInfos.withdrawHistory = std::move(reply.history);
}
}  // namespace

// The flag wins over the configuration. Without a configuration, or without the key in it, the
// answer is false and calls go to the SDK.
bool NetServe::LOCAL() {
  if (_local) return true;
  const engine::Config* config = engine::Config::current();
  return config && config->getBool(ConfigKeyLocal, false);
}

// ---- operations

void NetServe::Login(Callback callback) {
  // The callback is stored before anything is sent, because in local mode onLogin runs inside this
  // call and answers at once. There is one slot per operation: another Login before the reply
  // replaces the waiting callback.
  action_Login = std::move(callback);
  Debug_ger::Log("Login call:");
  if (LOCAL()) return onLogin(true, Actions::GuestLogin, NetServeSamples::Account());
  if (auto* m = cash()) m->NetCashLogin(route(&NetServe::onLogin));
}

void NetServe::GetUserInfo(Callback callback) {
  action_GetUserInfo = std::move(callback);
  Debug_ger::Log("GetUserInfo call:");
  if (LOCAL()) return onGetUserInfo(true, Actions::GetUser, NetServeSamples::Account());
  if (auto* m = cash()) {
    // The call identifies the player by the id and token now in UserData, which a successful login
    // reply fills, so Login belongs before it.
    m->NetCashGetUserInfo(UserData::userInfo.userid, UserData::userInfo.apiToken, route(&NetServe::onGetUserInfo));
  }
}

void NetServe::BindWX(const std::string& openId, const std::string& accessToken, const std::string& nickName,
                      const std::string& headImg, Callback callback) {
  action_BindWX = std::move(callback);
  // The access token is deliberately absent from this line.
  Debug_ger::Log("BindWx call: " + openId + ", " + nickName + ", " + headImg);
  if (LOCAL()) return onBindWX(true, Actions::BindWx, NetServeSamples::Bind());
  if (auto* m = cash()) m->NetCashBindWX(openId, accessToken, nickName, headImg, route(&NetServe::onBindWX));
}

void NetServe::UpLoadingCumulativeNumber(const std::string& requireTyp, Callback callback) {
  action_UpLoadingCumulativeNumber = std::move(callback);
  if (LOCAL()) return onUpLoadingCumulativeNumber(true, Actions::RecordRequire, NetServeSamples::Progress());
  if (auto* m = cash()) m->NetCashRecordRequire(requireTyp, route(&NetServe::onUpLoadingCumulativeNumber));
}

void NetServe::GeTxConditionInfo(Callback callback) {
  action_GeTxConditionInfo = std::move(callback);
  if (LOCAL()) return onGeTxConditionInfo(true, Actions::GetWithdrawConfig, NetServeSamples::Config());
  if (auto* m = cash()) m->NetCashWithDrawConfig(route(&NetServe::onGeTxConditionInfo));
}

// Both callbacks are set on each call, so an empty unknown also clears the one left by an earlier
// withdrawal.
void NetServe::CumulativeTx(const std::string& drawId, const std::string& userType, float amount,
                            TxCallback callback, std::function<void()> unknown) {
  action_CumulativeTx = std::move(callback);
  action_CumulativeTxUnknown = std::move(unknown);
  if (LOCAL()) return onCumulativeTx(true, Actions::RequireWithdraw, NetServeSamples::Withdrawal());
  if (auto* m = cash()) m->NetCashRequireWithDraw(drawId, userType, amount, route(&NetServe::onCumulativeTx));
}

// ---- replies

void NetServe::onLogin(bool result, const std::string& action, const std::string& desc) {
  // The reply text can hold the account's apiToken, so it goes through RedactTokens before it is
  // logged.
  Debug_ger::Log(std::string("Login return: ") + boolText(result) + ", " + Zt::Wire::RedactTokens(desc));
  // A failed call is not parsed at all, so its text cannot change the account.
  bool ok = result && takeAccount("onLogin", desc);
  answer(action_Login, ok);
}

void NetServe::onGetUserInfo(bool result, const std::string& action, const std::string& desc) {
  Debug_ger::Log(std::string("GetUserInfo return: ") + boolText(result) + ", " + Zt::Wire::RedactTokens(desc));
  bool ok = result && takeAccount("onGetUserInfo", desc);
  answer(action_GetUserInfo, ok);
}

void NetServe::onBindWX(bool result, const std::string& action, const std::string& desc) {
  Debug_ger::Log(std::string("BindWx return : ") + boolText(result) + ", " + Zt::Wire::RedactTokens(desc));
  // The reply is read even when the call failed, because its message is what the player is shown.
  auto j = parseReply("onBindWX", desc);
  std::optional<std::string> message = j ? textMember(*j, "message") : std::nullopt;
  if (j && !message) missingMember("onBindWX", "message");
  if (!result && message) GameContral::This()->ShowTips(*message);
  // Success needs both the SDK's result and a message: a true result with unreadable text is
  // answered with false.
  answer(action_BindWX, result && message.has_value());
}

void NetServe::onUpLoadingCumulativeNumber(bool result, const std::string& action, const std::string& desc) {
  Debug_ger::Log(std::string("UpLoadingCumulativeNumber return: ") + boolText(result));
  bool ok = false;
  if (result) {
    if (auto j = parseReply("onUpLoadingCumulativeNumber", desc)) {
      // Here the tier lists lie directly under data, not under withDrawConfig, and no history is
      // expected; the one in UserData stays.
      const Json* data = objectMember(*j, "data");
      std::string which = "data";
      auto lists = data ? TXConfigsJson::ReadTierLists(*data, &which) : std::nullopt;
      // ReadTierLists names the list it missed, and the prefix makes it a path: "x" becomes
      // "data.x". Without data the name stays "data".
      if (data) which = "data." + which;
      if (lists) {
        TXConfigsJson::Apply(UserData::TXConfigsInfos, std::move(*lists));
        // Must follow Apply, since it reads the condition list from UserData.
        SetTXTask();
        ok = true;
      } else {
        missingMember("onUpLoadingCumulativeNumber", which);
      }
    }
  }
  answer(action_UpLoadingCumulativeNumber, ok);
}

void NetServe::onGeTxConditionInfo(bool result, const std::string& action, const std::string& desc) {
  Debug_ger::Log(std::string("GeTxConditionInfo return: ") + boolText(result));
  bool ok = false;
  if (result) {
    if (auto j = parseReply("onGeTxConditionInfo", desc)) {
      if (auto config = readConfig("onGeTxConditionInfo", *j)) {
        applyConfig(std::move(*config));
        SetTXTask();
        ok = true;
      }
    }
  }
  // The history just read decides a withdrawal that waits for its word.
  if (ok) PendingWithdrawal::ConfigArrived();
  answer(action_GeTxConditionInfo, ok);
}

// A reply without a readable message is unknown whatever the result says. A false result with a
// message is a refusal, and its text is passed on. A true result counts as paid only when the
// configuration, the history and withdrawMessage are all there; if one is missing, the outcome is
// unknown again and UserData stays unchanged.
void NetServe::onCumulativeTx(bool result, const std::string& action, const std::string& desc) {
  Debug_ger::Log(std::string("CumulativeTx return: ") + boolText(result) + ", " + Zt::Wire::RedactTokens(desc));
  auto tell = [this](bool ok, const std::string& text) {
    if (TxCallback cb = action_CumulativeTx) cb(ok, text);
  };
  // No readable reply: the server may have paid the withdrawal or not.
  auto unknown = [&] {
    Debug_ger::LogWarning("NetServe.onCumulativeTx: no readable reply; the withdrawal's outcome is unknown");
    // A caller that gave no handler for the unknown case gets the ordinary failure answer with a
    // fixed text.
    if (std::function<void()> cb = action_CumulativeTxUnknown) return cb();
    tell(false, NetServeSamples::WithdrawalFailedText);
  };
  // Empty text skips the parser, so it brings the warning about the unknown outcome but no error
  // line about bad JSON.
  auto j = desc.empty() ? std::nullopt : parseReply("onCumulativeTx", desc);
  std::optional<std::string> message = j ? textMember(*j, "message") : std::nullopt;
  if (j && !message) missingMember("onCumulativeTx", "message");
  if (!message) return unknown();
  if (!result) return tell(false, *message);
  auto config = readConfig("onCumulativeTx", *j);
  const Json* data = objectMember(*j, "data");
  std::optional<std::string> withdrawMessage = data ? textMember(*data, "withdrawMessage") : std::nullopt;
  // Logged only when readConfig succeeded, since otherwise it has already named the missing part.
  if (config && !withdrawMessage) missingMember("onCumulativeTx", "data.withdrawMessage");
  if (!config || !withdrawMessage) return unknown();
  applyConfig(std::move(*config));
  tell(true, *withdrawMessage);
  SetTXTask();
}

// ---- state

bool NetServe::RedPacketSwitchOn(const std::string& value) {
  auto n = Zt::Wire::ParseInt32(value);
  return n && *n > 0;
}

bool NetServe::getRedPacketSwitch() {
  // Without the SDK's core the switch counts as off.
  auto* core = Zt::CoreManager::Instance();
  return core && RedPacketSwitchOn(core->GetRedPacketSwitch());
}

void NetServe::SetUserInfo(const AccountInfo& info) {
  // A member the reply did not carry keeps its present value, while an empty string that it did
  // carry overwrites it.
  UserInfo& u = UserData::userInfo;
  if (info.apiToken) u.apiToken = *info.apiToken;
  if (info.head) u.head = *info.head;
  if (info.isNew) u.isNew = *info.isNew;
  if (info.nickName) u.nickName = *info.nickName;
  if (info.userid) u.userid = *info.userid;
}

// Only raises flags and never clears one, so a task seen in an earlier configuration stays marked
// when a later one lacks it. A tier with total_num 3 that requires "sign" and "video" sets both
// flags; the same tier with total_num 0 sets none.
void NetServe::SetTXTask() {
  for (const amountList& tier : UserData::TXConfigsInfos.conditionList) {
    if (tier.total_num <= 0) continue;
    for (const requires_& r : tier.Requires) {
      if (r.type == "fenhongshen") UserData::reallyTx_fenhongshen = true;
      else if (r.type == "lottery") UserData::reallyTx_lottery = true;
      else if (r.type == "pass") UserData::reallyTx_pass = true;
      else if (r.type == "redpass") UserData::reallyTx_redpass = true;
      else if (r.type == "sign") UserData::reallyTx_sign = true;
      else if (r.type == "video") UserData::reallyTx_video = true;
    }
  }
}
