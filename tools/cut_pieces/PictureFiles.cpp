/*
 * Decodes PNG and JPEG files into RGBA pixel buffers whose first row is the bottom of the picture,
 * and encodes such buffers as PNG. ReadPicture loads the whole file into memory, picks a decoder
 * from the leading bytes and folds every decoding failure into one log line and nullopt. Both
 * directions flip the row order, because the two file formats run from the top down.
 */
#include "tools/cut_pieces/PictureFiles.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"

namespace QuirraTools {
namespace {

using Bytes = std::vector<unsigned char>;

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The size test comes first so that a file shorter than the signature is rejected without reading
// past its end.
bool IsPng(const Bytes& data) { return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0; }
bool IsJpeg(const Bytes& data) { return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

std::optional<Tovrin::PixelBuffer> DecodePng(const Bytes& data) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return std::nullopt;
  // Set between begin and finish, this makes libpng convert any palette, grey or 16-bit source to
  // 8-bit RGBA, which matches the buffer.
  image.format = PNG_FORMAT_RGBA;
  Tovrin::PixelBuffer pixels(static_cast<int>(image.width), static_cast<int>(image.height));
  // A negative row stride makes libpng fill the buffer bottom row first.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.pixels.data(), stride, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}

struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to the manager, and error_exit casts
  // it to the enclosing JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

std::optional<Tovrin::PixelBuffer> DecodeJpeg(const Bytes& data) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  // libjpeg's own error_exit ends the process, and a replacement must not return to the library,
  // hence the jump back to setjmp. It is installed after jpeg_std_error, which fills in every
  // handler.
  error.manager.error_exit = [](j_common_ptr common) { std::longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1); };
  error.manager.output_message = [](j_common_ptr) {};
  // Declared before setjmp so a long jump leaves nothing half-built behind.
  Tovrin::PixelBuffer pixels;
  std::vector<unsigned char> row;
  // Armed before the first libjpeg call that can fail, so errors from any later step land here and
  // release the decompressor.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // Reading the header chooses a default output colour space, so the override goes after it and
  // before decompression starts. The three bytes per pixel below depend on it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  pixels = Tovrin::PixelBuffer(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  row.resize(static_cast<size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    // Taken before jpeg_read_scanlines, which advances output_scanline. In a picture 480 rows
    // high, scanline 0 goes to y = 479 and scanline 479 to y = 0.
    const int y = pixels.height - 1 - static_cast<int>(info.output_scanline);
    unsigned char* rowPtr = row.data();
    jpeg_read_scanlines(&info, &rowPtr, 1);
    for (int x = 0; x < pixels.width; ++x) pixels.At(x, y) = {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255};
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

}  // namespace

std::optional<Tovrin::PixelBuffer> ReadPicture(const std::filesystem::path& path) {
  const auto data = ReadFile(path);
  if (!data) {
    Tovrin::Log::Error("cannot read picture {}", path.string());
    return std::nullopt;
  }
  std::optional<Tovrin::PixelBuffer> pixels = IsPng(*data) ? DecodePng(*data) : IsJpeg(*data) ? DecodeJpeg(*data) : std::nullopt;
  if (!pixels || pixels->Empty()) {
    Tovrin::Log::Error("not a readable JPEG or PNG picture: {}", path.string());
    return std::nullopt;
  }
  return pixels;
}

bool WritePng(const Tovrin::PixelBuffer& pixels, const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  // The negative stride tells libpng that the buffer starts with the bottom row; a 100 pixel wide
  // picture gives -400.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.pixels.data(), stride, nullptr)) {
    Tovrin::Log::Error("cannot write {}: {}", path.string(), image.message);
    return false;
  }
  return true;
}

}  // namespace QuirraTools
