#pragma once
// One collection tile: the category's cover and localised name; a press opens the
// collection's detail screen.
#include <optional>

#include "content/CategoryData.h"
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
class LocalizedLabel;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class RoundedImage;

inline constexpr const char* kCollectionsTable = "Puzzle Collections Table";

class CollectionObject : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::LocalizedLabel* collectionNameLocalizeStringEvent = nullptr;
  RoundedImage* collectionImage = nullptr;
  Tovrin::Engine::Button* button = nullptr;

  void Set(const CategoryData& data);
  void OnPress();
  const std::optional<CategoryData>& Category() const { return m_categoryData; }

 protected:
  void Start() override;

 private:
  std::optional<CategoryData> m_categoryData;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
