#pragma once
// Code-point steps through UTF-8 text, for editing that never splits a character.
#include <cstddef>
#include <string>
#include <string_view>

namespace Tovrin::Engine::Utf8 {

// Byte length of the sequence starting at s[i]; 0 when it is not a valid sequence.
size_t SequenceLength(std::string_view s, size_t i);
size_t CountCodePoints(std::string_view s);
// Byte offset of code point number `index` (clamped to the end).
size_t OffsetOf(std::string_view s, size_t index);
// The valid characters of s, without control characters (tabs, line breaks...).
std::string CleanSingleLine(std::string_view s);
// The first `maxCodePoints` characters of s.
std::string Truncate(std::string_view s, size_t maxCodePoints);

}  // namespace Tovrin::Engine::Utf8
