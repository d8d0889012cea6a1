/*
 * Fits the phone's column to a screen and converts column coordinates to screen ones. Fit stores
 * the safe area and one scale for both axes, ForScreen feeds it the running engine's size and the
 * device's insets, and X and Y place parts from those stored values.
 */
#include "game/board/PlayLayout.h"

#include <algorithm>

#include "platform/engine/EngineCore.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

PlayLayout PlayLayout::Fit(float width, float height, float insetTop, float insetRight, float insetBottom,
                           float insetLeft) {
  PlayLayout layout;
  layout.safeLeft = insetLeft;
  layout.safeTop = insetTop;
  // At least 1 unit is kept, so insets larger than the screen can't make the scale zero or
  // negative.
  layout.safeWidth = std::max(1.0f, width - insetLeft - insetRight);
  layout.safeHeight = std::max(1.0f, height - insetTop - insetBottom);
  // The tighter axis decides, and 1 is the cap: a safe width of 810 gives at most 810 / 1080 =
  // 0.75.
  layout.scale = std::min({1.0f, layout.safeHeight / kColumnHeight, layout.safeWidth / kColumnWidth});
  layout.screenWidth = width;
  return layout;
}

PlayLayout PlayLayout::ForScreen() {
  auto* engine = Tovrin::Engine::EngineCore::CurrentOrNull();
  if (!engine) return Fit(kColumnWidth, kColumnHeight, 0, 0, 0, 0);
  const Tovrin::Engine::Vec2 size = engine->Root().Size();
  // Insets are divided by the canvas scale because Fit expects layout units; a scale of zero or
  // less counts as 1.
  const float pixelsPerUnit = engine->CanvasScale() > 0 ? engine->CanvasScale() : 1;
  const auto insets = Tovrin::Platform::Services::Device().Insets();
  return Fit(size.x, size.y, insets.top / pixelsPerUnit, insets.right / pixelsPerUnit,
             insets.bottom / pixelsPerUnit, insets.left / pixelsPerUnit);
}

// Unequal side insets move the centre: 100 on the left of a 1200 wide screen gives 100 + 550 - 600
// = 50.
float PlayLayout::X(float columnX) const { return safeLeft + safeWidth / 2 - screenWidth / 2 + columnX * scale; }

float PlayLayout::Shift(Band band) const {
  // The safe height the scaled column leaves over; the column fits, so it is never negative.
  const float spare = std::max(0.0f, safeHeight - kColumnHeight * scale);
  switch (band) {
    case Band::Top: return 0;
    case Band::Board: return spare / 2;  // the tray moves down by all of it, the board by half
    case Band::Bottom: return spare;
  }
  return 0;
}

float PlayLayout::Y(float columnTop, Band band) const { return -(safeTop + Shift(band) + columnTop * scale); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
