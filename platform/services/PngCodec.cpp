// PNG decoding through libpng's simplified API, which reports errors by return value.
#include "platform/engine/Log.h"
#include "platform/services/Pictures.h"

#include <png.h>

namespace Tovrin::Platform::Pictures {

std::optional<PixelBuffer> DecodePng(std::span<const uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Log::Warning("PNG: not a readable picture: {}", bytes.empty() ? "no bytes" : image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  // The header alone has been read so far, so the size is checked before any pixel memory is
  // allocated. The product is taken in 64 bits: 8192 x 8192 gives exactly kMaxPixels and passes,
  // one more row is refused. The bound also keeps the casts to int and the row stride of four
  // bytes per pixel in range.
  const int64_t pixels = int64_t{image.width} * image.height;
  if (pixels <= 0 || pixels > kMaxPixels) {
    Log::Warning("PNG: {}x{} is too large", image.width, image.height);
    png_image_free(&image);
    return std::nullopt;
  }
  // Set after the header is read, since that call fills in the file's own format; libpng then
  // converts whatever the file holds to RGBA.
  image.format = PNG_FORMAT_RGBA;
  PixelBuffer picture(static_cast<int>(image.width), static_cast<int>(image.height));
  // A negative row stride makes libpng write the rows bottom-up, the buffer's order.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), stride, nullptr)) {
    Log::Warning("PNG: decoding failed: {}", image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

std::optional<std::vector<uint8_t>> EncodePng(const PixelBuffer& picture) {
  // libpng gets a bare pointer and trusts the stated dimensions, so a buffer with fewer pixels
  // than width x height would be read past its end.
  if (picture.Empty() || picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
    Log::Error("PNG: cannot encode an empty or inconsistent picture ({}x{})", picture.width, picture.height);
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));  // bottom-up rows
  png_alloc_size_t size = 0;
  // With no output buffer this pass only reports the size needed; the second pass writes into a
  // buffer of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), stride, nullptr)) {
    Log::Error("PNG: encoding failed: {}", image.message);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), stride, nullptr)) {
    Log::Error("PNG: encoding failed: {}", image.message);
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace Tovrin::Platform::Pictures
