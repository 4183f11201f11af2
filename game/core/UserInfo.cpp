/*
 * Computes the yuan balance afresh from the stored ticket count.
 */
#include "game/core/UserInfo.h"

#include "game/core/UserData.h"
#include "game/core/Utils.h"

float UserInfo::Money() const { return Utils::YuanFromHB(UserData::redTicket); }
