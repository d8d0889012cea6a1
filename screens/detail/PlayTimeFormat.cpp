/*
 * Clamps negatives to zero, then splits the seconds: 3725 gives 1, 2 and 5, written 01:02:05.
 */
#include "screens/detail/PlayTimeFormat.h"

#include <fmt/format.h>

namespace QuirraStudios::QuirraJigsawPuzzle {

std::string FormatPlayTime(std::int32_t seconds) {
  const std::int64_t s = seconds < 0 ? 0 : seconds;
  return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
