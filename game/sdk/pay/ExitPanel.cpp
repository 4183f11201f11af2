/*
 * Asks the engine to quit on confirm, or deactivates the node, which ShowExitPanel can reactivate.
 */
#include "game/sdk/pay/ExitPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Zt {

void ExitPanel::SureClick() {
  engine::log::info("ExitPanel: quit");
  engine::Engine::requestQuit();
}

void ExitPanel::CancleClick() { node()->setActive(false); }

}  // namespace Zt
