/*
 * Registers an input-phase hook that turns function keys into switch changes on a DesktopSdk. Each
 * run acts on at most one key, the first one down in the order of the else-if chain, and logs the
 * switches after a change.
 */
#include "sandbox/desktop/SwitchKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace sandbox {

int installSwitchKeys(std::weak_ptr<DesktopSdk> weak) {
  return engine::Engine::addHook(engine::Phase::Input, [weak] {
    // Holding only a weak pointer, the hook does not keep the SDK alive and does nothing once it
    // is gone.
    auto sdk = weak.lock();
    if (!sdk) return;
    bool changed = true;
    if (engine::Input::keyDown("F5")) {
      sdk->setNetState(sdk->netState() == 0 ? 1 : 0);
    } else if (engine::Input::keyDown("F6")) {
      sdk->setRedPacketSwitch(sdk->redPacketSwitch() == "0" ? "1" : "0");
    } else if (engine::Input::keyDown("F7")) {
      // Starting from the current setting changes success alone; the other fields carry over.
      AdSetting s = sdk->adSetting("*");
      s.success = !s.success;
      sdk->setDefaultAd(s);
      engine::log::info(std::string("desktop SDK: ads now ") + (s.success ? "succeed" : "fail"));
    } else if (engine::Input::keyDown("F8")) {
      AdSetting s = sdk->adSetting("*");
      s.ready = !s.ready;
      sdk->setDefaultAd(s);
      engine::log::info(std::string("desktop SDK: ads now ") + (s.ready ? "ready" : "not ready"));
    } else {
      changed = false;
    }
    if (changed) engine::log::info("desktop SDK: switches now " + sdk->describeSwitches());
  });
}

}  // namespace sandbox
