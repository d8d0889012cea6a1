#pragma once
// The zoomable board view: a scroll view whose content also zooms, by a two-finger pinch or
// the mouse wheel, around the fingers (the content's pivot moves under them). Zooming out
// pushes the content back so that it keeps covering the viewport; a pinch never pans, and
// panning resumes only once every finger is lifted.
#include "platform/widgets/ScrollRect.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PinchableScrollRect : public Tovrin::Engine::ScrollRect {
 public:
  float MinZoom = 1;
  float MaxZoom = 10;

  void ResetPinchable();
  float CurrentZoom() const { return _currentZoom; }
  bool IsPinching() const { return _isPinching; }
  bool BlockPan() const { return blockPan; }

  // Moves a rectangle's pivot without moving it on screen.
  static void SetPivot(Tovrin::Engine::Node* rectangle, Tovrin::Engine::Vec2 pivot);

  void OnScroll(Tovrin::Engine::PointerEventData&) override {}  // the wheel zooms instead

 protected:
  void LateUpdate() override;
  void SetContentAnchoredPosition(Tovrin::Engine::Vec2 position) override;

 private:
  void PinchStart(Tovrin::Engine::Vec2 t0, Tovrin::Engine::Vec2 t1);
  void PinchStep(Tovrin::Engine::Vec2 t0, Tovrin::Engine::Vec2 t1);
  void MovePivotUnder(Tovrin::Engine::Vec2 screenPoint);
  float ContentDistance(Tovrin::Engine::Vec2 t0, Tovrin::Engine::Vec2 t1) const;
  void ApplyZoomStep();
  bool PanAllowed() const { return !_isPinching && !blockPan; }

  float _zoomLerpSpeed = 10;
  float _currentZoom = 1;
  bool _isPinching = false;
  float _startPinchDist = 0;
  float _startPinchZoom = 1;
  Tovrin::Engine::Vec2 _startPinchCenterPosition;
  Tovrin::Engine::Vec2 _startPinchScreenPosition;
  static constexpr float _mouseWheelSensitivity = 1.0f;
  bool blockPan = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
