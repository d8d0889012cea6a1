#pragma once
// The collections tab: one tile per category, in the category table's order, on a recycling
// list it builds on its own object the first time it is created.
#include <functional>
#include <vector>

#include "content/CategoryData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/widgets/RecyclingList.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class CollectionObject;

class CollectionsJigsawImageList : public Tovrin::Engine::Component,
                                   public Tovrin::Engine::IRecyclingRowSource,
                                   public Tovrin::Engine::IRecyclingDataSource {
 public:
  // --- set with the scene ---
  std::function<CollectionObject&(Tovrin::Engine::Node& parent)> collectionObjectTemplate;
  Tovrin::Engine::Node* viewport = nullptr;
  Tovrin::Engine::Node* content = nullptr;
  // Shapes the list once it is made (cell sizes, grid settings).
  std::function<void(Tovrin::Engine::RecyclingList&)> configureList;

  Tovrin::Engine::RecyclingList* List() const { return m_list; }
  const std::vector<CategoryData>& Data() const { return m_data; }

  Tovrin::Engine::Node& GetObject(int index) override;
  void ReturnObject(Tovrin::Engine::Node& row) override;
  void ProvideData(Tovrin::Engine::Node& row, int idx) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Tovrin::Engine::RecyclingList* m_list = nullptr;
  bool m_isSetupScrollRectCompleted = false;
  bool m_enabledOnce = false;
  std::vector<Tovrin::Engine::WeakRef<Tovrin::Engine::Node>> m_pool;
  std::vector<CategoryData> m_data;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
