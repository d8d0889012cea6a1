// The committed sound files are what the game expects: one per kind, mono 16-bit 44.1 kHz,
// short (the fanfare excepted) and about equally loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Files.h"

namespace {

// The fields stay zero when the file has no usable "fmt " chunk, so a wrong header shows up as
// failed expectations in the test.
struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Reads four bytes, lowest first. Each goes through uint8_t because char may be signed, and a byte
// such as 0xAC would otherwise spread its sign into the higher bits. The bytes 44 AC 00 00 give
// 0xAC44, which is 44100. The caller must make sure that at + 3 is inside the buffer.
uint32_t U32(const std::vector<char>& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::vector<char>& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Walks the chunks after the 12-byte header and skips the kinds it doesn't know. A file that can't
// be opened reads as empty and so gives nullopt, as does a chunk that claims more bytes than are
// left.
std::optional<Wav> ReadWav(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return std::nullopt;
  Wav wav;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = U32(b, at + 4);
    if (at + 8 + size > b.size()) return std::nullopt;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      // The chunk's body starts at at + 8, so these are body offsets 2, 4 and 14.
      wav.channels = U16(b, at + 10);
      wav.rate = static_cast<int>(U32(b, at + 12));
      wav.bits = U16(b, at + 22);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      for (size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<int16_t>(U16(b, at + 8 + i)));
    }
    // Chunks are padded to an even length, and the pad byte isn't counted in size: a 5-byte body
    // moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return wav;
}

// dB below full scale of the loudest 50 ms.
double LoudestRmsDb(const Wav& wav) {
  // At 44100 Hz the window is 2205 samples and moves by 551, so a short burst isn't missed by
  // falling across two windows.
  const size_t window = static_cast<size_t>(wav.rate / 20);
  double best = 0;
  for (size_t start = 0; start + window <= wav.samples.size(); start += window / 4) {
    double sum = 0;
    for (size_t i = start; i < start + window; ++i) sum += std::pow(wav.samples[i] / 32768.0, 2);
    best = std::max(best, sum / window);
  }
  // The factor is 10, not 20, because best is a mean square whose root was never taken. The floor
  // keeps silence at -120 dB instead of minus infinity.
  return 10 * std::log10(std::max(best, 1e-12));
}

TEST(SoundFiles, EveryKindHasAShortMonoClipAndNoneIsMuchLouderThanAnother) {
  const auto folder = std::filesystem::path(QJ_DEFAULT_ASSETS_DIR) / "Sounds";  // the checkout's files
  std::vector<double> loudness;
  for (const char* kind : {"Click", "Clink", "PutPiece", "PutPieceCorrect", "Victory", "CollectCoins", "HintAutoCorrect",
                           "HintOverlay", "Ding"}) {
    SCOPED_TRACE(kind);
    const auto wav = ReadWav((folder / (std::string(kind) + ".wav")).string());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_EQ(wav->bits, 16);
    const double seconds = static_cast<double>(wav->samples.size()) / 44100;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, std::string(kind) == "Victory" ? 3.0 : 1.5);
    loudness.push_back(LoudestRmsDb(*wav));
  }
  const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LT(*loudest - *quietest, 3.0);
  EXPECT_GT(*quietest, -30.0);  // and none is faint
}

}  // namespace
