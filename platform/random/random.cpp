/*
 * Serves the free functions from one shared Mersenne Twister, while an IntGenerator holds its own.
 * Shared draws therefore do not disturb an IntGenerator's sequence.
 */
#include "platform/random/random.h"

#include <atomic>

namespace platform::random {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(std::random_device{}());
  return engine;
}
std::atomic<uint32_t> intGeneratorSeed{0};
bool seeded = false;
}  // namespace

void Seed(uint32_t seed) {
  Engine().seed(seed);
  intGeneratorSeed = seed;
  seeded = true;
}

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // uniform_real_distribution is half-open; nextafter makes the upper bound reachable
  std::uniform_real_distribution<float> d(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1));
  float v = d(Engine());
  // Rounding in the distribution can yield its upper bound, one float above maxInclusive.
  return v > maxInclusive ? maxInclusive : v;
}

float Value() {
  return Range(0.0f, 1.0f);
}

// After Seed(5) the first default-made generator gets seed 5 and the next 6, so repeating a run
// needs the same order of creation.
IntGenerator::IntGenerator() : engine_(seeded ? intGeneratorSeed.fetch_add(1) : std::random_device{}()) {}

int32_t IntGenerator::Next() {
  // Both bounds are inclusive here, so the largest result is 2^31 - 2.
  std::uniform_int_distribution<int32_t> d(0, 2147483646);
  return d(engine_);
}

int32_t IntGenerator::Next(int32_t maxExclusive) {
  if (maxExclusive <= 0) return 0;
  std::uniform_int_distribution<int32_t> d(0, maxExclusive - 1);
  return d(engine_);
}

}  // namespace platform::random
