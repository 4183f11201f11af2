/*
 * Holds a general generator, used by Range and Float, and a separate one for each Stream; all
 * start from the device until Seed makes them repeatable.
 */
#include "game/core/GameRandom.h"

std::mt19937& GameRandom::Engine() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

namespace {
std::mt19937* streams() {
  static std::mt19937 gens[std::size_t(GameRandom::Stream::Count)] = {
      std::mt19937{std::random_device{}()}, std::mt19937{std::random_device{}()},
      std::mt19937{std::random_device{}()}};
  return gens;
}
}  // namespace

std::mt19937& GameRandom::Engine(Stream stream) { return streams()[std::size_t(stream)]; }

void GameRandom::Seed(std::uint32_t seed) {
  Engine().seed(seed);
  // Multiplying by s + 1 gives each stream its own seed, different from the general one: with seed
  // 0 the first stream gets 0x9e3779b9.
  for (std::size_t s = 0; s < std::size_t(Stream::Count); ++s)
    streams()[s].seed(seed ^ (0x9e3779b9u * std::uint32_t(s + 1)));
}

int GameRandom::Range(int low, int high) {
  // An empty or reversed range answers low without taking a number from the generator.
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high)(Engine());
}

float GameRandom::Float(float low, float high) {
  // Written as a negation so that a NaN bound also answers low.
  if (!(high > low)) return low;
  const float r = std::uniform_real_distribution<float>(low, high)(Engine());
  return r < high ? r : low;  // the distribution may round up to high
}
