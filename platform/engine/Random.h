#pragma once
// The engine's process-wide random generator; seedable so tests repeat.
#include <cstdint>

namespace Tovrin::Engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // 0..1 inclusive
};

}  // namespace Tovrin::Engine
