#pragma once
// One collection's puzzles under its cover and localised title.
#include <optional>
#include <string>

#include "content/CategoryData.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class Button;
class LocalizedLabel;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class RoundedImage;

class CollectionDetailView : public View, public IViewTransferData {
 public:
  Tovrin::Engine::Button* backButton = nullptr;
  RoundedImage* cover = nullptr;
  std::string tableName = "Puzzle Collections Table";
  Tovrin::Engine::LocalizedLabel* title = nullptr;

  void OnViewTransferData(View* sender, const TransferDictionary* data) override;
  const std::optional<CategoryData>& Category() const { return m_category; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OpaqueCover();
  std::optional<CategoryData> m_category;
};

// The tab screens of the main screen; the first is current in the tab layer from the start.
class DiscoverView : public View {
 protected:
  void Awake() override;
};
class CollectionView : public View {};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
