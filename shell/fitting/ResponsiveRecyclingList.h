#pragma once
// A vertical recycling list laid out as a grid whose columns, padding, spacing and cell
// proportions come from the GridLayoutHorizontalResponsiveSettings on the same object: cells
// fill the viewport's width on phones and tablets alike.
#include "platform/widgets/RecyclingList.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GridLayoutHorizontalResponsiveSettings;

class ResponsiveRecyclingList : public Tovrin::Engine::RecyclingList {
 public:
  ResponsiveRecyclingList();
  // Extra height added below each cell's picture (a caption), in layout units.
  float extraCellHeight = 0;

  // Reads the settings now (the scene builder calls it so the first fill is already right).
  void ApplySettings();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  Tovrin::Engine::Vec2 CellSize() const override { return fitted_; }

 private:
  GridLayoutHorizontalResponsiveSettings* Settings();
  GridLayoutHorizontalResponsiveSettings* settings_ = nullptr;
  Tovrin::Engine::Vec2 fitted_{200, 200};
  float fittedWidth_ = -1;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
