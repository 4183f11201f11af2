#pragma once
// The one instance of a plain manager (the cash account service and the
// like), made on first use and held by the current run (GameRun), so it dies
// with the run. T needs a public parameterless constructor. Creation is
// double-checked under the run's lock, so a first use from two threads still
// makes exactly one instance.
#include "game/core/GameRun.h"

template <class T>
class Singleton {
 public:
  static T* This() { return &GameRun::current().get<T>(); }

 protected:
  Singleton() = default;
};
