/*
 * Turns pinches and wheel turns into a target zoom and eases the content's scale toward it.
 * LateUpdate lets the base scroll view step first, then updates the target and the pivot from
 * input, and ApplyZoomStep moves the shown scale part of the way each frame. The pivot is placed
 * under the fingers or pointer, so scaling grows out from that point.
 */
#include "game/board/PinchableScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Time.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

// Resets only the target zoom; the shown scale eases back to 1 over the following frames.
void PinchableScrollRect::ResetPinchable() {
  SetPivot(content, {0.5f, 0.5f});
  _currentZoom = 1;
  _isPinching = false;
  blockPan = false;
}

void PinchableScrollRect::SetPivot(Node* rectangle, Vec2 pivot) {
  if (!rectangle) return;
  pivot = {Clamp01(pivot.x), Clamp01(pivot.y)};
  // Whatever the anchors, the rectangle is put back where it was on screen.
  const Vec2 before = rectangle->WorldCorners()[0];
  rectangle->SetPivot(pivot);
  const Vec2 after = rectangle->WorldCorners()[0];
  rectangle->SetPosition(rectangle->Position() + (before - after));
}

void PinchableScrollRect::SetContentAnchoredPosition(Vec2 position) {
  // A pinch never pans, and panning resumes only once every finger is up.
  if (_isPinching || blockPan) return;
  ScrollRect::SetContentAnchoredPosition(position);
}

// Local distance shrinks as the content grows, so it is multiplied by the scale again; otherwise
// the zoom would feed back into its own measurement. At scale 2, a local 150 counts as 300.
float PinchableScrollRect::ContentDistance(Vec2 t0, Vec2 t1) const {
  const Vec2 a = content->InverseTransformPoint(t0), b = content->InverseTransformPoint(t1);
  return Vec2::Distance(a, b) * content->localScale().x;
}

void PinchableScrollRect::MovePivotUnder(Vec2 screenPoint) {
  _startPinchCenterPosition = content->InverseTransformPoint(screenPoint);
  const Vec2 size = content->Size();
  if (size.x <= 0 || size.y <= 0) return;
  const Vec2 old = content->pivot();
  // Local points are measured from the pivot. With width 1000, pivot 0.5 and a point at 200, the
  // new pivot is (500 + 200) / 1000 = 0.7.
  SetPivot(content, {(old.x * size.x + _startPinchCenterPosition.x) / size.x,
                     (old.y * size.y + _startPinchCenterPosition.y) / size.y});
}

void PinchableScrollRect::PinchStart(Vec2 t0, Vec2 t1) {
  _startPinchDist = ContentDistance(t0, t1);
  _startPinchZoom = _currentZoom;
  _startPinchScreenPosition = (t0 + t1) * 0.5f;
  MovePivotUnder(_startPinchScreenPosition);
  blockPan = true;
}

void PinchableScrollRect::PinchStep(Vec2 t0, Vec2 t1) {
  if (_startPinchDist <= 0) return;
  // Computed from the values at the start of the pinch, so errors don't add up. Starting at zoom
  // 1.5, fingers going from 200 to 300 apart give 2.25.
  _currentZoom = std::clamp(_startPinchZoom * ContentDistance(t0, t1) / _startPinchDist, MinZoom, MaxZoom);
}

void PinchableScrollRect::LateUpdate() {
  ScrollRect::LateUpdate();
  if (!content) return;
  auto* engine = EngineCore::CurrentOrNull();
  if (!engine) return;
  const Input& input = engine->GetInput();
  if (input.TouchCount() == 2) {
    const Vec2 t0 = input.GetTouch(0).position, t1 = input.GetTouch(1).position;
    if (!_isPinching) {
      const Rect r = content->LocalRect();
      // Both fingers must be over the content for a pinch to begin.
      if (r.Contains(content->InverseTransformPoint(t0)) && r.Contains(content->InverseTransformPoint(t1))) {
        _isPinching = true;
        PinchStart(t0, t1);
      }
    } else {
      PinchStep(t0, t1);
    }
  } else {
    _isPinching = false;
    // Lifting one finger ends the pinch but not the block, so the finger left behind doesn't drag
    // the board.
    if (input.TouchCount() == 0) blockPan = false;
  }
  if (const float wheel = input.WheelAxis(); wheel != 0) {
    _currentZoom = std::clamp(_currentZoom * (1 + wheel * _mouseWheelSensitivity), MinZoom, MaxZoom);
    _startPinchScreenPosition = input.PointerPosition();
    MovePivotUnder(_startPinchScreenPosition);
  }
  ApplyZoomStep();
}

void PinchableScrollRect::ApplyZoomStep() {
  const float shown = content->localScale().x;
  if (std::fabs(shown - _currentZoom) <= 0.001f) return;
  // Capped at 1 so that a long frame can't overshoot: at speed 10, a frame of 0.2 would give 2.
  const float t = std::clamp(_zoomLerpSpeed * Time::DeltaTime(), 0.0f, 1.0f);
  const float scale = Lerp(shown, _currentZoom, t);
  content->SetLocalScale(scale);
  UpdateBounds();
  if (scale >= shown) return;
  // Zooming out: push the board so that no gap opens inside the viewport.
  const auto view = ViewRect().WorldCorners();
  const float x0 = std::min(view[0].x, view[2].x), x1 = std::max(view[0].x, view[2].x);
  const float y0 = std::min(view[0].y, view[2].y), y1 = std::max(view[0].y, view[2].y);
  Vec2 correction;
  bool hasX = false, hasY = false;
  for (const Vec2& corner : content->WorldCorners()) {
    if (!hasX && corner.x > x0 && corner.x < x1) {
      // Snaps to the nearer edge. In a view from 0 to 1000, a corner at 30 moves by -30 and one at
      // 900 by +100.
      correction.x = corner.x - x0 < x1 - corner.x ? x0 - corner.x : x1 - corner.x;
      hasX = true;
    }
    if (!hasY && corner.y > y0 && corner.y < y1) {
      correction.y = corner.y - y0 < y1 - corner.y ? y0 - corner.y : y1 - corner.y;
      hasY = true;
    }
  }
  if (hasX || hasY) content->SetPosition(content->Position() + correction);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
