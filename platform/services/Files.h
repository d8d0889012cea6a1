#pragma once
// The app's folders and its built-in resources.
//
// Folders (desktop): the persistent data folder and the temporary cache folder are the XDG
// data and cache folders under the app's name; the pictures folder is the user's XDG
// pictures folder. With a data folder given (--data-dir D) they are D/data, D/cache and
// D/Pictures. Folders are created on first use.
//
// Built-in content comes from the assets (AssetSource.h: the folder or its packed archive),
// always by name, never by path. Resources are named by their path without extension
// ("GameData/DataCategories", "ImageData/watermark"); other entries by their whole name
// ("Fonts/NotoSans-Bold.ttf"). Content that is read by URL lives under StreamingAssets and is
// addressed as a file:// URL (the folder) or a jar:file:// URL (the archive, as on the phone).
#include "platform/engine/Pixels.h"
#include "platform/services/AssetSource.h"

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
  // At start-up (and by tests). Without a data folder the XDG folders are used. The assets are
  // an assets folder or its packed archive; false (logged) when they are neither, and then no
  // built-in content is found.
  static bool Configure(std::optional<std::filesystem::path> dataDir, std::filesystem::path assets);
  // The assets a run uses without --assets: $QUIRRA_ASSETS when set, else this checkout's folder.
  static std::filesystem::path DefaultAssetsLocation();

  static std::filesystem::path PersistentDataPath();
  static std::filesystem::path TemporaryCachePath();
  static std::filesystem::path PicturesPath();
  // Where the assets come from (the folder or the archive file), for messages and tests.
  static std::filesystem::path AssetsPath();
  static const AssetSource& Assets();
  static std::shared_ptr<const AssetSource> SharedAssets();
  // The URL of StreamingAssets (no trailing slash): for the folder "file://" and its absolute
  // path, for the archive "jar:file://" and the archive's absolute path, "!/assets/StreamingAssets".
  // '%', '#' and '?' of the install path are percent-escaped.
  static std::string StreamingAssetsUrl();
  // The entry a file:// or jar:file:// URL names inside this run's assets (percent-decoded);
  // nullopt when the URL points anywhere else.
  static std::optional<std::string> AssetEntryOfUrl(std::string_view url);

  // The entry of a resource: the first entry in the resource's folder whose name without
  // extension is the resource's last path element. nullopt when there is none or the name leaves the assets.
  static std::optional<std::string> FindResource(std::string_view name);
  static std::optional<std::string> LoadResourceText(std::string_view name);
  static std::optional<std::vector<uint8_t>> LoadResourceBytes(std::string_view name);
  static std::optional<PixelBuffer> LoadResourcePicture(std::string_view name);
  // An entry by its whole name ("Localization/Languages.tsv"); nullopt (logged) when absent.
  static std::optional<std::vector<uint8_t>> ReadAsset(std::string_view entry);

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
