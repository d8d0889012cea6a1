/*
 * Parses colour text strictly: the whole string must have the right length and hold valid hex
 * digits, or the result is white, so callers get no error signal.
 */
#include "platform/engine/Math.h"

#include <cstring>

namespace Tovrin::Engine {

Color Color::FromHex(const char* hex) {
  if (!hex || hex[0] != '#') return White();
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return White();
  auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  // Alpha starts at 255, so six digits give an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = nibble(hex[1 + 2 * i]), lo = nibble(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return White();
    // The first digit is the high half: "80" gives 8 * 16 + 0 = 128.
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace Tovrin::Engine
