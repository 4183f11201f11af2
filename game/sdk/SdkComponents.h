#pragma once
// Registers the SDK layer's scene components by name for templates and
// scenes: "ExitPanel" and "BannerItem" (fields "bannerItem": {"ref": ...},
// "dpValue"). Call once at start-up, before the first template loads.
namespace Zt {
void RegisterSdkComponents();
}
