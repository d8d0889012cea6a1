#pragma once
// Seconds of play written as hh:mm:ss, the one way every screen shows a playing time. The time
// is truncated to whole seconds; a negative or non-finite (damaged) time reads 00:00:00.
#include <string>

namespace QuirraStudios::QuirraJigsawPuzzle {

enum class PlayTimeHours {
  WithinTheDay,  // whole days dropped, hours 00-23 (the pause popup and the victory screen)
  Total,         // hours keep counting past a day: 90000 s is 25:00:00, 360000 s is 100:00:00
};

std::string FormatPlayTime(double seconds, PlayTimeHours hours);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
