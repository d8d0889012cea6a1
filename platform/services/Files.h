#pragma once
// The app's folders and its built-in resources.
//
// Folders (desktop): the persistent data folder and the temporary cache folder are the XDG
// data and cache folders under the app's name; the pictures folder is the user's XDG
// pictures folder. With a data folder given (--data-dir D) they are D/data, D/cache and
// D/Pictures. Folders are created on first use.
//
// Resources are files under the assets folder, named by their path without extension
// ("GameData/DataCategories", "ImageData/watermark"). Built-in content that is read by URL
// lives under assets/StreamingAssets and is addressed as a file:// URL.
#include "platform/engine/Pixels.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Platform {

class Files {
 public:
  // At start-up (and by tests). Without a data folder the XDG folders are used.
  static void Configure(std::optional<std::filesystem::path> dataDir, std::filesystem::path assetsDir);

  static std::filesystem::path PersistentDataPath();
  static std::filesystem::path TemporaryCachePath();
  static std::filesystem::path PicturesPath();
  static std::filesystem::path AssetsPath();
  // "file://" followed by the absolute path of assets/StreamingAssets (no trailing slash), with
  // '%', '#' and '?' in it percent-escaped.
  static std::string StreamingAssetsUrl();

  // The file of a resource: the one file in the resource's folder whose name without extension
  // is the resource's last path element. nullopt when there is none or the name leaves the assets.
  static std::optional<std::filesystem::path> FindResource(std::string_view name);
  static std::optional<std::string> LoadResourceText(std::string_view name);
  static std::optional<std::vector<uint8_t>> LoadResourceBytes(std::string_view name);
  static std::optional<PixelBuffer> LoadResourcePicture(std::string_view name);

  // Reads of whole files refuse anything larger than this (or the limit given).
  static constexpr uintmax_t kMaxReadBytes = uintmax_t{256} << 20;

  // Whole-file helpers; failures are logged and read as absent / false, never thrown. Only a
  // regular file is read (a folder, a device such as /dev/zero or a FIFO is refused without
  // waiting on it), and only when its size is within `limit`, checked before reading.
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file,
                                                       uintmax_t limit = kMaxReadBytes);
  // Writes through a temporary file and a rename, so a reader never sees half a file.
  static bool WriteBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
};

}  // namespace Tovrin::Platform
