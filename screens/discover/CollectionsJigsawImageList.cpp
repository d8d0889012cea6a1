/*
 * Supplies a recycling list with category tiles, acting as both its row source and its data
 * source: GetObject hands out a row, ProvideData fills it and ReturnObject puts it back in the
 * pool.
 */
#include "screens/discover/CollectionsJigsawImageList.h"

#include <string>

#include "content/PuzzleManager.h"
#include "platform/engine/Log.h"
#include "screens/discover/CollectionObject.h"
#include "shell/fitting/ResponsiveRecyclingList.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void CollectionsJigsawImageList::Awake() {
  m_data = PuzzleManager::GetCategories();
  if (m_isSetupScrollRectCompleted) return;
  auto& list = node().AddComponent<ResponsiveRecyclingList>();
  list.horizontal = false;
  list.vertical = true;
  // Content, viewport, sources and the configureList settings must be in place before the list
  // applies them and is filled.
  list.content = content;
  list.viewport = viewport;
  list.rowSource = this;
  list.dataSource = this;
  if (configureList) configureList(list);
  m_list = &list;
  list.ApplySettings();
  list.SetTotalCount(static_cast<int>(m_data.size()));
  list.RefillCells(0);
  m_isSetupScrollRectCompleted = true;
}

void CollectionsJigsawImageList::OnEnable() {
  // Awake has just filled the cells when the first enable comes, so only later ones refresh them.
  if (!m_enabledOnce) {
    m_enabledOnce = true;
    return;
  }
  if (m_list) m_list->RefreshCells();
}

Node& CollectionsJigsawImageList::GetObject(int index) {
  Node& parent = content ? *content : node();
  Node* row = nullptr;
  while (!m_pool.empty() && !row) {
    // The pool holds weak references; rows destroyed in the meantime come back null and are
    // dropped.
    row = m_pool.back().Get();
    m_pool.pop_back();
  }
  if (!row) {
    if (!collectionObjectTemplate) {
      Tovrin::Log::Error("collections list: no tile template");
      // A row must be returned even without a template; this one has no CollectionObject, so
      // ProvideData leaves it alone.
      return parent.AddChild("Empty " + std::to_string(index));
    }
    row = &collectionObjectTemplate(parent).node();
  }
  row->SetActive(true);
  row->SetName(std::to_string(index));
  return *row;
}

void CollectionsJigsawImageList::ReturnObject(Node& row) {
  row.SetActive(false);
  Node& parent = content ? *content : node();
  if (row.Parent() != &parent) row.SetParent(parent, false);
  m_pool.emplace_back(&row);
}

void CollectionsJigsawImageList::ProvideData(Node& row, int idx) {
  if (idx < 0 || idx >= static_cast<int>(m_data.size())) return;
  if (auto* tile = row.GetComponent<CollectionObject>()) tile->Set(m_data[idx]);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
