#pragma once
// The SDK's exit dialog and payments: platform operations with defaults.
#include "game/sdk/extend/PlatformService.h"

namespace Zt {

class PayBase : public Extend::PlatformService {
 public:
  // Whether the SDK shows its own exit dialog.
  virtual bool IsSupportExit() { return true; }
  virtual void OpenExitGame() {}
  virtual bool IsPayReady() { return true; }
};

class PayAndroid : public PayBase {
 public:
  bool IsSupportExit() override;
  void OpenExitGame() override;
};

// The desktop has no SDK exit dialog: the game shows its own.
class PayPc : public PayBase {
 public:
  bool IsSupportExit() override { return false; }
};

}  // namespace Zt
