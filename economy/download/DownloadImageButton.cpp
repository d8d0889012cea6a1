/*
 * Turns a click into either a direct save or the download popup. The choice is read from the
 * puzzle's progress record at each click, so a removal bought in the popup counts from the next
 * click without the button being told. The watermarked picture is blended on demand and dropped
 * when the button is disabled or given new values.
 */
#include "economy/download/DownloadImageButton.h"

#include "economy/download/BlendTextureWithWatermarkHelper.h"
#include "economy/download/DelayedPictureSave.h"
#include "economy/download/DownloadImagePopup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "save/SaveSystem.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void DownloadImageButton::Start() {
  WeakRef<DownloadImageButton> self(this);
  if (button)
    button->onClick.AddListener([self] {
      if (auto* download = self.Get()) download->OnClick();
    });
}

void DownloadImageButton::OnDisable() { ReleaseWatermark(); }

void DownloadImageButton::ReleaseWatermark() {
  // Only this button holds it (the popup borrowed it for one opening), so dropping the handle
  // frees it; Release() would blank a popup still fading out.
  m_watermarkTexture.reset();
}

void DownloadImageButton::Set(const std::string& puzzleId, TexturePtr texture, std::function<void()> onUserRemoveWatermark) {
  m_puzzleId = puzzleId;
  m_texture = std::move(texture);
  m_onUserRemoveWatermark = std::move(onUserRemoveWatermark);
  // OnClick tests the blended picture only for null, not for the puzzle it was made from, so one
  // left here would be shown for the new puzzle.
  ReleaseWatermark();
}

void DownloadImageButton::OnClick() {
  auto progress = SaveSystem::LoadPuzzleProgress(m_puzzleId);
  if (progress && progress->HasRemoveWatermark) {
    DelayedPictureSave::Start(m_texture, m_puzzleId, nullptr);
    return;
  }
  PopupManager* popups = PopupManager::Instance();
  DownloadImagePopup* popup = popups ? popups->DownloadImagePopup() : nullptr;
  if (!popup) {
    Tovrin::Log::Warning("download: this scene has no download popup");
    return;
  }
  if (!m_watermarkTexture) m_watermarkTexture = BlendTextureWithWatermarkHelper::BlendTexture_1024(m_texture);
  // Needed before every opening, because the popup drops its pictures when it is disabled.
  popup->Set(m_watermarkTexture, m_texture, m_puzzleId, m_onUserRemoveWatermark);
  popup->Open();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
