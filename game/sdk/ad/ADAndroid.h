/*
 * Declares the bridge-backed ad platform, which ADManager::init puts in place when no other
 * implementation has been built. It overrides every operation ADBase declares, so a new operation
 * there needs an override here to reach the bridge.
 */
#pragma once
// Advertising through the native bridge: one bridge call per operation.
#include "game/sdk/ad/ADBase.h"

namespace Zt {

class ADAndroid : public ADBase {
 public:
  void OpenAd(const std::string& adName) override;
  void OpenAd(const std::string& adName, int width, int height, int x, int y) override;
  void OpenYsAd(const std::string& adName, int width, int height, int x, int y) override;
  void CloseAd(const std::string& adName) override;
  bool IsAdReady(const std::string& adName) override;
  bool IsAdBeOpenInLevel(const std::string& adName, int level) override;
  std::string GetAdPositionParam(const std::string& adName, const std::string& param) override;
  bool IsAdTypeExist(const std::string& adName) override;
  int GetVideoLimitOpenNum() override;
};

}  // namespace Zt
