/*
 * Acts on two named messages: one activates the game's exit panel under the root canvases, the
 * other parses a payment check and passes its text and number to payCheckCallFun. Panels are
 * looked up again for each message, so no node pointer is kept between them.
 */
#include "game/sdk/pay/PayManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/extend/Sys.h"

namespace Zt {

void PayManager::init() {
  if (!mInterface) {
    mInterface = std::make_unique<PayAndroid>();
    mInterface->init();
  }
}

namespace {
// Every root canvas of the world, inactive ones too.
void collectUiRoots(engine::Node* n, std::vector<engine::Node*>& out) {
  if (n->destroyed()) return;
  if (auto* c = n->getComponent<engine::ui::Canvas>(); c && c->isRootCanvas()) {
    out.push_back(n);
    // The descent stops here because FindChild later searches everything below this canvas.
    return;
  }
  for (auto& child : n->children()) collectUiRoots(child.get(), out);
}
}  // namespace

void PayManager::ShowExitPanel() {
  std::vector<engine::Node*> uiRoots;
  for (auto& root : engine::World::roots()) collectUiRoots(root.get(), uiRoots);
  for (engine::Node* ui : uiRoots) {
    // The first match under each canvas is activated; without a match nothing is shown or logged.
    if (auto* panel = Extend::Sys::FindChild(ui, ExitPanelName)) {
      engine::log::info("PayManager: showing the game's exit panel");
      panel->setActive(true);
    }
  }
}

void PayManager::PayCheckCallBack(const std::string& result) {
  // Without a handler the message is dropped unparsed, yet ReceiveMessage still answers true.
  if (!payCheckCallFun) return;
  auto reply = Wire::ParsePayCheckReply(result);
  if (!reply) {
    engine::log::warning("PayManager: malformed payment check ignored");
    return;
  }
  payCheckCallFun(reply->text, reply->number);
}

bool PayManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method == "ShowExitPanel") ShowExitPanel();
  else if (method == "PayCheckCallBack") PayCheckCallBack(message);
  else return false;
  return true;
}

}  // namespace Zt
