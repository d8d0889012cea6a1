#include "shell/RandomRange.h"

#include <random>

namespace Tovrin::Utils {

// Stand-in until the engine exposes its global generator; one process-wide source.
int RandomRange(int minInclusive, int maxExclusive) {
  static std::mt19937 generator{std::random_device{}()};
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

}  // namespace Tovrin::Utils
