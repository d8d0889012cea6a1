#pragma once
// Reading JPEG/PNG files into bottom-up pixel buffers and writing PNGs, for the
// command-line tools. A file that cannot be read gives nullopt and a log line.
#include <filesystem>
#include <optional>

#include <cstddef>  // Pixels.h uses size_t without including it

#include "platform/engine/Pixels.h"

namespace QuirraTools {

std::optional<Tovrin::PixelBuffer> ReadPicture(const std::filesystem::path& path);
// Straight alpha, rows top-down as PNG stores them.
bool WritePng(const Tovrin::PixelBuffer& pixels, const std::filesystem::path& path);

}  // namespace QuirraTools
