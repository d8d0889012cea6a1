/*
 * Steps through UTF-8 text with SequenceLength as the one judge of what is valid. Counting and
 * offsets take an invalid byte as one character, so they agree with each other and always move
 * forward, whereas CleanSingleLine drops such bytes.
 */
#include "platform/widgets/text/Utf8.h"

namespace Tovrin::Engine::Utf8 {

size_t SequenceLength(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  auto b = static_cast<unsigned char>(s[i]);
  size_t n;
  unsigned min;
  unsigned cp;
  if (b < 0x80) return 1;
  // The lead byte gives the length and the first bits, and min is the smallest code point that
  // needs that length. For C3 A9, cp starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
  if ((b & 0xE0) == 0xC0) { n = 2; min = 0x80; cp = b & 0x1F; }
  else if ((b & 0xF0) == 0xE0) { n = 3; min = 0x800; cp = b & 0x0F; }
  else if ((b & 0xF8) == 0xF0) { n = 4; min = 0x10000; cp = b & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Refuses overlong forms, such as C0 80 which decodes to 0, along with surrogates and values
  // past the end of Unicode.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

size_t CountCodePoints(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceLength(s, i);
    i += n ? n : 1;
    ++count;
  }
  return count;
}

size_t OffsetOf(std::string_view s, size_t index) {
  size_t i = 0;
  for (size_t k = 0; k < index && i < s.size(); ++k) {
    size_t n = SequenceLength(s, i);
    i += n ? n : 1;
  }
  return i;
}

std::string CleanSingleLine(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceLength(s, i);
    if (n == 0) {
      ++i;
      continue;
    }
    auto b = static_cast<unsigned char>(s[i]);
    if (!(n == 1 && (b < 0x20 || b == 0x7F))) out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Truncate(std::string_view s, size_t maxCodePoints) { return std::string(s.substr(0, OffsetOf(s, maxCodePoints))); }

}  // namespace Tovrin::Engine::Utf8
