/*
 * Builds one item per difficulty, then on each late update measures how far every item is from the
 * middle marker, scales and colours it by that distance, and takes the nearest as the candidate. A
 * changed candidate goes through OnDifficultyChanged, which refreshes the board picture and the
 * rewards. Once a drag has ended and the speed has dropped, MoveToIndex tweens the candidate to
 * the middle. m_snapAnimated records that a move has been started since the last drag, so the snap
 * is not started again every frame.
 */
#include "screens/detail/DifficultyScrollRect.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/DifficultyManager.h"
#include "game/PieceManager.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "screens/detail/DifficultyObject.h"
#include "shell/audio/AudioManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

DifficultyScrollRect::DifficultyScrollRect() {
  horizontal = true;
  vertical = false;
}

DifficultyScrollRectFields* DifficultyScrollRect::Fields() {
  if (!m_fields) m_fields = node().GetComponent<DifficultyScrollRectFields>();
  return m_fields;
}

// Returns 0 when there are no difficulties; leaving early also keeps size() - 1 below from
// wrapping round to a huge number.
int DifficultyScrollRect::SelectedDifficulty() const {
  const auto difficulties = DifficultyManager::Difficulties();
  if (difficulties.empty()) return 0;
  return difficulties[std::clamp<size_t>(static_cast<size_t>(std::max(m_candidate, 0)), 0, difficulties.size() - 1)];
}

void DifficultyScrollRect::Awake() {
  if (!content) return;
  // Children already under the content are dropped first, so that item i here stands for
  // difficulty i in the manager's list.
  content->DestroyChildren();
  m_objects.clear();
  auto* fields = Fields();
  if (!fields || !fields->difficultyTemplate) return;
  const auto difficulties = DifficultyManager::Difficulties();
  for (size_t i = 0; i < difficulties.size(); ++i) {
    DifficultyObject& item = fields->difficultyTemplate(*content);
    item.node().SetName("Difficulty " + std::to_string(difficulties[i]));
    item.Set(difficulties[i]);
    if (auto* button = item.node().GetComponent<Button>()) {
      const int index = static_cast<int>(i);
      button->onClick.AddListener([this, index] { MoveToIndex(index, true); });
    }
    m_objects.push_back(&item);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void DifficultyScrollRect::OnEnable() {
  ScrollRect::OnEnable();
  // MoveToIndex works from the items' positions, so the layout has to be current before it runs.
  if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  MoveToIndex(kOpeningIndex, false);
}

// Both the marker and the items are measured in the viewport's space, so their positions can be
// subtracted whatever their parents are.
float DifficultyScrollRect::HorizontalOf(const Node& n) const {
  return ViewRect().InverseTransformPoint(n.Position()).x;
}

// Shifts the content by the gap between marker and item: with the marker at 0, the item at 120 and
// the content at -40, the target is -40 + (0 - 120) = -160. An index without an item is ignored.
void DifficultyScrollRect::MoveToIndex(int index, bool anim) {
  auto* fields = Fields();
  if (index < 0 || index >= static_cast<int>(m_objects.size()) || !content || !fields || !fields->middle) return;
  m_snapAnimated = true;
  StopMovement();
  if (snapAnim) snapAnim->Kill();
  snapAnim.reset();
  // Content units per viewport unit are 1: the content is a direct child of the viewport.
  const float target = content->anchoredPosition().x + (HorizontalOf(*fields->middle) -
                                                        HorizontalOf(m_objects[index]->RectTransform()));
  if (!anim) {
    content->SetAnchoredPosition({target, content->anchoredPosition().y});
    UpdateBounds();
    UpdatePrevData();
    // The instant move selects silently: with the candidate already set, a LateUpdate that finds
    // the same item nearest plays no sound.
    m_candidate = index;
    OnDifficultyChanged(index, false);
    return;
  }
  // m_candidate is left alone here; LateUpdate changes it as items pass the middle during the
  // glide, with a sound for each change.
  snapAnim = Tweens::AnchorPosX(*content, target, kSnapDuration);
}

void DifficultyScrollRect::OnBeginDrag(PointerEventData& data) {
  // A running glide would keep moving the content against the finger, so it is stopped before the
  // drag starts; clearing m_snapAnimated arms the next snap.
  if (snapAnim) snapAnim->Kill();
  snapAnim.reset();
  m_isDragging = true;
  m_snapAnimated = false;
  ScrollRect::OnBeginDrag(data);
}

void DifficultyScrollRect::OnEndDrag(PointerEventData& data) {
  m_isDragging = false;
  ScrollRect::OnEndDrag(data);
}

void DifficultyScrollRect::LateUpdate() {
  ScrollRect::LateUpdate();
  auto* fields = Fields();
  // The spacing is taken from the first two items, so a list with fewer is neither scaled nor
  // snapped.
  if (m_objects.size() < 2 || !fields || !fields->middle) return;
  const float middle = HorizontalOf(*fields->middle);
  // Items react within four fifths of the spacing. With items 200 apart, reach is 160; one that is
  // 80 away gets t = 0.5 and a scale of 1.25.
  const float reach = std::abs(HorizontalOf(m_objects[1]->RectTransform()) - HorizontalOf(m_objects[0]->RectTransform())) * 4 / 5;
  int candidate = 0;
  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < m_objects.size(); ++i) {
    DifficultyObject& item = *m_objects[i];
    const float d = std::abs(HorizontalOf(item.RectTransform()) - middle);
    const float t = reach == 0 ? 0 : std::clamp(1 - d / reach, 0.0f, 1.0f);
    item.RectTransform().SetLocalScale(d < reach ? 1 + t * kGrowth : 1.0f);
    item.SetColor(t);
    // The strict comparison lets the lower index win when two items are equally near.
    if (d < nearest) {
      nearest = d;
      candidate = static_cast<int>(i);
    }
  }
  if (candidate != m_candidate) OnDifficultyChanged(candidate, true);
  // Runs after the candidate has been updated, so the glide goes to the item that is nearest now.
  if (!m_snapAnimated && !m_isDragging && std::abs(velocity().x) < kSnapSpeed) MoveToIndex(m_candidate, true);
}

void DifficultyScrollRect::OnDifficultyChanged(int index, bool soundEffect) {
  const auto difficulties = DifficultyManager::Difficulties();
  if (index < 0 || index >= static_cast<int>(difficulties.size())) return;
  m_candidate = index;
  const int difficulty = difficulties[index];
  if (auto* fields = Fields()) {
    if (fields->fakePiecesImage) fields->fakePiecesImage->SetTexture(PieceManager::GetPuzzlesVectorBoardTexture(difficulty));
    if (fields->coinText) {
      fields->coinText->stringReference.SetArguments(std::to_string(DifficultyManager::GetBonusCoinAmount(difficulty)));
      fields->coinText->RefreshString();
    }
    if (fields->starText) fields->starText->SetText("+" + std::to_string(DifficultyManager::GetBonusStarAmount(difficulty)));
  }
  if (soundEffect)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Clink);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
