#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, with the behaviour
// mobile UI toolkits share — a drag threshold (the event system's), elastic or clamped
// bounds, inertia that decays by decelerationRate per second, velocity, a normalised
// position, StopMovement and a change notification. Views that pan differently (a zoomable
// board, a snapping picker) derive from it and override the drag steps or LateUpdate,
// calling the base where they want its behaviour.
#include "platform/engine/Component.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Signal.h"

namespace Tovrin::Engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Node* content = nullptr;
  Node* viewport = nullptr;  // the own node when not set
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to settle back inside the bounds
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second
  float scrollSensitivity = 60;   // content units per wheel step

  Signal<Vec2> onValueChanged;  // the normalised position, after the content moved
  Signal<> onDragStarted;
  Signal<> onDragEnded;  // also when a disable cuts the drag short

  // Content units per second, in the content's parent space.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // 0 at the left / bottom end, 1 at the right / top end.
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetNormalizedPosition(Vec2 value);
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 1); }

  Node& ViewRect() const { return viewport ? *viewport : node(); }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Re-reads the content's and viewport's rectangles (in viewport space).
  void UpdateBounds();
  // How far the content must move to get back inside the bounds after moving by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  virtual void SetContentAnchoredPosition(Vec2 position);
  void SetNormalizedPositionAxis(float value, int axis);
  void UpdatePrevData();
  Vec2 LocalCursor(const PointerEventData& data) const;
  static float RubberDelta(float overStretching, float viewSize);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);

  Rect viewBounds_;
  Rect contentBounds_;
  Rect prevViewBounds_;
  Rect prevContentBounds_;
  Vec2 prevPosition_;
  Vec2 velocity_;
  Vec2 pointerStartLocalCursor_;
  Vec2 contentStartPosition_;
  bool dragging_ = false;
  bool scrolling_ = false;
  bool hasPrevData_ = false;
};

}  // namespace Tovrin::Engine
