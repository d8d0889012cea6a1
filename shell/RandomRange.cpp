/*
 * Thin forwarder to the engine's generator, so callers need not include its header.
 */
#include "shell/RandomRange.h"

#include "platform/engine/Random.h"

namespace Tovrin::Utils {

int RandomRange(int minInclusive, int maxExclusive) { return Tovrin::Engine::Random::Range(minInclusive, maxExclusive); }

}  // namespace Tovrin::Utils
