#pragma once
// The media of the desktop SDK's sample cross-promotion items, served on
// loopback for the run: the SDK answers the sample list with their addresses.
// Without generated media the SDK has no items (and says so in the log).
namespace sandbox {
class DesktopSdk;
}

void startPromoServices(sandbox::DesktopSdk& sdk);
void stopPromoServices();
