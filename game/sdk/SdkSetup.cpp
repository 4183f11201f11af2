/*
 * Connects the SDK layer at start-up: it picks the platform, installs the native side for messages
 * and makes sendToTj the sender of MD. From then on an event given to MD reaches TjManager through
 * the overload that fits its kind.
 */
#include "game/sdk/SdkSetup.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "game/sdk/MD.h"
#include "game/sdk/SdkMessages.h"
#include "game/sdk/extend/SingletonInterfaceExtend.h"
#include "game/sdk/tj/TjManager.h"

namespace Zt::SdkSetup {

namespace {
void sendToTj(const MdEvent& e) {
  auto* tj = TjManager::Instance();
  if (!tj) return;  // shutting down
  // The kind decides which parts of the event are passed on; the label and the attributes are read
  // only for their own kind.
  switch (e.kind) {
    case MdEvent::Kind::Bare: tj->TJCustomEvent(e.eventId); break;
    case MdEvent::Kind::Label: tj->TJCustomEvent(e.eventId, e.label); break;
    case MdEvent::Kind::Attributes: tj->TJCustomEvent(e.eventId, e.attributes); break;
  }
}
}  // namespace

// A null config, or a platform name that does not parse, leaves the platform setting untouched;
// the native side and the sender are installed in either case.
void Install(std::shared_ptr<NativeSide> nativeSide, const engine::Config* config) {
  if (config) {
    std::string name = config->getString("sdk.platform", "android");
    Extend::Platform p;
    if (Extend::SingletonInterfaceExtend::ParsePlatform(name, &p)) {
      Extend::SingletonInterfaceExtend::SetPlatform(p);
      if (p == Extend::Platform::Pc)
        engine::log::warning("sdk.platform \"pc\": the desktop variants answer no cash call and have no red-packet "
                             "switch, so the game cannot log in and stays at its loading screen");
    } else {
      engine::log::warning("sdk.platform must be android or pc; using android");
    }
  }
  SdkMessages::SetNativeSide(std::move(nativeSide));
  MD::SetSender(sendToTj);
}

}  // namespace Zt::SdkSetup
