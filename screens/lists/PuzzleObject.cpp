/*
 * Runs a reusable puzzle tile through two stages. Set puts it back to a placeholder that can't be
 * pressed and requests the cover; OnPicture accepts the matching answer, reads the saved progress
 * for the labels and reveals the tile, with a fade if the picture wasn't cached. The request id
 * and path tie an answer to the current puzzle. A press passes the puzzle and its cover to the
 * detail screen.
 */
#include "screens/lists/PuzzleObject.h"

#include <cmath>
#include <fmt/format.h>

#include "content/pictures/Texture2DDatabase.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "screens/detail/PuzzleDetailView.h"
#include "screens/lists/FavoriteToggle.h"
#include "shell/RandomRange.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

std::string PuzzleObject::ProgressPercentText(std::int32_t solvedPieces, std::int32_t numberOfPieces) {
  int percent = 0;
  if (numberOfPieces > 0) {
    const float p = static_cast<float>(solvedPieces) * 100.0f / static_cast<float>(numberOfPieces);
    // Truncated so that an unfinished puzzle doesn't read 100%: 199 of 200 is 99.5 and gives 99%.
    percent = static_cast<int>(std::trunc(p));
  }
  // Raises small results and the zero total to 1: 1 of 300 is 0.33, truncates to 0 and shows 1%.
  if (percent < 1) percent = 1;
  return fmt::format("{}%", percent);
}

void PuzzleObject::Start() {
  if (button) listener_ = button->onClick.AddListener([this] { OnButtonPress(); });
}

void PuzzleObject::OnDestroy() { StopFade(); }

void PuzzleObject::StopFade() {
  if (m_fade) m_fade->Kill();
  m_fade.reset();
}

void PuzzleObject::Set(PuzzleDataPtr data) {
  m_puzzleData = std::move(data);
  m_texture.reset();
  // With no puzzle the visuals stay as they are, and OnPicture rejects a late answer because the
  // data is null.
  if (!m_puzzleData) return;
  if (favoriteToggle) favoriteToggle->SetData(m_puzzleData->PuzzleId());

  // Stopped before the reset, or the previous puzzle's fade would go on raising the alpha and
  // finally hide the placeholder.
  StopFade();
  if (holdFade) holdFade->node().SetActive(false);
  if (image) {
    image->SetTexture(nullptr);
    // Transparent as well as without texture, so the empty image doesn't cover the placeholder.
    if (image->image) image->image->color = Color{1, 1, 1, 0};
  }
  if (button) button->SetInteractable(false);
  if (placeholdObj) placeholdObj->SetActive(true);

  m_path = m_puzzleData->GetStreamingAssetsTexturePath();
  // Asked before Load, which may itself bring the picture into the cache and make a first load
  // look like a repeated one.
  m_fadeIn = !Texture2DDatabase::IsTextureSavedOnCache(m_path);
  // The id and path must both be in place before Load, since OnPicture may run inside it and
  // compares against them.
  m_requestId = Tovrin::Utils::RandomRange(0, 999999);
  node().SetName(fmt::format("{}, {}", m_puzzleData->PuzzleId(), m_puzzleData->SortIndex()));
  WeakRef<PuzzleObject> self(this);
  // A picture in memory is answered inside this call.
  Texture2DDatabase::Load(m_path, m_requestId, [self](const std::string& url, std::int32_t id, TexturePtr texture) {
    if (PuzzleObject* tile = self.Get()) tile->OnPicture(url, id, std::move(texture));
  });
}

void PuzzleObject::OnPicture(const std::string& url, std::int32_t requestId, TexturePtr texture) {
  // A reused tile ignores the answer to its earlier puzzle.
  if (requestId != m_requestId || url != m_path || !m_puzzleData) return;
  if (!texture) return;  // stays on its placeholder, not pressable
  m_texture = texture;
  if (image) image->SetTexture(texture);
  if (holdFade) holdFade->node().SetActive(true);
  if (button) button->SetInteractable(true);

  if (newLabelObj) newLabelObj->SetActive(m_puzzleData->IsNew());
  // Both marks are cleared first because a reused tile may still carry those of its previous
  // puzzle.
  if (solvedObj) solvedObj->SetActive(false);
  if (inprogressHolderObj) inprogressHolderObj->SetActive(false);
  if (auto progress = SaveSystem::LoadPuzzleProgress(m_puzzleData->PuzzleId())) {
    if (progress->IsCompleted()) {
      if (solvedObj) solvedObj->SetActive(true);
    } else {
      if (inprogressHolderObj) inprogressHolderObj->SetActive(true);
      if (inprogressPercentText)
        inprogressPercentText->SetText(ProgressPercentText(progress->SolvedPieceCount, progress->NumberOfPieces()));
    }
    // Any saved progress, finished or not, outranks the new label.
    if (newLabelObj) newLabelObj->SetActive(false);
  }

  StopFade();
  RawImage* picture = image ? image->image : nullptr;
  if (m_fadeIn) {
    // The fade runs up from zero with the placeholder still visible behind it; the callback hides
    // that once both tweens have ended.
    if (holdFade) holdFade->alpha = 0;
    if (picture) picture->color.a = 0;
    auto sequence = Tweens::MakeSequence();
    if (holdFade) sequence->Join(Tweens::Fade(*holdFade, 1, kFadeDuration));
    if (picture) sequence->Join(Tweens::Fade(*picture, 1, kFadeDuration));
    WeakRef<Node> placeholder(placeholdObj);
    sequence->AppendCallback([placeholder] {
      if (Node* p = placeholder.Get()) p->SetActive(false);
    });
    sequence->SetLifeToken(LifeToken());
    m_fade = sequence;
  } else {
    // A cached picture appears at once, so scrolling back to a known tile doesn't fade again.
    if (holdFade) holdFade->alpha = 1;
    if (picture) picture->color.a = 1;
    if (placeholdObj) placeholdObj->SetActive(false);
  }
}

void PuzzleObject::OnButtonPress() {
  if (!m_puzzleData) return;
  auto* views = ViewManager::Instance();
  // Without a view manager or a detail screen to open, the press is ignored.
  if (!views || !views->PuzzleDetailView) return;
  TransferDictionary data;
  data.SetRef(TransferKeys::DataPuzzle, m_puzzleData);
  data.SetRef(TransferKeys::Texture, m_texture);
  MoveTransition::Open(MoveTransitionType::Left, *views->PuzzleDetailView, &data, true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
