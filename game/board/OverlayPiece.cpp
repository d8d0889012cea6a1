/*
 * Builds the grid of board cells and switches each between a dark silhouette, a bare outline, a
 * white flash and a dimmed highlight. OverlayPieceList creates a cell and a separate outline node
 * per place and links them; the caller then gives each cell its type and index. The resting
 * silhouette is drawn by the shared darkness layer when there is one, otherwise by the cell's own
 * image. A change of background recolours both the cells and that layer.
 */
#include "game/board/OverlayPiece.h"

#include <algorithm>
#include <any>
#include <map>
#include <string>

#include "game/PieceManager.h"
#include "game/board/BoardDarkness.h"
#include "game/background/GameplaceBackgroundManager.h"
#include "game/board/BoardSize.h"
#include "game/board/TouchArea.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
// The cell grid spans the board's layout side, whatever the board's zoom.
constexpr float kGridSide = kBoardSize;

}  // namespace

void OverlayShadowPiece::SetData(TexturePtr texture) {
  if (image) image->SetTexture(std::move(texture));
}

void OverlayShadowPiece::SetState(bool active) {
  if (image) image->node().SetActive(active);
}

Color OverlayPiece::DarkerColor() { return GameplaceBackgroundManager::GetCurrentBackground().Darker; }

// Opacity is kept so that a fade in progress carries on undisturbed.
void OverlayPiece::SetSilhouetteColor(Color color) {
  if (contentImg) contentImg->color = color.WithAlpha(contentImg->color.a);
}

// Has to precede SetUI, which uses the index stored here to address the darkness layer; until then
// a cell holds index 0.
void OverlayPiece::SetData(OverlayPieceData data) {
  m_data = data;
  if (contentImg) contentImg->SetTexture(PieceManager::GetDrawnFillTexture(data.Type));
  if (m_shadow) m_shadow->SetData(PieceManager::GetShadowTexture(data.Type));
}

void OverlayPiece::SetUI(bool showOverlay, bool showShadow) {
  if (m_darkness) {
    m_darkness->SetDark(m_data.Index, showOverlay);
    // The layer already draws the silhouette, so the cell's own image would darken the place
    // twice.
    if (contentImg) contentImg->node().SetActive(false);
  } else if (contentImg) {
    contentImg->node().SetActive(showOverlay);
  }
  if (m_shadow) m_shadow->SetState(showShadow);
}

// Also true while the cell's own image is on for a flash or a highlight.
bool OverlayPiece::OverlayShown() const {
  return (m_darkness && m_darkness->IsDark(m_data.Index)) || (contentImg && contentImg->node().ActiveSelf());
}
bool OverlayPiece::ShadowShown() const { return m_shadow && m_shadow->image && m_shadow->image->node().ActiveSelf(); }

// Killing the flash runs its OnKill handler, which calls SetUI and hides the image, so callers set
// up their new state only after this returns.
void OverlayPiece::StopFades() {
  if (m_anim) m_anim->Kill();
  m_anim.reset();
  if (contentImg) Tweens::Kill(contentImg);
}

void OverlayPiece::CorrectAnim() {
  if (!contentImg) return;
  StopFades();
  SetUI(false, true);
  // SetUI has just switched the image off, and the flash needs it on.
  contentImg->node().SetActive(true);
  contentImg->color = Color::White();
  // A brief white flash in the piece's shape; whatever ends it leaves only the outline.
  auto seq = Tweens::MakeSequence();
  seq->Append(Tweens::Fade(*contentImg, 1.0f, 0.2f)->From(0.0f)->SetEase(Ease::OutCubic));
  seq->Append(Tweens::Fade(*contentImg, 0.0f, 0.3f)->SetEase(Ease::OutCubic));
  seq->SetLifeToken(LifeToken());
  // The handler captures a raw this; the weak token tells it whether the cell still exists.
  seq->OnKill([this, life = std::weak_ptr<void>(LifeToken())] {
    if (!life.expired()) SetUI(false, true);
  });
  m_anim = seq;
}

void OverlayPiece::BlurIfCorrect(bool blur) {
  if (!contentImg) return;
  const float alpha = contentImg->color.a;
  StopFades();
  // The flash leaves the image white, so the dark colour is restored before the highlight fades in
  // or out.
  contentImg->color = DarkerColor().WithAlpha(alpha);
  if (blur) {
    contentImg->node().SetActive(true);
    m_anim = Tweens::Fade(*contentImg, 0.5f, 0.3f)->From(0.0f);
  } else {
    // The image goes off only when the fade has finished; doing it at once would hide the fade.
    m_anim = Tweens::Fade(*contentImg, 0.0f, 0.3f)->From(0.5f)->OnComplete([this, life = std::weak_ptr<void>(LifeToken())] {
      if (!life.expired() && contentImg) contentImg->node().SetActive(false);
    });
  }
}

