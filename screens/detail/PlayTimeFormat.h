#pragma once
// Whole seconds of play written as hh:mm:ss. Hours keep counting past a day (90000 s is
// 25:00:00) rather than wrapping, and a negative (damaged) time reads as 00:00:00.
#include <cstdint>
#include <string>

namespace QuirraStudios::QuirraJigsawPuzzle {

std::string FormatPlayTime(std::int32_t seconds);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
