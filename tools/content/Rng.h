#pragma once
// Deterministic random numbers for generated content: the same seed gives the
// same stages and pictures on every machine (no std distributions, whose
// results differ between standard libraries).
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace content {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // Uniform integer in [lo, hi] inclusive.
  int between(int lo, int hi) { return hi <= lo ? lo : lo + int(next() % std::uint64_t(hi - lo + 1)); }
  bool chance(double p) { return uniform() < p; }
  template <class T>
  T oneOf(std::initializer_list<T> items) { return items.begin()[next() % items.size()]; }

 private:
  std::uint64_t s_;
};

}  // namespace content
