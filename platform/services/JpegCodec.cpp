// JPEG through libjpeg-turbo. libjpeg reports fatal errors by calling error_exit, which here
// longjmps back to the setjmp in the same C-only function; every C++ object those functions
// touch lives in the caller, so no destructor is ever skipped.
#include "platform/engine/Log.h"
#include "platform/services/Pictures.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>  // the message codes

namespace Tovrin::Platform::Pictures {
namespace {

struct ErrorTrap {
  // Must stay the first member: libjpeg hands back a pointer to the manager, and the callbacks
  // cast it to the whole ErrorTrap.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool endedEarly;  // the data stopped before the picture did; libjpeg made up the rest
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, while
// the codec's state is still there, into the caller's trap where it outlives the codec.
void OnFatalError(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// Warnings (corrupt but readable data) stay quiet, except a cut: that is a damaged file.
void OnMessage(j_common_ptr info, int level) {
  // Negative levels are warnings, the others trace output. Setting the flag does not stop
  // decoding.
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorTrap*>(info->err)->endedEarly = true;
}

void InstallTrap(ErrorTrap& trap, jpeg_error_mgr*& err) {
  // Fills in the whole manager, so the two overrides have to follow it.
  err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = OnFatalError;
  trap.manager.emit_message = OnMessage;
  // A failure that formats no message then logs as empty text instead of uninitialised bytes.
  trap.message[0] = '\0';
  trap.endedEarly = false;
}

// Adobe CMYK JPEGs store inverted ink values.
Rgba32 FromInvertedCmyk(const uint8_t* p) {
  // K scales each inverted ink: a stored 200 with K 128 gives 200 * 128 / 255 = 100. K 0 gives
  // black, and the largest product, 65025, fits an int.
  const int k = p[3];
  return Rgba32{static_cast<uint8_t>(p[0] * k / 255), static_cast<uint8_t>(p[1] * k / 255),
                static_cast<uint8_t>(p[2] * k / 255), 255};
}

bool DecodeInto(const uint8_t* data, size_t size, PixelBuffer* out, std::vector<uint8_t>* cmykRow, ErrorTrap* trap) {
  jpeg_decompress_struct info{};
  // Error handling and the jump target must be in place before the codec is created, since
  // creating it can already raise a fatal error.
  InstallTrap(*trap, info.err);
  if (setjmp(trap->jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // libjpeg turns YCCK into CMYK but neither into RGB, so both go through cmykRow and
  // FromInvertedCmyk. Other pictures are decoded straight into the Rgba32 rows.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  // Multiplied in 64 bits: 65535 x 65535 is about 4.29 billion, too much for a 32-bit int. The
  // limit is tested before the pixel buffer is allocated.
  const int64_t pixels = int64_t{info.output_width} * info.output_height;
  if (pixels <= 0 || pixels > kMaxPixels) {
    std::snprintf(trap->message, sizeof trap->message, "%ux%u is too large", info.output_width, info.output_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->pixels.assign(static_cast<size_t>(pixels), Rgba32{0, 0, 0, 255});
  if (cmyk) cmykRow->resize(static_cast<size_t>(out->width) * 4);
  while (info.output_scanline < info.output_height) {
    // Scanlines arrive top-down; the buffer is bottom-up.
    const int y = out->height - 1 - static_cast<int>(info.output_scanline);
    // The row is worked out before the read, which advances output_scanline. With height 10,
    // scanline 0 lands in row 9 and scanline 9 in row 0.
    Rgba32* row = &out->At(0, y);
    JSAMPROW target = cmyk ? cmykRow->data() : reinterpret_cast<JSAMPROW>(row);
    jpeg_read_scanlines(&info, &target, 1);
    if (cmyk)
      for (int x = 0; x < out->width; ++x) row[x] = FromInvertedCmyk(cmykRow->data() + x * 4);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// jpeg_mem_dest allocates with malloc, so the buffer has to go back through free, not delete.
struct FreeDeleter {
  void operator()(unsigned char* p) const { std::free(p); }
};

bool EncodeInto(const PixelBuffer* picture, int quality, std::unique_ptr<unsigned char, FreeDeleter>* result,
                unsigned long* resultSize, ErrorTrap* trap) {
  jpeg_compress_struct info{};
  InstallTrap(*trap, info.err);
  unsigned char* buffer = nullptr;
  if (setjmp(trap->jump)) {
    jpeg_destroy_compress(&info);
    result->reset(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  // Starting from a null buffer, libjpeg allocates the output and enlarges it as needed.
  jpeg_mem_dest(&info, &buffer, resultSize);
  info.image_width = static_cast<JDIMENSION>(picture->width);
  info.image_height = static_cast<JDIMENSION>(picture->height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  // Derives the file's colour space and the component table from in_color_space, so it comes after
  // that field and before the quality and sampling changes.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (quality >= 90) {
    // Full-resolution colour at high quality, so a quality-100 picture comes back nearly exact.
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const int y = picture->height - 1 - static_cast<int>(info.next_scanline);
    // The cast serves libjpeg's non-const signature; the row is only read. Alpha is not stored, as
    // JPEG has no such channel.
    auto row = reinterpret_cast<JSAMPROW>(const_cast<Rgba32*>(&picture->At(0, y)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Flushes the last data and sets the final buffer and size, so ownership passes to `result` only
  // afterwards.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  result->reset(buffer);
  return true;
}

}  // namespace

// A fatal error gives nullopt, and a partly filled picture is discarded with it. A cut file still
// returns its picture, with a warning.
std::optional<PixelBuffer> DecodeJpeg(std::span<const uint8_t> bytes) {
  static_assert(sizeof(Rgba32) == 4, "RGBA rows are handed to libjpeg as bytes");
  if (bytes.empty()) return std::nullopt;
  PixelBuffer picture;
  std::vector<uint8_t> cmykRow;
  ErrorTrap trap;
  if (!DecodeInto(bytes.data(), bytes.size(), &picture, &cmykRow, &trap)) {
    Log::Warning("JPEG: not a readable picture: {}", trap.message);
    return std::nullopt;
  }
  if (trap.endedEarly)
    Log::Warning("JPEG: the data ends early ({} bytes); the {}x{} picture is shown as far as it could be read",
                 bytes.size(), picture.width, picture.height);
  return picture;
}

std::optional<std::vector<uint8_t>> EncodeJpeg(const PixelBuffer& picture, int quality) {
  // EncodeInto takes row addresses from width and height alone, so a pixel vector of another size
  // would be read out of bounds.
  if (picture.Empty() || picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
    Log::Error("JPEG: cannot encode an empty or inconsistent picture ({}x{})", picture.width, picture.height);
    return std::nullopt;
  }
  // Clamped, not refused: 0 becomes 1 and 150 becomes 100.
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  std::unique_ptr<unsigned char, FreeDeleter> buffer;
  unsigned long size = 0;
  ErrorTrap trap;
  if (!EncodeInto(&picture, quality, &buffer, &size, &trap)) {
    Log::Error("JPEG: encoding failed: {}", trap.message);
    return std::nullopt;
  }
  return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

}  // namespace Tovrin::Platform::Pictures
