#pragma once
// A uniform integer in [minInclusive, maxExclusive) from the engine's global generator.
namespace Tovrin::Utils {

int RandomRange(int minInclusive, int maxExclusive);

}  // namespace Tovrin::Utils
