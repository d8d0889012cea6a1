#pragma once
// Where two recorded frames differ. Each drawing command is summed up as a mark: a hash of
// everything that decides its pixels (geometry, picture and version, clip) and the rectangle
// it can touch. A pixel outside every mark that is only in one of the two frames is covered
// by the same commands in the same order in both, so it is the same pixel: the damage is the
// union of the marks left over by the longest common subsequence of the two lists.
#include "platform/engine/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Tovrin::Engine {

struct DrawMark {
  uint64_t hash = 0;
  Rect bounds;  // world units; empty when the command is clipped away
};

struct DamageLimits {
  int maxEdits = 256;          // more commands differing than this: draw the whole frame
  int maxRegions = 8;          // rectangles are merged down to at most this many
  float maxCoverage = 0.6f;    // regions covering more of the frame than this: draw it whole
};

// The rectangles (world units) where `after` can differ from `before` on a frame of `frame`;
// empty when nothing differs; nullopt when the whole frame is better drawn again.
std::optional<std::vector<Rect>> DamageBetween(std::span<const DrawMark> before, std::span<const DrawMark> after,
                                               const Rect& frame, const DamageLimits& limits = {});

}  // namespace Tovrin::Engine
