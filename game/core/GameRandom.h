#pragma once
// The one random source of the game's draws (reward amounts, levels after
// the last, the flight burst, countdown lengths, the speed line). Seeded from
// the device at start; `puzzle --seed S` and tests seed it so that a run's
// choices repeat exactly.
#include <cstdint>
#include <random>

class GameRandom {
 public:
  static std::mt19937& Engine();
  // A draw stream of its own for one part of the game (the lucky wheel, the
  // cross-promotion, the banners), so that its draws neither take from nor
  // shift the rewards'; seeded with the game's seed.
  enum class Stream { Wheel, Promotion, Banner, Count };
  static std::mt19937& Engine(Stream stream);
  static void Seed(std::uint32_t seed);
  // A uniform integer in [low, high] (both included).
  static int Range(int low, int high);
  // A uniform float in [low, high).
  static float Float(float low, float high);
};
