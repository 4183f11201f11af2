/*
 * Binds component names used in scene data to their C++ types. Where a component has fields, a
 * callback reads each one by name into its member, so these strings must match the keys in the
 * data.
 */
#include "game/sdk/SdkComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "game/sdk/ad/BannerItem.h"
#include "game/sdk/pay/ExitPanel.h"
#include "game/sdk/xyx/PushItem.h"

namespace Zt {

void RegisterSdkComponents() {
  engine::ComponentRegistry::add<ExitPanel>("ExitPanel");
  engine::ComponentRegistry::add<BannerItem>("BannerItem", [](BannerItem& b, engine::ComponentFields& f) {
    f.read("bannerItem", b.bannerItem);
    f.read("dpValue", b.dpValue);
  });
  engine::ComponentRegistry::add<PushItem>("PushItem", [](PushItem& p, engine::ComponentFields& f) {
    f.read("mediaPlayer", p.mediaPlayer);
    f.read("pushKey", p.pushKey);
    f.read("bindObj", p.bindObj);
    f.read("iconRawImage", p.iconRawImage);
    f.read("loopTime", p.loopTime);
  });
}

}  // namespace Zt
