#pragma once
// A grid whose cells fill its width: the column count, padding and spacing come from the
// device class's settings record, the cell height from the width times a ratio.
#include "platform/engine/Component.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "platform/widgets/layout/Padding.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GridLayoutHorizontalResponsiveSettings : public Tovrin::Engine::Component {
 public:
  struct Settings {
    int columnCount = 2;
    Tovrin::Engine::Padding padding;
    int spacingX = 0;
    int spacingY = 0;
  };
  float ratio = 1;  // cell height / cell width
  Settings phoneSettings;
  Settings tabletSettings{4, {}, 0, 0};

  // The tablet record on a tablet, the phone record otherwise. A column count below 1 is
  // stored back as 1, a ratio of 0 or less as 1.
  Settings& Current();
  float Ratio();

  // Cell size for a content width with these settings.
  static Tovrin::Engine::Vec2 CellSizeFor(float width, const Settings& settings, float ratio);
};

class GridLayoutHorizontalResponsiveGroup : public Tovrin::Engine::GridLayoutGroup {
 public:
  GridLayoutHorizontalResponsiveSettings* Settings();

 protected:
  void Awake() override { ApplySettings(); }
  void OnEnable() override { ApplySettings(); }
  void BeforeLayout() override;

 private:
  void ApplySettings();
  GridLayoutHorizontalResponsiveSettings* settings_ = nullptr;
  bool looked_ = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
