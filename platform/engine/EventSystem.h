#pragma once
// UI raycasts and pointer events, with the semantics mobile UI toolkits share: press goes to
// the nearest handler up the hierarchy; a click needs the release over the pressed handler;
// dragging starts past a threshold and then the press no longer counts as a click.
#include "platform/engine/Math.h"

#include <map>
#include <vector>

namespace Tovrin::Engine {

class Node;
class Input;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  Node* pointerPress = nullptr;     // handler of the press
  Node* rawPointerPress = nullptr;  // what was under the finger
  Node* pointerDrag = nullptr;
  Node* hovered = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  float scrollDelta = 0;
  bool used = false;
  void Use() { used = true; }
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };

class EventSystem {
 public:
  // Raycast targets under a world point, front-most first.
  std::vector<Node*> RaycastAll(Node& root, Vec2 world) const;
  Node* RaycastFirst(Node& root, Vec2 world) const;
  void Process(Node& root, const Input& input);
  // Drops pointer state that refers to nodes about to be freed.
  void Forget(const Node& node);
  float dragThreshold = 20;  // device pixels
  bool IsPointerOverUI(int pointerId) const;

 private:
  void Press(Node& root, PointerEventData& data);
  void Release(Node& root, PointerEventData& data);
  void Drag(PointerEventData& data);
  std::map<int, PointerEventData> pointers_;
};

}  // namespace Tovrin::Engine
