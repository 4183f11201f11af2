#pragma once
// Components that clear their state when the object pool hands their object
// out again implement this.
class IResetable {
 public:
  virtual ~IResetable() = default;
  virtual void ResetGameObject() = 0;
};
