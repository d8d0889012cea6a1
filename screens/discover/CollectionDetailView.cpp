/*
 * Shows the category handed over by the transfer data: its localised title, its cover and the
 * cover's crop focus. The view keeps its own copy of the category, so it does not rely on the
 * sender's object.
 */
#include "screens/discover/CollectionDetailView.h"

#include <memory>

#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "shell/fitting/CropToFill.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewOrder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void CollectionDetailView::Awake() {
  if (cover) cover->SetTexture(nullptr);
}

void CollectionDetailView::Start() {
  if (backButton)
    backButton->onClick.AddListener([this] { MoveTransition::Close(MoveTransitionType::Up, *this, nullptr, true); });
}

// Resets the image's tint on both enable and disable, so a colour or fade left on the cover does
// not carry over to the next showing.
void CollectionDetailView::OpaqueCover() {
  if (cover && cover->image) cover->image->color = Color::White();
}

void CollectionDetailView::OnEnable() { OpaqueCover(); }
void CollectionDetailView::OnDisable() { OpaqueCover(); }

void CollectionDetailView::OnViewTransferData(View*, const TransferDictionary* data) {
  if (!data) return;
  auto category = data->GetRef<const CategoryData>(TransferKeys::Category);
  // A transfer without a category clears the stored one and leaves the title and cover untouched.
  if (category)
    m_category = *category;
  else
    m_category.reset();
  if (!m_category) return;
  if (title) {
    title->SetEntry(tableName, m_category->CategoryId());
    title->RefreshString();
  }
  if (cover) {
    cover->SetTexture(m_category->Texture());
    // The focus has to change together with the texture, or the new cover would be framed by the
    // previous category's focus.
    if (auto* crop = cover->node().GetComponentInParent<CropToFill>()) crop->focus = m_category->CoverFocus();
  }
}

void DiscoverView::Awake() { ViewOrder::SetCurrentView(*this); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
