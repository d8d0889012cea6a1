#include "game/PlayTimeFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace QuirraStudios::QuirraJigsawPuzzle {

std::string FormatPlayTime(double seconds, PlayTimeHours hours) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Far beyond any stored time (whole seconds in 32 bits), and still safe to convert.
  const auto whole = static_cast<std::int64_t>(std::floor(std::min(seconds, 1e15)));
  const std::int64_t h = hours == PlayTimeHours::WithinTheDay ? whole / 3600 % 24 : whole / 3600;
  return fmt::format("{:02}:{:02}:{:02}", h, whole / 60 % 60, whole % 60);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
