/*
 * Carries one picture save from the request to the toast. Start moves its arguments into a
 * coroutine on the engine's global routines; that coroutine opens the overlay, waits, asks
 * SaveTextureOnDevice for the write and polls a shared answer once a frame. When the answer is in,
 * the overlay closes first, then the toast shows, then the caller's callback runs.
 */
#include "economy/download/DelayedPictureSave.h"

#include <memory>
#include <optional>

#include "economy/download/SaveTextureOnDevice.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "shell/audio/AudioManager.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// Looked up afresh for opening and for closing, so no popup pointer is held across the frames
// between. The popup manager's overlay is preferred; callers check the result for null.
LoadingPopup* Overlay() {
  PopupManager* popups = PopupManager::Instance();
  if (LoadingPopup* overlay = popups ? popups->LoadingPopup() : nullptr) return overlay;
  return LoadingPopup::Instance();
}

void Announce(bool saved) {
  if (LocalizedManager* texts = LocalizedManager::Instance()) {
    const auto& message = saved ? texts->ImageSavedSuccess() : texts->ImageSavedFailed();
    Toast::Show(message.GetLocalizedString(), DelayedPictureSave::kToastSeconds, true);
  }
  if (saved)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Ding);
}

Routine SaveBehindOverlay(TexturePtr texture, std::string imageName, std::function<void(bool)> after) {
  if (LoadingPopup* overlay = Overlay()) overlay->Open();
  co_await Seconds{DelayedPictureSave::kDelaySeconds};
  // An empty optional means no answer yet, so a failed save, which stores false, still ends the
  // wait below.
  auto answer = std::make_shared<std::optional<bool>>();
  SaveTextureOnDevice::SaveTexture(texture, imageName, [answer](bool saved) { *answer = saved; });
  while (!*answer) co_await NextFrame{};
  if (LoadingPopup* overlay = Overlay()) overlay->Close();
  Announce(**answer);
  if (after) after(**answer);
}

}  // namespace

void DelayedPictureSave::Start(TexturePtr texture, std::string imageName, std::function<void(bool)> after) {
  EngineCore* engine = EngineCore::CurrentOrNull();
  if (!engine) {
    Tovrin::Log::Error("save picture: no engine runs to save '{}'", imageName);
    return;
  }
  engine->GlobalRoutines().Start(SaveBehindOverlay(std::move(texture), std::move(imageName), std::move(after)));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
