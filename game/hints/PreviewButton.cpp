/*
 * Swaps the play screen for the whole picture at once, with no tween. Use flips the flag and
 * SetActiveHint applies it to both sides, the picture getting the state and everything else its
 * opposite; Clean returns to the board silently.
 */
#include "game/hints/PreviewButton.h"

#include "shell/audio/AudioManager.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void PreviewButton::Start() {
  if (button) m_clickListener = button->onClick.AddListener([this] { Use(); });
}

void PreviewButton::OnDestroy() {
  if (button && m_clickListener) button->onClick.RemoveListener(m_clickListener);
}

void PreviewButton::Use() {
  m_isActiving = !m_isActiving;
  SetActiveHint(m_isActiving);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::HintOverlay);
}

// Doesn't update m_isActiving; Use and Clean set it before calling.
void PreviewButton::SetActiveHint(bool active) {
  if (previewImage) previewImage->node().SetActive(active);
  if (bottomBar) bottomBar->SetActive(!active);
  if (board) board->SetActive(!active);
  for (CanvasGroup* fade : {hintFade, overlayFade, backgroundFade}) {
    if (!fade) continue;
    // These groups stay active and are only made transparent, so interactable is cleared as well
    // to keep presses out.
    fade->alpha = active ? 0.0f : 1.0f;
    fade->interactable = !active;
  }
}

void PreviewButton::Clean() {
  m_isActiving = false;
  SetActiveHint(false);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
