/*
 * Creates and initialises the Android implementation unless one is already set.
 */
#include "game/sdk/tj/TjManager.h"

#include "game/sdk/tj/TjAndroid.h"

namespace Zt {

void TjManager::init() {
  if (!mInterface) {
    mInterface = std::make_unique<TjAndroid>();
    mInterface->init();
  }
}

}  // namespace Zt
