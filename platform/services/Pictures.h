#pragma once
// Picture files: JPEG decode and encode, PNG decode and encode. Decoded pictures are PixelBuffers
// (8-bit RGBA, straight alpha, rows bottom-up; see platform/engine/Pixels.h) and the codecs flip
// rows at this edge. A byte string that is not a picture decodes to nullopt (with a log line).
#include "platform/engine/Pixels.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Tovrin::Platform::Pictures {

// Larger pictures are refused rather than risking an allocation a damaged header asks for.
inline constexpr int64_t kMaxPixels = int64_t{1} << 26;  // 67 million, 8192 x 8192

// Sniffs the format from the first bytes (JPEG or PNG).
std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes);
std::optional<PixelBuffer> DecodeJpeg(std::span<const uint8_t> bytes);
std::optional<PixelBuffer> DecodePng(std::span<const uint8_t> bytes);
// A picture file is read only when it is a regular file of at most this many bytes.
inline constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;
// nullopt (with a log line saying why) for anything that is not a readable picture file.
std::optional<PixelBuffer> LoadFile(const std::filesystem::path& file);

// JPEG of the picture's colour (alpha is dropped); quality 1..100 (clamped).
std::optional<std::vector<uint8_t>> EncodeJpeg(const PixelBuffer& picture, int quality = 90);
// Lossless PNG with alpha (screenshots, generated artwork).
std::optional<std::vector<uint8_t>> EncodePng(const PixelBuffer& picture);
// Writes the JPEG to the file, replacing it; false (and a log line) on failure.
bool SaveJpeg(const PixelBuffer& picture, const std::filesystem::path& file, int quality = 90);

}  // namespace Tovrin::Platform::Pictures