void OverlayPieceList::Awake() {
  EventDispatcher::RegisterListener(EventID::OnGameplaceBackgroundUpdated,
                                    EventCallback(this, &OverlayPieceList::OnBackgroundUpdated));
}

// Without this the dispatcher would keep a callback bound to a destroyed object.
void OverlayPieceList::OnDestroy() {
  EventDispatcher::RemoveListener(EventID::OnGameplaceBackgroundUpdated,
                                  EventCallback(this, &OverlayPieceList::OnBackgroundUpdated));
}

void OverlayPieceList::OnBackgroundUpdated(const Tovrin::Utils::EventParam& param) {
  // The pointer form of any_cast gives null for another payload type, where the reference form
  // would throw.
  const auto* background = std::any_cast<GameplaceBackground>(&param);
  if (!background) return;
  for (OverlayPiece* cell : m_objects) cell->SetSilhouetteColor(background->Darker);
  if (darkness) darkness->SetColor(background->Darker);
}

// The returned pointers hold until the next SetData or Clean. A missing grid or a size of 0 or
// less gives an empty result, with the old cells already gone.
std::vector<OverlayPiece*> OverlayPieceList::SetData(int size) {
  Clean();
  m_size = size;
  if (!contentGrid || !shadowGrid || size <= 0) return {};
  const float cell = kGridSide / size;
  auto place = [&](Node& n, int i) {
    // Row by row from the top-left, as a grid layout would lay them out.
    const int row = i / size, col = i % size;
    n.SetAnchors({0, 1}, {0, 1});
    n.SetPivot({0.5f, 0.5f});
    n.SetSizeDelta({cell, cell});
    // Offsets run from the top-left corner, with y negative going down. In a grid of size 4, index
    // 6 is row 1, column 2, centred at 2.5 cells across and 1.5 down.
    n.SetAnchoredPosition({(col + 0.5f) * cell, -(row + 0.5f) * cell});
  };
  const int count = size * size;
  const Color darker = OverlayPiece::DarkerColor();
  if (darkness) {
    darkness->SetSize(size);
    darkness->SetColor(darker);
  }
  m_objects.reserve(count);
  m_shadows.reserve(count);
  for (int i = 0; i < count; ++i) {
    Node& cellNode = contentGrid->AddChild("cell " + std::to_string(i));
    place(cellNode, i);
    Node& fill = cellNode.AddChild("Fill");
    // Reaches half a cell past each edge, so a cell of 100 gets an image of 200 with room for the
    // tabs that stick out into its neighbours.
    fill.SetAnchors({-0.5f, -0.5f}, {1.5f, 1.5f});
    fill.SetSizeDelta({0, 0});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.color = darker;
    fill.SetActive(false);  // the darkness draws the resting silhouette
    auto& cellPiece = cellNode.AddComponent<OverlayPiece>();
    cellPiece.contentImg = &fillImage;
    cellPiece.SetDarkness(darkness);
    // Cells are found by the board's raycast; the fill shape itself is not a target.
    fillImage.raycastTarget = false;
    cellNode.AddComponent<TouchArea>();

    Node& shadowNode = shadowGrid->AddChild("shadow " + std::to_string(i));
    place(shadowNode, i);
    Node& outline = shadowNode.AddChild("Outline");
    outline.SetAnchors({-0.5f, -0.5f}, {1.5f, 1.5f});
    outline.SetSizeDelta({0, 0});
    auto& shadow = shadowNode.AddComponent<OverlayShadowPiece>();
    shadow.image = &outline.AddComponent<Image>();
    shadow.image->raycastTarget = false;
    cellPiece.SetShadow(&shadow);
    m_objects.push_back(&cellPiece);
    m_shadows.push_back(&shadow);
  }
  return m_objects;
}

// Outlines live under their own grid rather than under the cells, so they need a loop of their
// own.
void OverlayPieceList::Clean() {
  for (OverlayPiece* o : m_objects) o->node().Destroy();
  for (OverlayShadowPiece* s : m_shadows) s->node().Destroy();
  m_objects.clear();
  m_shadows.clear();
  if (darkness) darkness->Clean();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
