/*
 * Turns social requests into bridge calls, a method name plus an argument list. The desktop class
 * instead answers a user info request at once, in the "<json>#true" form the manager parses.
 */
#include "game/sdk/social/SocialAndroid.h"

#include "game/sdk/AndroidBridge.h"
#include "game/sdk/SocialUserInfo.h"
#include "game/sdk/social/SocialManager.h"

namespace Zt {

void SocialAndroid::Login(int type) { AndroidBridge::Instance()->CallFun("login", {type}); }

void SocialAndroid::GetUserInfo(int type) { AndroidBridge::Instance()->CallFun("getUserInfo", {type}); }

void SocialAndroid::Share(const StringMap& content) { AndroidBridge::Instance()->CallFun("share", {content}); }

void SocialPc::GetUserInfo(int type) {
  SocialUserInfo user{TestOpenId, TestAccessToken, TestNickName, ""};
  if (auto* m = SocialManager::Instance()) m->GetUserInfoCallBack(user.ToJson() + "#true");
}

}  // namespace Zt
