/*
 * Connects a puzzle provider to a recycling list, acting as both its row source and its data
 * source. Enabling asks GetPuzzles for the data, SetData stores it and sets the count, and a
 * routine fills or redraws the cells one frame later. The list then takes rows through GetObject,
 * fills them through ProvideData and gives them back through ReturnObject.
 */
#include "screens/lists/PuzzleListBase.h"

#include <string>

#include "platform/engine/Log.h"
#include "screens/lists/PuzzleObject.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void PuzzleListBase::Awake() {
  if (!recyclingList) recyclingList = node().GetComponent<RecyclingList>();
  if (!recyclingList) {
    Tovrin::Log::Error("puzzle list {}: no recycling list", node().Name());
    return;
  }
  recyclingList->rowSource = this;
  recyclingList->dataSource = this;
}

void PuzzleListBase::OnEnable() { UpdateListData(); }

void PuzzleListBase::OnDisable() { m_isSetDataCalledOnEnable = false; }

void PuzzleListBase::UpdateListData() {
  if (auto puzzles = GetPuzzles()) SetData(std::move(*puzzles));
}

void PuzzleListBase::SetData(PuzzleList list) {
  // One list is accepted per enabling; further calls are ignored until OnDisable clears the flag.
  if (m_isSetDataCalledOnEnable) return;
  m_data = std::move(list);
  m_isSetDataCalledOnEnable = true;
  if (!recyclingList) return;
  recyclingList->SetTotalCount(static_cast<int>(m_data.size()));
  // self is a parameter, not a capture: a coroutine copies its parameters into its frame, while
  // captures would die with the temporary lambda at the first suspension.
  StartRoutine([](PuzzleListBase* self) -> Routine {
    co_await NextFrame();
    if (!self->recyclingList) co_return;
    // The first fill starts from the top even for lists that keep their position, as there are no
    // cells to refresh yet.
    if (self->ResetScrollOnEnable() || !self->m_callRefillCells) {
      self->recyclingList->RefillCells(0);
      self->m_callRefillCells = true;
    } else {
      self->recyclingList->RefreshCells();
    }
  }(this));
}

Node& PuzzleListBase::ListNode() const {
  return recyclingList && recyclingList->content ? *recyclingList->content : node();
}

Node& PuzzleListBase::GetObject(int index) {
  Node* row = nullptr;
  // Pool entries are weak, so rows destroyed meanwhile come back null and are discarded until a
  // live one turns up.
  while (!m_pool.empty() && !row) {
    row = m_pool.back().Get();
    m_pool.pop_back();
  }
  if (!row) {
    if (!puzzleObjectTemplate) {
      Tovrin::Log::Error("puzzle list {}: no tile template", node().Name());
      return ListNode().AddChild("Empty " + std::to_string(index));
    }
    row = &puzzleObjectTemplate(ListNode()).node();
  }
  row->SetActive(true);
  return *row;
}

void PuzzleListBase::ReturnObject(Node& row) {
  row.SetActive(false);
  if (row.Parent() != &ListNode()) row.SetParent(ListNode(), false);
  m_pool.emplace_back(&row);
}

void PuzzleListBase::ProvideData(Node& row, int idx) {
  // A row with an index outside the data keeps what it showed before.
  if (idx < 0 || idx >= static_cast<int>(m_data.size())) return;
  if (auto* tile = row.GetComponent<PuzzleObject>()) tile->Set(m_data[idx]);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
