/*
 * Answers an open by handing the manager a ready-made result message.
 */
#include "game/sdk/ad/ADPc.h"

#include "game/sdk/ad/ADManager.h"

namespace Zt {

void ADPc::OpenAd(const std::string& adName) {
  if (auto* m = ADManager::Instance()) m->VideoCallBack(adName + PlayedSuffix);
}

}  // namespace Zt
