#pragma once
// The shared uniform generator. Seeded once (--seed N makes a run repeatable).
#include <cstdint>
#include <random>

namespace platform::random {

void Seed(uint32_t seed);
/// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// Uniform float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
float Value();  ///< in [0, 1]

/// A default-seeded generator of non-negative 32-bit integers, separate from the shared one.
class IntGenerator {
 public:
  IntGenerator();
  explicit IntGenerator(uint32_t seed) : engine_(seed) {}
  /// Non-negative: in [0, 2^31 - 1).
  int32_t Next();
  /// In [0, maxExclusive).
  int32_t Next(int32_t maxExclusive);

 private:
  std::mt19937 engine_;
};

}  // namespace platform::random
