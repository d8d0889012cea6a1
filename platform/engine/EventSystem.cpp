/*
 * Turns the touches of a frame into handler calls on nodes. Process finds the front-most node
 * under each touch, keeps the state of each pointer between frames in pointers_, and passes it
 * through Press, Drag and Release. Handlers are found by walking up from the hit node and are
 * called through Send, which allows for components destroyed along the way. Forget has to run
 * before a node is freed, because the pointer state holds plain node pointers.
 */
#include "platform/engine/EventSystem.h"

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"

#include <algorithm>
#include <memory>

namespace Tovrin::Engine {
namespace {

// The cast goes sideways from Component to the handler interface, so a component takes part in an
// event simply by also deriving from that interface.
template <typename Handler>
Handler* HandlerOn(Node& node) {
  for (auto& c : node.Components())
    if (c->IsActiveAndEnabled())
      if (auto* h = dynamic_cast<Handler*>(c.get())) return h;
  return nullptr;
}

// The nearest node at or above `from` with an enabled handler.
template <typename Handler>
Node* FindHandler(Node* from) {
  for (Node* n = from; n; n = n->Parent())
    if (HandlerOn<Handler>(*n)) return n;
  return nullptr;
}

// Every enabled handler on the node hears the event, in component order.
template <typename Handler, typename Fn>
void Send(Node* node, Fn fn) {
  if (!node || node->IsDestroyed()) return;
  // Handlers are gathered before any is called, since a call may change the component list. The
  // token then skips those destroyed by an earlier handler.
  std::vector<std::pair<std::weak_ptr<void>, Handler*>> handlers;
  for (auto& c : node->Components())
    if (c->IsActiveAndEnabled())
      if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c->LifeToken(), h);
  for (auto& [life, h] : handlers)
    if (!life.expired()) fn(*h);
}

// Adds hits in drawing order, parents before children, and each node once however many graphics it
// has. An enabled group with blocksRaycasts off removes its whole subtree.
void Collect(Node& node, Vec2 world, std::vector<Node*>& hits, bool clipped) {
  if (!node.ActiveInHierarchy() || clipped) return;
  for (auto& c : node.Components()) {
    auto* g = dynamic_cast<CanvasGroup*>(c.get());
    if (g && g->Enabled() && !g->blocksRaycasts) return;
  }
  for (auto& c : node.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->Enabled() && g->raycastTarget && node.ContainsWorldPoint(world)) {
      hits.push_back(&node);
      break;
    }
  }
  bool clipsChildren = false;
  for (auto& c : node.Components()) {
    if (!c->Enabled()) continue;
    if (dynamic_cast<RectMask2D*>(c.get()) || dynamic_cast<Mask*>(c.get())) clipsChildren = true;
  }
  // A mask limits only the nodes below it: the masking node was already tested above, and its
  // children are dropped when the point lies outside it.
  bool outside = clipsChildren && !node.ContainsWorldPoint(world);
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(node.Child(i), world, hits, outside);
}

}  // namespace

std::vector<Node*> EventSystem::RaycastAll(Node& root, Vec2 world) const {
  std::vector<Node*> hits;
  Collect(root, world, hits, false);
  std::reverse(hits.begin(), hits.end());  // later in drawing order is in front
  return hits;
}

Node* EventSystem::RaycastFirst(Node& root, Vec2 world) const {
  auto hits = RaycastAll(root, world);
  return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.hovered != nullptr;
}

// May run from inside a handler, in the middle of Press, Drag or Release. Those go on with null
// fields, which Send and FindHandler accept.
void EventSystem::Forget(const Node& node) {
  for (auto& [id, d] : pointers_) {
    auto gone = [&](Node*& n) {
      if (n && (n == &node || n->IsDescendantOf(node))) n = nullptr;
    };
    gone(d.pointerPress);
    gone(d.rawPointerPress);
    gone(d.pointerDrag);
    gone(d.hovered);
  }
}

void EventSystem::Process(Node& root, const Input& input) {
  for (const Touch& t : input.Touches()) {
    PointerEventData& d = pointers_[t.fingerId];
    d.pointerId = t.fingerId;
    d.delta = t.position - d.position;
    // On the first touch the old position belongs to no earlier frame of this press, so the
    // difference would be a false jump.
    if (t.phase == TouchPhase::Began) d.delta = {};
    d.position = t.position;
    d.used = false;
    d.hovered = RaycastFirst(root, t.position);
    switch (t.phase) {
      case TouchPhase::Began: Press(root, d); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Drag(d); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // The last movement is handled before the release, so a finger that crosses the threshold
        // in its final frame still drags and does not click.
        Drag(d);
        Release(root, d);
        pointers_.erase(t.fingerId);
        break;
    }
  }
  if (input.WheelDelta() != 0) {
    PointerEventData scroll;
    scroll.position = input.PointerPosition();
    scroll.scrollDelta = input.WheelDelta();
    scroll.hovered = RaycastFirst(root, scroll.position);
    Send<IScrollHandler>(FindHandler<IScrollHandler>(scroll.hovered), [&](IScrollHandler& h) { h.OnScroll(scroll); });
  }
}

// The nearest press handler takes the press; only when there is none does the nearest click
// handler stand in, so that Release has a node to compare with.
void EventSystem::Press(Node&, PointerEventData& d) {
  d.pressPosition = d.position;
  d.rawPointerPress = d.hovered;
  d.dragging = false;
  d.eligibleForClick = true;
  d.pointerPress = FindHandler<IPointerDownHandler>(d.hovered);
  if (d.pointerPress)
    Send<IPointerDownHandler>(d.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  else
    d.pointerPress = FindHandler<IPointerClickHandler>(d.hovered);
  d.pointerDrag = FindHandler<IDragHandler>(d.hovered);
  Send<IInitializePotentialDragHandler>(d.pointerDrag,
                                        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
  if (!d.pointerDrag) return;
  // With a threshold of 20, a press at (100, 100) that reaches (112, 116) has moved exactly 20 and
  // starts the drag. OnDrag follows in the same call if the pointer moved this frame.
  if (!d.dragging && Vec2::Distance(d.position, d.pressPosition) >= dragThreshold) {
    d.dragging = true;
    Send<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // A press that became a drag on another handler is no longer a click.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
      Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress = nullptr;
    }
    d.eligibleForClick = false;
  }
  if (d.dragging && d.delta != Vec2{})
    Send<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// A click needs the nearest click handler under the release to be the very node that took the
// press. Handlers hear the up first, then the click or the end of the drag.
void EventSystem::Release(Node&, PointerEventData& d) {
  Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  Node* clickHandler = FindHandler<IPointerClickHandler>(d.hovered);
  if (d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick)
    Send<IPointerClickHandler>(d.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.pointerDrag && d.dragging)
    Send<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.pointerPress = d.pointerDrag = d.rawPointerPress = nullptr;
  d.dragging = false;
}

}  // namespace Tovrin::Engine
