#pragma once
// Desktop advertising without an SDK: every ad plays at once and succeeds
// with ecpm 1000; everything else keeps the defaults.
#include "game/sdk/ad/ADBase.h"

namespace Zt {

class ADPc : public ADBase {
 public:
  static constexpr const char* PlayedSuffix = "#true#1000#headline_video_37886_90#headline#video";
  void OpenAd(const std::string& adName) override;
};

}  // namespace Zt
