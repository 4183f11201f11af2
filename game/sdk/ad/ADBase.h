/*
 * Defines the calls that ADManager forwards to the platform class in use. Each method has a body,
 * so a platform overrides only what it supports, as ADPc does with the one-argument OpenAd.
 */
#pragma once
// The advertising service's platform operations with their harmless defaults:
// every ad ready, nothing opened.
#include <string>

#include "game/sdk/extend/PlatformService.h"

namespace Zt {

// The manager's Iface() creates this class itself as a fallback, so it must not gain pure virtual
// methods.
class ADBase : public Extend::PlatformService {
 public:
  virtual void OpenAd(const std::string& adName) {}
  virtual void OpenAd(const std::string& adName, int width, int height, int x, int y) {}
  virtual void OpenYsAd(const std::string& adName, int width, int height, int x, int y) {}
  virtual void CloseAd(const std::string& adName) {}
  virtual bool IsAdReady(const std::string& adName) { return true; }
  virtual bool IsAdBeOpenInLevel(const std::string& adName, int level) { return true; }
  virtual std::string GetAdPositionParam(const std::string& adName, const std::string& param) { return ""; }
  virtual bool IsAdTypeExist(const std::string& adName) { return true; }
  virtual int GetVideoLimitOpenNum() { return 0; }
};

}  // namespace Zt
