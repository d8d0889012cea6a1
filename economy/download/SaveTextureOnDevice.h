#pragma once
// Writes a picture as a JPEG (quality 100) into the game's album of the device's pictures
// folder, named after the puzzle and the local time: "<name escaped>_MMddhhmmss <number>.jpg",
// the number a random 10000..99998. A picture already in the album is never replaced: a name
// that is taken is tried again with another number. Encoding runs on a worker and the album
// answers from the frame loop, so no frame waits for either.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class SaveTextureOnDevice {
 public:
  static constexpr int kJpegQuality = 100;
  static constexpr int kMinNumber = 10000;  // the number is at least this
  static constexpr int kEndNumber = 99999;  // and below this
  static constexpr int kAttempts = 16;      // names tried before a save gives up

  // Saves and then calls callback(true) or, after an error-log line, callback(false); always
  // from a later frame, never inside this call. The readable copy lives until after the callback.
  static void SaveTexture(const Tovrin::Engine::TexturePtr& texture, const std::string& fileName,
                          std::function<void(bool)> callback);

  // "<fileName as a URI data string>_MMddhhmmss" (12-hour clock) for the local time `when`.
  static std::string BaseName(std::string_view fileName, const std::tm& when);
  // The album's file name: the base name, a space, the number and ".jpg".
  static std::string FileName(std::string_view baseName, int number);

  // The local time the names are made from; tests fix it. Null restores the system clock.
  static void SetClockForTesting(std::function<std::tm()> clock);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
