/*
 * Set fills the tile with a category's name and cover and keeps a copy; a press hands that
 * category to the collection screen. Set may be called again with another category, and a press
 * then opens the latest one.
 */
#include "screens/discover/CollectionObject.h"

#include <memory>

#include "game/board/RoundedImage.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "screens/discover/CollectionDetailView.h"
#include "screens/lists/PuzzleListProviders.h"
#include "shell/fitting/CropToFill.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void CollectionObject::Start() {
  if (button) button->onClick.AddListener([this] { OnPress(); });
}

void CollectionObject::Set(const CategoryData& data) {
  // Kept by value, so a later press does not depend on the caller's data still being there.
  m_categoryData = data;
  if (collectionNameLocalizeStringEvent) {
    collectionNameLocalizeStringEvent->SetEntry(kCollectionsTable, data.CategoryId());
    collectionNameLocalizeStringEvent->RefreshString();
  }
  if (collectionImage) {
    collectionImage->SetTexture(data.Texture());
    if (auto* crop = collectionImage->node().GetComponentInParent<CropToFill>()) crop->focus = data.CoverFocus();
  }
}

void CollectionObject::OnPress() {
  // A tile that has not been given a category ignores presses.
  if (!m_categoryData) return;
  // Named first, so the detail list is right the moment the screen activates.
  CollectionDetailDataProvider::CurrentCategoryId = m_categoryData->CategoryId();
  auto* views = ViewManager::Instance();
  if (!views || !views->CollectionSelectorView) return;
  TransferDictionary data;
  // The screen gets a copy of its own, so giving this tile another category later does not change
  // what was sent.
  data.SetRef(TransferKeys::Category, std::make_shared<const CategoryData>(*m_categoryData));
  MoveTransition::Open(MoveTransitionType::Up, *views->CollectionSelectorView, &data, true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
