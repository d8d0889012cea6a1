/*
 * Collects injected input in queues and pending buffers, and turns it in BeginFrame into the
 * touches, wheel, text and keys read during that frame. The inject calls change pending state
 * only, so what the game reads stays the same until the next BeginFrame. Events apply in order of
 * arrival, except that a finger which has just begun or ended keeps its remaining events for the
 * next frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace Tovrin::Engine {

std::optional<Touch> Input::FindTouch(int fingerId) const {
  for (const Touch& t : Visible())
    if (t.fingerId == fingerId) return t;
  return std::nullopt;
}

void Input::InjectDown(int fingerId, Vec2 world) { queue_.push_back({EventKind::Down, fingerId, world}); }
void Input::InjectMove(int fingerId, Vec2 world) { queue_.push_back({EventKind::Move, fingerId, world}); }
void Input::InjectUp(int fingerId, Vec2 world) { queue_.push_back({EventKind::Up, fingerId, world}); }
void Input::InjectCancel(int fingerId) { queue_.push_back({EventKind::Cancel, fingerId, {}}); }
void Input::InjectWheel(float delta, Vec2 world) { queue_.push_back({EventKind::Wheel, 0, world, delta}); }

void Input::BeginFrame() {
  // Touches that ended last frame are gone; the rest start the frame stationary.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  wheel_ = 0;
  typed_ = std::move(pendingTyped_);
  // A moved-from string has an unspecified value, so it is cleared before new text is appended.
  pendingTyped_.clear();
  // A new composition takes precedence over the clearing below, so text typed in the same frame
  // does not erase it.
  if (compositionChanged_) {
    composition_ = std::move(pendingComposition_);
    compositionCursor_ = pendingCompositionCursor_;
    compositionChanged_ = false;
  } else if (!typed_.empty()) {
    composition_.clear();  // typing commits what was being composed
    compositionCursor_ = 0;
  }
  keys_ = std::move(pendingKeys_);
  pendingKeys_.clear();
  // Each finger changes phase at most once a frame (a down and an up in one frame would
  // hide the tap); later events wait for the next frame.
  std::vector<int> changed;
  // Once a finger is blocked, all its further events land here, so its own order is kept: down,
  // move, up becomes a down in this frame and the move and up in the next.
  std::deque<Event> later;
  while (!queue_.empty()) {
    Event e = queue_.front();
    queue_.pop_front();
    if (e.kind == EventKind::Wheel) {
      wheel_ += e.wheel;
      pointer_ = e.position;
      continue;
    }
    bool blocked = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
    if (blocked) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    switch (e.kind) {
      case EventKind::Down:
        // Touches that ended last frame were removed above, so an id can be used again at once.
        if (it != touches_.end()) break;  // already down
        touches_.push_back(Touch{e.fingerId, TouchPhase::Began, e.position, {}});
        changed.push_back(e.fingerId);
        break;
      case EventKind::Move:
        if (it == touches_.end()) break;
        // Moves do not block the finger, so several add up in one frame: from 10 to 14 to 20 gives
        // a delta of 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        break;
      case EventKind::Up:
        if (it == touches_.end()) break;
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        it->phase = TouchPhase::Ended;
        changed.push_back(e.fingerId);
        break;
      case EventKind::Cancel:
        if (it == touches_.end()) break;
        it->phase = TouchPhase::Canceled;
        changed.push_back(e.fingerId);
        break;
      case EventKind::Wheel: break;
    }
    if (e.fingerId == 0 || touches_.size() == 1) pointer_ = e.position;
  }
  queue_ = std::move(later);
  // Holds a copy of the oldest touch, shown when multi-touch is off and several fingers are down.
  // It is taken after the events so that it matches their result.
  first_.clear();
  if (!touches_.empty()) first_.push_back(touches_.front());
}

void Input::InjectComposition(std::string utf8, int cursor) {
  // A later call replaces the earlier one, whereas typed text accumulates. The flag is needed
  // because an empty composition is a change too.
  pendingComposition_ = std::move(utf8);
  pendingCompositionCursor_ = std::max(0, cursor);
  compositionChanged_ = true;
}

}  // namespace Tovrin::Engine
