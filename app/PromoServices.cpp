/*
 * Serves the sample items' media over loopback HTTP and gives the SDK an item list whose addresses
 * point at that server. The server is held in a file-level pointer, so those addresses answer from
 * a successful start until the stop call. Without a media folder or a port, the SDK's
 * configuration is left untouched.
 */
#include "app/PromoServices.h"

#include <memory>

#include "engine/core/Log.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "sandbox/desktop/PromoItems.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/PromoMedia.h"

namespace {
std::unique_ptr<sandbox::LoopbackHttp> promoServer;
}

void startPromoServices(sandbox::DesktopSdk& sdk) {
  auto folder = sandbox::promoMediaFolder();
  if (!folder) {
    engine::log::warning("no generated cross-promotion media (sandbox/xyx); the desktop SDK offers no items");
    return;
  }
  promoServer = std::make_unique<sandbox::LoopbackHttp>();
  sandbox::addPromoMedia(*promoServer, *folder);
  if (!promoServer->start()) {
    engine::log::warning("cross-promotion media: no loopback port; the desktop SDK offers no items");
    // Leaves the pointer empty, so a later stopPromoServices() has nothing to do.
    promoServer.reset();
    return;
  }
  // Comes after start() because each item's address is made from the running server.
  sdk.setXyxConfig(sandbox::samplePromoItemsJson(
      [](const std::string& file) { return sandbox::promoMediaUrl(*promoServer, file); }));
  engine::log::info("cross-promotion media served on loopback port " + std::to_string(promoServer->port()));
}

void stopPromoServices() { promoServer.reset(); }
