#pragma once
// Where the play screen's parts lie. The phone's layout is one column 1080 units wide: the top
// bar and the tools row hang from the top of the safe area, the tray stands on its bottom
// (within thumb's reach on a tall phone), and the board is centred in the space between them.
// On a screen whose safe area is too short or too narrow for the column (a tablet's 1080 x 1440
// units) the whole column is scaled down, so the board stays square and as large as fits, and
// the tray stays on screen; the tray alone keeps the safe width.
#include "game/board/BoardSize.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct PlayLayout {
  // The phone's column, in layout units from its top: its shortest form, with the board
  // centred between the tools and the tray.
  static constexpr float kColumnWidth = 1080;
  static constexpr float kTopBarTop = 40, kTopBarHeight = 200;
  static constexpr float kToolsTop = 255, kToolsHeight = 110;
  static constexpr float kBoardGap = 37.5f;  // between the tools and the board, and the board and the tray
  static constexpr float kBoardTop = kToolsTop + kToolsHeight + kBoardGap;
  static constexpr float kTrayTop = kBoardTop + kBoardSize + kBoardGap;
  static constexpr float kTrayHeight = 300;
  static constexpr float kBottomMargin = 40;  // kept free under the tray
  static constexpr float kColumnHeight = kTrayTop + kTrayHeight + kBottomMargin;

  // Which edge of the safe area a part keeps to when the safe area is taller than the column.
  enum class Band {
    Top,     // the top bar and the tools: from the safe area's top
    Board,   // the board and what lies on it: centred between the tools and the tray
    Bottom,  // the tray: from the safe area's bottom
  };

  // The safe area in layout units, and the column's scale in it (1 where the phone's fits).
  float screenWidth = kColumnWidth;
  float safeLeft = 0, safeTop = 0, safeWidth = kColumnWidth, safeHeight = kColumnHeight;
  float scale = 1;

  // A screen of `width` x `height` layout units with insets (in layout units) on its sides.
  static PlayLayout Fit(float width, float height, float insetTop, float insetRight, float insetBottom,
                        float insetLeft);
  // The current engine's screen and the device's insets.
  static PlayLayout ForScreen();

  // A point of the phone's column (x from its centre, `top` down from its top) of a part in
  // `band`, on this screen, relative to the screen's top centre.
  float X(float columnX) const;
  float Y(float columnTop, Band band) const;
  float BoardSide() const { return kBoardSize * scale; }

 private:
  // How far a band lies below its place in the scaled column.
  float Shift(Band band) const;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
