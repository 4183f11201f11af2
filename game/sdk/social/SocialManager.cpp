/*
 * Hands requests to the platform object and brings its text answers back to the stored callbacks.
 * ReceiveMessage routes an answer by method name and returns false for an unknown one.
 */
#include "game/sdk/social/SocialManager.h"

#include "engine/core/Log.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/social/SocialAndroid.h"

namespace Zt {

void SocialManager::init() {
  if (!mInterface) mInterface = std::make_unique<SocialAndroid>();
}

void SocialManager::GetUserInfo(int type, UserInfoCallback callback) {
  // Stored before the call, since SocialPc answers within it.
  getUserInfoCallFun = std::move(callback);
  Iface().GetUserInfo(type);
}

void SocialManager::GetUserInfoCallBack(const std::string& result) {
  if (!getUserInfoCallFun) return;
  auto reply = Wire::ParseUserInfoReply(result);
  if (!reply) {
    // The callback stays pending: the panel keeps waiting for a good answer.
    engine::log::warning("SocialManager: user info is not a JSON record");
    return;
  }
  // Moved out and cleared before the call, so a callback that asks again keeps its new request.
  auto cb = std::move(getUserInfoCallFun);
  getUserInfoCallFun = nullptr;
  cb(reply->success, reply->info);
}

void SocialManager::Login(int type, std::function<void(bool)> callback) {
  loginCallFun = std::move(callback);
  Iface().Login(type);
}

// The callback stays set, so a repeated answer calls it again.
void SocialManager::LoginCallBack(const std::string& result) {
  if (loginCallFun) loginCallFun(Wire::IsTrueFlag(result));
}

bool SocialManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method == "GetUserInfoCallBack") GetUserInfoCallBack(message);
  else if (method == "LoginCallBack") LoginCallBack(message);
  else return false;
  return true;
}

}  // namespace Zt
