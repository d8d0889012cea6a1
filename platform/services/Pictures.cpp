/*
 * Picks a codec by the leading bytes of the content, never by file name, and adds loading from and
 * saving to files around the codecs.
 */
#include "platform/services/Pictures.h"

#include "platform/engine/Log.h"
#include "platform/services/Files.h"


namespace Tovrin::Platform::Pictures {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> signature) {
  // Checked first, so the loop below cannot index past a short input.
  if (bytes.size() < signature.size()) return false;
  size_t i = 0;
  for (uint8_t b : signature)
    if (bytes[i++] != b) return false;
  return true;
}

}  // namespace

std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(bytes);
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return DecodePng(bytes);
  Log::Warning("picture: {} bytes that are neither JPEG nor PNG", bytes.size());
  return std::nullopt;
}

std::optional<PixelBuffer> LoadFile(const std::filesystem::path& file) {
  const auto bytes = Files::ReadBytes(file, kMaxFileBytes);
  if (!bytes) return std::nullopt;
  auto picture = Decode(*bytes);
  // Decode sees only bytes, so the file's name is logged here.
  if (!picture) Log::Warning("picture: '{}' does not decode", file.string());
  return picture;
}

bool SaveJpeg(const PixelBuffer& picture, const std::filesystem::path& file, int quality) {
  auto bytes = EncodeJpeg(picture, quality);
  // When encoding fails, WriteBytes is not reached and an existing file stays as it was.
  return bytes && Files::WriteBytes(file, *bytes);
}

}  // namespace Tovrin::Platform::Pictures
