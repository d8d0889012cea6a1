/*
 * Sends a picture to the share sheet in steps: the pixels are copied during the call, a worker
 * encodes them into a temporary JPEG, and the follow-up passes file and text to the sheet. A
 * missing picture or a failed write also ends in the callback, so the caller can undo its waiting
 * state in one place.
 */
#include "services/share/ShareManager.h"

#include <filesystem>
#include <system_error>

#include "content/config/ConfigManager.h"
#include "content/pictures/Texture2DHelper.h"
#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "platform/share/ShareSheet.h"
#include "shell/SimpleTaskExecutor.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Platform::ShareResult;
using Tovrin::Platform::ShareSheet;
using Tovrin::Utils::Tasks::SimpleTaskExecutor;
namespace fs = std::filesystem;

std::string ShareManager::ShareText() {
  return "Apple Store: " + ConfigManager::AppleStoreURL().value_or("") + "\nGoogle Play: " +
         ConfigManager::GooglePlayStoreURL().value_or("");
}

void ShareManager::ShareImage(TexturePtr imageToShare, std::function<void(bool)> callback) {
  std::string text = ShareText();
  const fs::path file = Tovrin::Platform::Files::TemporaryCachePath() / kTemporaryFileName;
  // Lets the paths below report without testing for an empty callback, which would throw when
  // called.
  auto finish = [callback](bool shared) {
    if (callback) callback(shared);
  };

  TexturePtr copy = Texture2DHelper::CreateReadableTexture(imageToShare);
  if (!copy || !copy->Pixels()) {
    Tovrin::Log::Error("share: no picture to share");
    SimpleTaskExecutor::RunTask([] {}, [finish] { finish(false); });  // answered later, as a sheet is
    return;
  }
  // Encoding a full picture at the best quality takes a while: a worker does it and writes the file.
  Tovrin::PixelBuffer pixels = *copy->Pixels();
  // Comes after the pixels are copied out; from here on the worker needs the buffer and not the
  // texture.
  copy->Release();
  SimpleTaskExecutor::RunTask(
      [pixels = std::move(pixels), file] { return Tovrin::Platform::Pictures::SaveJpeg(pixels, file, kJpegQuality); },
      [text = std::move(text), file, finish](bool written) {
        if (!written) {
          Tovrin::Log::Error("share: the picture could not be written to '{}'", file.string());
          finish(false);
          return;
        }
        ShareSheet::Instance().Share(text, file, [file, finish](ShareResult result) {
          Tovrin::Log::Info("share: {}", Tovrin::Platform::ShareResultName(result));
          finish(result == ShareResult::Shared);
          // The file has to last until the sheet has answered. The error_code overload keeps a
          // failed delete from throwing.
          std::error_code ec;
          fs::remove(file, ec);
        });
      });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
