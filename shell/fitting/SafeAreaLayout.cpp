/*
 * Turns the device's safe area into two band heights and anchors three rectangles by them. Apply
 * runs on Awake and from both height setters; a safe area that changes later takes effect at the
 * next Apply. The device-class control only supplies a top height, through the setter.
 */
#include "shell/fitting/SafeAreaLayout.h"

#include <algorithm>

#include "platform/engine/EngineCore.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {
// Device pixels per layout unit: the insets come in pixels, the layout is in units.
float PixelsPerUnit() {
  auto* engine = EngineCore::CurrentOrNull();
  // Falls back to 1 without an engine or a positive scale, so the callers never divide by zero.
  return engine && engine->CanvasScale() > 0 ? engine->CanvasScale() : 1.0f;
}
}  // namespace

float SafeAreaLayout::TopBandHeight() const {
  const auto& device = Tovrin::Platform::Services::Device();
  const auto safe = device.SafeArea();
  // The safe area's y counts from the bottom of the screen. Screen height 2400 with y 60 and
  // height 2220 leaves 120 pixels on top, or 60 units at a canvas scale of 2.
  const int unsafeTop = device.ScreenHeight() - safe.y - safe.height;
  return unsafeTop / PixelsPerUnit() + heightTop;
}

float SafeAreaLayout::BottomBandHeight() const {
  const auto safe = Tovrin::Platform::Services::Device().SafeArea();
  return std::max(safe.y, 0) / PixelsPerUnit() + heightBottom;
}

void SafeAreaLayout::Apply() {
  const float top = TopBandHeight();
  const float bottom = BottomBandHeight();
  if (topRect) {
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->SetPivot({0.5f, 1});
    topRect->SetAnchoredPosition({0, 0});
    topRect->SetSizeDelta({0, top});
  }
  if (bottomRect) {
    bottomRect->SetAnchors({0, 0}, {1, 0});
    bottomRect->SetPivot({0.5f, 0});
    bottomRect->SetAnchoredPosition({0, 0});
    bottomRect->SetSizeDelta({0, bottom});
  }
  if (centerRect) {
    centerRect->SetAnchors({0, 0}, {1, 1});
    centerRect->SetPivot({0.5f, 0.5f});
    // The centre moves by half the bands' difference: with top 80 and bottom 30 it is 110 shorter
    // than its parent and sits 25 lower, meeting both bands exactly.
    centerRect->SetAnchoredPosition({0, (bottom - top) / 2});
    centerRect->SetSizeDelta({0, -(top + bottom)});
  }
}

// Works in either order with the layout's own Awake: the setter applies at once, and a later Awake
// applies the stored height again.
void SafeAreaTopLayoutDeviceTypeControl::Awake() {
  if (!safeAreaLayout) return;
  safeAreaLayout->SetHeightTop(DeviceScreenTypeChecker::GetDeviceScreenType() == DeviceScreenType::Phone
                                   ? topHeightPhone
                                   : topHeightTablet);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
