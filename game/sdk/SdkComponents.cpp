#include "game/sdk/SdkComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "game/sdk/ad/BannerItem.h"
#include "game/sdk/pay/ExitPanel.h"

namespace Zt {

void RegisterSdkComponents() {
  engine::ComponentRegistry::add<ExitPanel>("ExitPanel");
  engine::ComponentRegistry::add<BannerItem>("BannerItem", [](BannerItem& b, engine::ComponentFields& f) {
    f.read("bannerItem", b.bannerItem);
    f.read("dpValue", b.dpValue);
  });
}

}  // namespace Zt
