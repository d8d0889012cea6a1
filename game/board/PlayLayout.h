#pragma once
// Where the play screen's parts lie. The phone's layout is one column 1080 units wide, measured
// from the top of the safe area: the top bar, the tools row, the board and the tray under it.
// On a screen whose safe area is too short or too narrow for it (a tablet's 1080 x 1440 units)
// the whole column is scaled down about the safe area's top centre, so the board stays square
// and as large as fits, and the tray stays on screen; the tray alone keeps the safe width.
#include "game/board/BoardSize.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct PlayLayout {
  // The phone's column, in layout units from its top.
  static constexpr float kColumnWidth = 1080;
  static constexpr float kTopBarTop = 40, kTopBarHeight = 200;
  static constexpr float kToolsTop = 255, kToolsHeight = 110;
  static constexpr float kBoardTop = 380;
  static constexpr float kTrayGap = 60;
  static constexpr float kTrayTop = kBoardTop + kBoardSize + kTrayGap;
  static constexpr float kTrayHeight = 300;
  // Kept free under the tray when the column has to shrink.
  static constexpr float kBottomMargin = 40;
  static constexpr float kColumnHeight = kTrayTop + kTrayHeight + kBottomMargin;

  // The safe area in layout units, and the column's scale in it (1 where the phone's fits).
  float screenWidth = kColumnWidth;
  float safeLeft = 0, safeTop = 0, safeWidth = kColumnWidth, safeHeight = 0;
  float scale = 1;

  // A screen of `width` x `height` layout units with insets (in layout units) on its sides.
  static PlayLayout Fit(float width, float height, float insetTop, float insetRight, float insetBottom,
                        float insetLeft);
  // The current engine's screen and the device's insets.
  static PlayLayout ForScreen();

  // A point of the phone's column (x from its centre, `top` down from its top) on this screen,
  // relative to the screen's top centre.
  float X(float columnX) const;
  float Y(float columnTop) const;
  float BoardSide() const { return kBoardSize * scale; }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
