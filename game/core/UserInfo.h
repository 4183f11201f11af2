#pragma once
// The account record. Every instance is a view of the same stored keys, so
// all instances agree. The token is kept only in the private store and never
// logged.
#include "game/core/StoredProperty.h"

class UserInfo {
 public:
  PrefString apiToken{"UserInfo.apiToken", ""};
  PrefString isNew{"UserInfo.isNewUser", "1"};  // "1" means a new user
  PrefString userid{"UserInfo.userid", ""};     // empty: not logged in
  PrefString nickName{"UserInfo.nickName", ""};
  PrefString head{"UserInfo.head", ""};

  // The balance in yuan, whole fen only: (tickets / 100) / 100, the integer
  // division truncating toward zero (12,399 tickets are 1.23).
  float Money() const;
};
