#pragma once
// A vertical recycling list of puzzle tiles fed by a provider: only the rows in view exist,
// reused from a pool while scrolling. Each enabling asks the provider again; lists that reset
// on enable rebuild from the top, the others keep their scroll position and redraw in place.
#include <functional>
#include <optional>
#include <vector>

#include "content/PuzzleData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/widgets/RecyclingList.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PuzzleObject;

// Makes one tile under a parent (the engine builds objects from recipes, not copies).
using PuzzleObjectTemplate = std::function<PuzzleObject&(Tovrin::Engine::Node& parent)>;

class PuzzleListBase : public Tovrin::Engine::Component,
                       public Tovrin::Engine::IRecyclingRowSource,
                       public Tovrin::Engine::IRecyclingDataSource {
 public:
  // --- set with the scene ---
  PuzzleObjectTemplate puzzleObjectTemplate;
  Tovrin::Engine::RecyclingList* recyclingList = nullptr;  // the own object's when not set

  // The provider's puzzles, or nothing when there is nothing to show.
  virtual std::optional<PuzzleList> GetPuzzles() = 0;
  virtual bool ResetScrollOnEnable() const = 0;

  void SetData(PuzzleList list);
  void UpdateListData();
  const PuzzleList& Data() const { return m_data; }
  int PooledCount() const { return static_cast<int>(m_pool.size()); }

  Tovrin::Engine::Node& GetObject(int index) override;
  void ReturnObject(Tovrin::Engine::Node& row) override;
  void ProvideData(Tovrin::Engine::Node& row, int idx) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tovrin::Engine::Node& ListNode() const;
  std::vector<Tovrin::Engine::WeakRef<Tovrin::Engine::Node>> m_pool;
  PuzzleList m_data;
  bool m_isSetDataCalledOnEnable = false;
  bool m_callRefillCells = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
