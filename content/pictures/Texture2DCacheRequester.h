#pragma once
// The encrypted on-device picture cache. Under the persistent data folder, the folder
// kCacheFolder holds one folder per picture, named by the key hash of its URL (never by the URL
// itself, so no URL can name a place outside the cache), with two files: kPixelFile, the raw
// pixels, and kMetadataFile, Texture2DCacheMetadata as JSON; both AES-encrypted with the app's
// key (MyEncryption). Reading, decrypting and encrypting run on a worker thread.
//
// An entry that is incomplete is absent; one that does not decrypt, does not parse or whose
// pixels do not match its size is deleted (with a log line) and so fetched again. A cache
// folder that cannot be written means pictures are not cached; they are still delivered.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/pictures/Texture2DRequestCallback.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class Texture2DCacheRequester {
 public:
  static constexpr std::string_view kCacheFolder = "c6910fc84fe078dfe047a59496f1b7e9";
  static constexpr std::string_view kPixelFile = "e2d07dfeb687ab3b18bb038bf1da2e1f";
  static constexpr std::string_view kMetadataFile = "e510b6f6f4c758ae39d90f120616ebc3";

  // Writes a readable picture under the key (its URL), replacing an older entry. The pixels
  // are copied at once; encryption and writing finish a few frames later.
  static void AddCache(const std::string& key, const Tovrin::Engine::TexturePtr& readableTexture);
  // Reads the key's entry back as a waiting routine on the main-thread runner and answers
  // through the callback, with null when there is no usable entry. Waits for a write of the
  // same key that is still running.
  static void LoadCache(const std::string& key, std::int32_t id, Texture2DRequestCallback callback);

  static std::filesystem::path CacheRoot();
  // Nothing when the key hash cannot be computed (then nothing is cached).
  static std::optional<std::filesystem::path> PictureFolder(std::string_view key);
  // Writes started and not yet finished (all keys).
  static int PendingWrites();
  // Forgets the writes in flight (tests, with the engine that ran them gone).
  static void Reset();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
