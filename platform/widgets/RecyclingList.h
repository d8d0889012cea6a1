#pragma once
// A scroll view over a long list that keeps row objects only for the items in view (plus a
// margin). Rows come from a row source (GetObject / ReturnObject) and are bound to items by a
// data source (ProvideData). Items sit on lines of `rowsPerLine` cells (1: a plain list);
// lines run down for a vertical list and to the right for a horizontal one (horizontal on,
// vertical off). The list owns the content's size and the rows' positions; the rows are the
// content's children in the order of their items.
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/layout/Padding.h"

#include <map>

namespace Tovrin::Engine {

class IRecyclingRowSource {
 public:
  virtual ~IRecyclingRowSource() = default;
  virtual Node& GetObject(int index) = 0;
  virtual void ReturnObject(Node& row) = 0;
};

class IRecyclingDataSource {
 public:
  virtual ~IRecyclingDataSource() = default;
  virtual void ProvideData(Node& row, int index) = 0;
};

class RecyclingList : public ScrollRect {
 public:
  RecyclingList();

  IRecyclingRowSource* rowSource = nullptr;
  IRecyclingDataSource* dataSource = nullptr;
  Vec2 cellSize{200, 200};
  Vec2 spacing{0, 0};
  Padding padding;
  int rowsPerLine = 1;
  float margin = 0;  // extra layout units kept filled beyond each end of the viewport
  // Where a row's pivot (and so its position) lies in its cell: the top-left corner unless
  // the rows' users want another point, such as the centre.
  Vec2 rowPivot{0, 1};

  int totalCount() const { return totalCount_; }
  void SetTotalCount(int count);
  // Drops every row and fills again with the line of `startIndex` at the start of the view.
  void RefillCells(int startIndex = 0);
  // Rebinds the rows in view to their items (after the data or the count changed), keeping
  // the scroll position.
  void RefreshCells();
  // Returns every row and empties the list.
  void ClearCells();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  Node* RowForIndex(int index) const;
  bool IsHorizontalList() const { return horizontal && !vertical; }
  int LineCount() const;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;
  virtual Vec2 CellSize() const { return cellSize; }

 private:
  void LayoutContent();
  void UpdateRows(bool rebindAll);
  void ReturnAll();
  void Place(Node& row, int index) const;
  float LineStep() const;

  int totalCount_ = 0;
  std::map<int, WeakRef<Node>> rows_;
  bool updating_ = false;
};

}  // namespace Tovrin::Engine
