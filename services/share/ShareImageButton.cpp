/*
 * Runs a share from press to answer: OnClick sets m_sharing and raises the overlay, Share waits
 * and then makes or reuses the watermarked copy, and ShareManager reports the outcome. Each way
 * out must lower the overlay and, if the button still exists, clear m_sharing; otherwise later
 * presses would be ignored.
 */
#include "services/share/ShareImageButton.h"

#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Button.h"
#include "services/GameAnalytics.h"
#include "services/share/ShareManager.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/SimpleTaskExecutor.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Utils::Tasks::SimpleTaskExecutor;

namespace {
void SetOverlay(bool open) {
  if (LoadingPopup* overlay = LoadingPopup::Instance()) overlay->SetActivePanel(open);
}
}  // namespace

void ShareImageButton::Start() {
  if (button) m_listener = button->onClick.AddListener([this] { OnClick(); });
}

void ShareImageButton::OnDestroy() {
  if (button && m_listener) button->onClick.RemoveListener(m_listener);
  ReleaseWatermark();
}

void ShareImageButton::OnDisable() { ReleaseWatermark(); }

void ShareImageButton::Set(std::string puzzleId, TexturePtr texture) {
  m_puzzleId = std::move(puzzleId);
  m_texture = std::move(texture);
  // The copy shows the previous picture; kept, it would be shared under the new id.
  ReleaseWatermark();
}

void ShareImageButton::ReleaseWatermark() {
  if (m_watermarkTexture) m_watermarkTexture->Release();
  // Leaves a null pointer, so a further call from OnDisable or OnDestroy does nothing.
  m_watermarkTexture.reset();
}

void ShareImageButton::OnClick() {
  if (m_sharing) return;  // the overlay is up; a second press waits for the first share
  m_sharing = true;
  SetOverlay(true);
  // On the app-wide runner, so the overlay is closed even if this screen goes meanwhile.
  SimpleTaskExecutor::RunCoroutine(Share(WeakRef<ShareImageButton>(this)));
}

// Static with a weak reference, because the button may be destroyed during the wait; it must be
// fetched and checked afterwards.
Routine ShareImageButton::Share(WeakRef<ShareImageButton> self) {
  co_await Seconds(kWaitBeforeShare);
  ShareImageButton* button = self.Get();
  if (!button || !button->node().ActiveInHierarchy()) {
    if (button) button->m_sharing = false;
    SetOverlay(false);
    co_return;
  }
  if (!button->m_watermarkTexture) {
    if (button->composeWatermark) button->m_watermarkTexture = button->composeWatermark(button->m_texture);
    else Tovrin::Log::Error("share: no watermark composition is set; nothing shared");
  }
  if (!button->m_watermarkTexture) {
    button->m_sharing = false;
    SetOverlay(false);
    co_return;
  }
  // Copied now, as Set may change the id before the sheet answers.
  const std::string puzzleId = button->m_puzzleId;
  // ShareImage copies the pixels before it returns, so the watermark may be released while the
  // sheet is still open.
  ShareManager::ShareImage(button->m_watermarkTexture, [self, puzzleId](bool shared) {
    SetOverlay(false);
    if (ShareImageButton* b = self.Get()) b->m_sharing = false;
    if (shared) GameAnalytics::LogShareGame(puzzleId);
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
