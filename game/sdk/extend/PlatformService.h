#pragma once
// Common root of the platform implementations of every SDK service
// (Zt::<Tag>Base and its Android / Pc variants), so that they can be made
// by class name.
namespace Zt::Extend {

class PlatformService {
 public:
  virtual ~PlatformService() = default;
  // Run once after creation by name. The Android implementations have
  // nothing to do here.
  virtual void init() {}
};

// Every manager implements init(), run once when its instance is first made.
template <class V>
class SingletonInterface {
 public:
  virtual ~SingletonInterface() = default;
  virtual void init() = 0;
};

}  // namespace Zt::Extend
