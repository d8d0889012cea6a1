/*
 * Writes a clip as a 44-byte header followed by its samples, with the helpers splitting each
 * number into bytes. The sizes come from the sample count up front, so the header is never
 * revisited.
 */
#include "WavFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace SoundEffects {

namespace {
// Shifting the bytes out lowest first gives the little-endian order WAV requires, whatever the
// host's own order.
void U32(std::ofstream& o, std::uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  o.write(reinterpret_cast<const char*>(b), 4);
}
void U16(std::ofstream& o, std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  o.write(reinterpret_cast<const char*>(b), 2);
}
}  // namespace

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
  std::ofstream o(file, std::ios::binary | std::ios::trunc);
  if (!o) {
    std::fprintf(stderr, "make-sounds: cannot write %s\n", file.string().c_str());
    return false;
  }
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  o.write("RIFF", 4);
  // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
  // data chunk's heading.
  U32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  U32(o, 16);
  U16(o, 1);  // PCM
  U16(o, 1);  // mono
  U32(o, kSampleRate);
  U32(o, kSampleRate * 2);
  U16(o, 2);
  U16(o, 16);
  o.write("data", 4);
  U32(o, bytes);
  for (double s : samples) {
    // Clamping first keeps the product within int16_t; -1 becomes -32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
    U16(o, static_cast<std::uint16_t>(v));
  }
  return static_cast<bool>(o);
}

}  // namespace SoundEffects
