/*
 * Moves the content by drag, wheel, inertia and spring-back, all worked out from the content's and
 * viewport's rectangles in viewport space. Input handlers set the position straight away, while
 * LateUpdate glides or settles the content when no drag is on, measures the drag speed for later
 * inertia and reports changes against the last snapshot. The cached bounds go stale once the
 * content moves, so code that moves it calls UpdateBounds() before computing another offset.
 */
#include "platform/widgets/ScrollRect.h"

#include "platform/engine/Time.h"

#include <cmath>
#include <limits>

namespace Tovrin::Engine {
namespace {
float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}
}  // namespace

void ScrollRect::OnEnable() {
  // The next LateUpdate takes a new baseline, so movement made while disabled is not reported as a
  // change.
  hasPrevData_ = false;
}

void ScrollRect::OnDisable() {
  // Disabling ends a drag for good (the rest of that touch no longer scrolls): say so.
  bool wasDragging = dragging_;
  // Cleared before the signal, so listeners already see IsDragging() as false.
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
  if (wasDragging) onDragEnded.Invoke();
}

// Measured in the viewport, which stays put while the content moves under the finger.
Vec2 ScrollRect::LocalCursor(const PointerEventData& data) const { return ViewRect().InverseTransformPoint(data.position); }

void ScrollRect::UpdateBounds() {
  Node& view = ViewRect();
  viewBounds_ = view.LocalRect();
  if (!content) {
    contentBounds_ = {};
    return;
  }
  // Going through world corners takes the content's scale and rotation into account; the result is
  // the box around the turned corners.
  auto corners = content->WorldCorners();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (Vec2 c : corners) {
    Vec2 p = view.InverseTransformPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 size = hi - lo;
  Vec2 centre = (lo + hi) * 0.5f;
  // Content smaller than the view is padded to the view's size, placed by the content's pivot.
  Vec2 pivot = content->pivot();
  float excessX = viewBounds_.width - size.x;
  if (excessX > 0) {
    // The padding grows away from the pivot. On the y axis, a 200 high content at the top of a 0
    // to 600 view with pivot 1 has its centre moved from 500 to 300, so the box fills the view and
    // needs no offset.
    centre.x -= excessX * (pivot.x - 0.5f);
    size.x = viewBounds_.width;
  }
  float excessY = viewBounds_.height - size.y;
  if (excessY > 0) {
    centre.y -= excessY * (pivot.y - 0.5f);
    size.y = viewBounds_.height;
  }
  contentBounds_ = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  // For a view of 0 to 600 and a content of 0 to 1000 moved 50 to the right, the left edge leaves
  // a gap and the x offset is -50. Gaps within 0.001 are ignored, so rounding does not start a
  // spring-back.
  Vec2 min = contentBounds_.Min() + delta, max = contentBounds_.Max() + delta;
  if (horizontal) {
    float maxOffset = viewBounds_.Max().x - max.x;
    float minOffset = viewBounds_.Min().x - min.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = viewBounds_.Max().y - max.y;
    float minOffset = viewBounds_.Min().y - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;  // a short content sticks to the top
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // Resistance grows with the pull and the result stays below the view's size: 100 units of
  // overstretch in a 600 view show as about 50.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// A damped spring towards the target. The speed is carried between frames through currentVelocity,
// and deltaTime must be above zero because the overshoot branch divides by it.
float ScrollRect::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // A step that would pass the target lands on it with zero speed, so the spring does not swing
  // back and forth.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  if (!content) return;
  Vec2 now = content->anchoredPosition();
  // An axis that is switched off keeps its present position, whatever the caller asked for.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// Stops a glide before any drag is confirmed, so a touch can catch moving content.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  pointerStartLocalCursor_ = LocalCursor(data);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
  onDragStarted.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vec2 pointerDelta = LocalCursor(data) - pointerStartLocalCursor_;
  // Counted from where the drag began rather than from the last event, so earlier clamping or
  // stretch does not build up and moving the finger back retraces the path.
  Vec2 position = contentStartPosition_ + pointerDelta;
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already pulled the content to its edge; this gives back the damped stretch.
    // An offset of -100 in a 600 view leaves it about 50 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  // A drag already ended by OnDisable() stops here, so onDragEnded is not raised twice for it.
  if (!dragging_) return;
  dragging_ = false;
  onDragEnded.Invoke();
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  // The wheel moves the content down when turned up, showing what is above.
  Vec2 delta{0, -data.scrollDelta};
  // A list that scrolls sideways alone takes the wheel on its x axis.
  if (horizontal && !vertical) delta = {delta.y, 0};
  scrolling_ = true;
  Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Other modes may pass the edge here; in elastic mode LateUpdate then brings the content back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  if (!hasPrevData_) UpdatePrevData();
  float dt = Time::UnscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 position = content->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = AxisOf(velocity_, axis);
        if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
          // A wheel step in this frame triples the settling time, so the spring pulls less hard
          // against the wheel.
          float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
          float now = AxisOf(content->anchoredPosition(), axis);
          AxisOf(position, axis) = SmoothDamp(now, now + AxisOf(offset, axis), v, smoothTime, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // Raising to the power of dt makes the decay independent of frame rate: at 0.135, a
          // speed of 1000 falls to 135 after one second however many frames that took.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          AxisOf(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vec2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
      // Blends towards the newest speed, by about a sixth at 60 frames per second, so one uneven
      // frame does not decide the glide after release. It relies on prevPosition_ still holding
      // the last snapshot, which is replaced further down.
      velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
  }
  if (!hasPrevData_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      content->anchoredPosition() != prevPosition_) {
    bool first = !hasPrevData_;
    UpdatePrevData();
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : Vec2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrevData_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
  // The getter refreshes the cached bounds first, so it is right even after the content was moved
  // from outside.
  const_cast<ScrollRect*>(this)->UpdateBounds();
  if (contentBounds_.width <= viewBounds_.width || Approximately(contentBounds_.width, viewBounds_.width))
    return viewBounds_.x > contentBounds_.x ? 1.0f : 0.0f;
  // A 1000 wide content starting at -100 in a 600 view starting at 0 gives 100 / 400 = 0.25.
  // Content that fits has no hidden part to divide by and is answered above with 0 or 1.
  return (viewBounds_.x - contentBounds_.x) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  if (contentBounds_.height <= viewBounds_.height || Approximately(contentBounds_.height, viewBounds_.height))
    return viewBounds_.y > contentBounds_.y ? 1.0f : 0.0f;
  return (viewBounds_.y - contentBounds_.y) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  SetNormalizedPositionAxis(value.x, 0);
  SetNormalizedPositionAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  float hidden = SizeOf(contentBounds_, axis) - SizeOf(viewBounds_, axis);
  // The inverse of the getters: 0.25 with 400 hidden puts the content's near edge 100 before the
  // view's.
  float contentMin = MinOf(viewBounds_, axis) - value * hidden;
  Vec2 position = content->anchoredPosition();
  float move = contentMin - MinOf(contentBounds_, axis);
  if (std::fabs(move) > 0.01f) {
    AxisOf(position, axis) += move;
    // Set directly, not through SetContentAnchoredPosition(), so it also works on an axis whose
    // scrolling is off and skips overrides of that method.
    content->SetAnchoredPosition(position);
    // Without this, leftover inertia would carry the content away from the requested position.
    AxisOf(velocity_, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace Tovrin::Engine
