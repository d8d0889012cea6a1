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
  const int64_t pixels = int64_t{image.width} * image.height;
  if (pixels <= 0 || pixels > kMaxPixels) {
    Log::Warning("PNG: {}x{} is too large", image.width, image.height);
    png_image_free(&image);
    return std::nullopt;
  }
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

}  // namespace Tovrin::Platform::Pictures
