#include "game/core/GameRandom.h"

std::mt19937& GameRandom::Engine() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

void GameRandom::Seed(std::uint32_t seed) { Engine().seed(seed); }

int GameRandom::Range(int low, int high) {
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high)(Engine());
}

float GameRandom::Float(float low, float high) {
  if (!(high > low)) return low;
  const float r = std::uniform_real_distribution<float>(low, high)(Engine());
  return r < high ? r : low;  // the distribution may round up to high
}
