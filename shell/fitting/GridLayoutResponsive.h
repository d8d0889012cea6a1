#pragma once
// Square grid cells that fill the grid's width with a column count, spacing and padding of
// their own on phones and on tablets.
#include "platform/engine/Component.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "platform/widgets/layout/Padding.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GridLayoutResponsive : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::GridLayoutGroup* grid = nullptr;  // taken from the own object when not set
  int fixedColumnCountPhone = 2;
  Tovrin::Engine::Padding paddingPhone;
  Tovrin::Engine::Vec2 spacingPhone{50, 45};
  int fixedColumnCountTablet = 4;
  Tovrin::Engine::Padding paddingTablet;
  Tovrin::Engine::Vec2 spacingTablet{40, 35};

  int ColumnCount() const;
  // The cell side for the grid's present spacing and padding over the own width; at least 0.
  float CellSide() const;
  // Fixed column count, rows first, the device's spacing and padding (for building the scene).
  void ModifyLayout();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
