#pragma once
// Sharing through the system share sheet: a finished picture with the app's marketplace links,
// or the links alone.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class ShareManager {
 public:
  // The picture is written here, in the app's temporary cache folder, for the sheet to take.
  static constexpr std::string_view kTemporaryFileName = "shared image.jpg";
  static constexpr int kJpegQuality = 100;

  // "Apple Store: <appleStoreUrl>\nGoogle Play: <googlePlayStoreUrl>"; a missing link reads
  // as empty.
  static std::string ShareText();

  // Shares the picture with the share text. callback(true) only when the sheet reports that
  // something was shared; callback(false) for not shared, unknown, or a picture that could not
  // be prepared. Called once, on the main thread, a frame or more later.
  static void ShareImage(Tovrin::Engine::TexturePtr imageToShare, std::function<void(bool)> callback);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
