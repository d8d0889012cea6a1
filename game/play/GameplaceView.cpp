/*
 * Receives a puzzle, covers the board with its picture while the controller prepares it, then
 * fades the picture out and the play parts in. OnViewTransferData copies the values and starts
 * DelayedLoad, which gives the controller a callback; that callback runs Reveal, and the last step
 * of Reveal makes the parts usable. m_loading links these stages: it is set when DelayedLoad
 * begins and cleared when the reveal ends, and OnDisable reads it to tell whether the board must
 * be quit.
 */
#include "game/play/GameplaceView.h"

#include "game/board/GameplaceController.h"
#include "game/board/IEarnHintsOffer.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TweenShortcuts.h"
#include "save/SaveSystem.h"
#include "services/GameAnalytics.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void GameplaceView::OnViewTransferData(View*, const TransferDictionary* data) {
  if (!data) return;
  m_texture = data->GetRef<Texture>(TransferKeys::Texture);
  auto gameplay = data->GetRef<GameplaySaveData>(TransferKeys::SaveData);
  // Copies the snapshot out of the shared object; when none was handed over, a blank record
  // without a puzzle id stands in, so the code below needs no null test.
  m_gameplayData = gameplay ? *gameplay : GameplaySaveData(std::nullopt);
  m_progress = data->GetRef<ProgressSaveData>(TransferKeys::Progress);
  m_coin = data->GetInt(TransferKeys::Coin).value_or(0);
  m_star = data->GetInt(TransferKeys::Star).value_or(0);

  for (RoundedImage* image : imagesToRounded) {
    if (!image) continue;
    // The difficulty itself serves as the radius: a Difficulty of 36 passes 36.0.
    image->SetRadius(static_cast<float>(m_gameplayData.Difficulty));
    image->SetTexture(m_texture);
  }
  if (progressFill) progressFill->fillAmount = 0;
  if (earnHintsButton) earnHintsButton->StopCounting();
  // A DelayedLoad from an earlier hand-over that is still waiting would otherwise call
  // LoadGameplay as well, with the new values.
  StopAllRoutines();
  StartRoutine(DelayedLoad());

  SaveSystem::App().LastPlayedPuzzleId = m_gameplayData.PuzzleId;
  SaveSystem::SaveApp();
  if (m_progress) GameAnalytics::LogStartPuzzle(*m_progress);
}

// Alpha and input change together, because a group faded to 0 could otherwise still take the
// player's touches.
void GameplaceView::SetPlayPartsShown(float alpha, bool interactable) {
  for (CanvasGroup* fade : {piecesScrollFade, boardFade, topBarFade}) {
    if (!fade) continue;
    fade->alpha = alpha;
    fade->interactable = interactable;
    fade->blocksRaycasts = interactable;
  }
}

Routine GameplaceView::DelayedLoad() {
  m_loading = true;
  // An older reveal still running would end by hiding the preview and clearing m_loading in the
  // middle of the new load.
  if (m_reveal) m_reveal->Kill(false);
  if (previewImage) {
    previewImage->node().SetActive(true);
    previewImage->SetFade(1);
  }
  SetPlayPartsShown(0, false);
  co_await Seconds(kLoadDelay);
  if (!controller) {
    Tovrin::Log::Error("play screen: no board set; the puzzle cannot be played");
    co_return;
  }
  WeakRef<GameplaceView> self(this);
  controller->LoadGameplay(m_texture, m_gameplayData, m_progress, m_coin, m_star, [self] {
    // The board calls back when its cutting is done, on this screen or long after it left.
    GameplaceView* view = self.Get();
    if (view && view->node().ActiveInHierarchy()) view->Reveal();
  });
}

void GameplaceView::Reveal() {
  if (m_reveal) m_reveal->Kill(false);
  auto sequence = Tweens::MakeSequence();
  sequence->SetTarget(this)->SetLifeToken(LifeToken());
  // The joined fades start together with this first step, so a missing preview is replaced by an
  // interval of equal length. The top bar is done after 0.5 s, tray and board after 0.7 s, and the
  // closing callback follows at 0.7 s.
  if (previewImage && previewImage->fade)
    sequence->Append(Tweens::Fade(*previewImage->fade, 0, kRevealDuration)->From(1.0f));
  else
    sequence->AppendInterval(kRevealDuration);
  if (piecesScrollFade) sequence->Join(Tweens::Fade(*piecesScrollFade, 1, kRevealDuration));
  if (boardFade) sequence->Join(Tweens::Fade(*boardFade, 1, kRevealDuration));
  if (topBarFade) sequence->Join(Tweens::Fade(*topBarFade, 1, kTopBarRevealDuration));
  WeakRef<GameplaceView> self(this);
  sequence->AppendCallback([self] {
    GameplaceView* view = self.Get();
    if (!view) return;
    if (view->previewImage) view->previewImage->node().SetActive(false);
    view->SetPlayPartsShown(1, true);
    view->m_loading = false;
  });
  m_reveal = sequence;
}

// Once the reveal has ended m_loading is false, so leaving a board in play does not call OnQuit
// from here.
void GameplaceView::OnDisable() {
  // Left while loading or revealing: the board is not left half made.
  if (m_loading && controller) {
    if (m_reveal) m_reveal->Kill(false);
    controller->OnQuit();
    m_loading = false;
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
