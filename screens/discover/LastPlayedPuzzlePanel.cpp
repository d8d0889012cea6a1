/*
 * Shows the unfinished puzzle's cover and percentage and reopens its game. Set must run first: it
 * stores the puzzle and its progress, lifts an earlier dismissal and requests the cover, which
 * arrives through a callback. ShowAnim and HideAnim then slide the node around the position read
 * in Awake, sharing one running sequence in anim. ContinuePlay passes the puzzle, progress and
 * cover to the loading screen.
 */
#include "screens/discover/LastPlayedPuzzlePanel.h"

#include "content/pictures/Texture2DDatabase.h"
#include "game/DifficultyManager.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "screens/lists/PuzzleObject.h"
#include "shell/RandomRange.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/View.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

// Both animations measure from this resting position, so it has to be read before either has moved
// the node.
void LastPlayedPuzzlePanel::Awake() { anchoredPos = node().anchoredPosition(); }

void LastPlayedPuzzlePanel::Start() {
  if (cancelButton)
    cancelButton->onClick.AddListener([this] {
      HideAnim();
      // Makes later ShowAnim calls from scrolling return early, until the next Set clears it.
      dontShowAgain = true;
    });
  if (button) button->onClick.AddListener([this] { ContinuePlay(); });
}

void LastPlayedPuzzlePanel::Set(PuzzleDataPtr data, std::shared_ptr<ProgressSaveData> progress) {
  m_puzzleData = std::move(data);
  m_progress = std::move(progress);
  // Dropping the old cover keeps ContinuePlay from opening the new puzzle with the previous
  // picture.
  m_texture.reset();
  dontShowAgain = false;
  if (image) image->node().SetActive(false);
  if (percentText && m_progress)
    percentText->SetText(PuzzleObject::ProgressPercentText(m_progress->SolvedPieceCount, m_progress->NumberOfPieces()));
  if (!m_puzzleData) return;
  const std::int32_t requestId = Tovrin::Utils::RandomRange(0, 999999);
  // Stored before Load is called, because a picture already in memory can be answered inside that
  // call and is compared with this id.
  m_requestId = requestId;
  WeakRef<LastPlayedPuzzlePanel> self(this);
  Texture2DDatabase::Load(m_puzzleData->GetStreamingAssetsTexturePath(), requestId,
                          [self](const std::string&, std::int32_t id, TexturePtr texture) {
                            LastPlayedPuzzlePanel* panel = self.Get();
                            // Ignores an answer that comes after the panel is gone, belongs to an
                            // earlier Set, or brought no picture; in the last case ContinuePlay
                            // stays without effect.
                            if (!panel || id != panel->m_requestId || !texture) return;
                            panel->m_texture = texture;
                            if (panel->image) {
                              panel->image->SetTexture(texture);
                              panel->image->node().SetActive(true);
                            }
                          });
}

void LastPlayedPuzzlePanel::SetButtonsInteractable(bool value) {
  if (button) button->SetInteractable(value);
  if (cancelButton) cancelButton->SetInteractable(value);
}

void LastPlayedPuzzlePanel::ShowAnim() {
  if (dontShowAgain) return;
  SetButtonsInteractable(true);
  node().SetActive(true);
  // A hide still in progress would fight over position and alpha, and would end by deactivating
  // the node just shown.
  if (anim) anim->Kill();
  Node& rect = node();
  // Starts kSlide below the resting place and keeps x: with a resting y of 200 the panel rises
  // from 50 to 200 in half a second.
  rect.SetAnchoredPosition({rect.anchoredPosition().x, anchoredPos.y - kSlide});
  auto sequence = Tweens::MakeSequence();
  sequence->Join(Tweens::AnchorPosY(rect, anchoredPos.y, kAnimDuration));
  if (fade) {
    fade->alpha = 0;
    sequence->Join(Tweens::Fade(*fade, 1, kAnimDuration));
  }
  sequence->SetLifeToken(LifeToken());
  anim = sequence;
}

void LastPlayedPuzzlePanel::HideAnim() {
  // Disabled at once, so a panel on its way out can't be pressed. The slide and fade start from
  // the current position and alpha, so a hide that interrupts a show doesn't jump.
  SetButtonsInteractable(false);
  if (anim) anim->Kill();
  Node& rect = node();
  auto sequence = Tweens::MakeSequence();
  sequence->Join(Tweens::AnchorPosY(rect, anchoredPos.y - kSlide, kAnimDuration));
  if (fade) sequence->Join(Tweens::Fade(*fade, 0, kAnimDuration));
  WeakRef<Node> self(&rect);
  // Appended after the joined tweens, so the node stays active until the slide and fade have
  // finished.
  sequence->AppendCallback([self] {
    if (Node* n = self.Get()) n->SetActive(false);
  });
  sequence->SetLifeToken(LifeToken());
  anim = sequence;
}

void LastPlayedPuzzlePanel::ContinuePlay() {
  // The cover loads asynchronously, so a press before it arrives does nothing.
  if (!m_puzzleData || !m_progress || !m_texture) return;
  if (!loadingView) {
    Tovrin::Log::Warning("last played: this scene has no loading screen to open {}", m_puzzleData->PuzzleId());
    return;
  }
  TransferDictionary data;
  data.SetRef(TransferKeys::DataPuzzle, m_puzzleData);
  data.SetRef(TransferKeys::Progress, m_progress);
  data.SetRef(TransferKeys::Texture, m_texture);
  // The rewards follow the difficulty stored with the saved game.
  data.SetInt(TransferKeys::Coin, DifficultyManager::GetBonusCoinAmount(m_progress->Difficulty));
  data.SetInt(TransferKeys::Star, DifficultyManager::GetBonusStarAmount(m_progress->Difficulty));
  MoveTransition::Open(MoveTransitionType::Left, *loadingView, &data, true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
