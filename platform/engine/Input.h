#pragma once
// Touches for the current frame. The mouse is finger 0; SDL finger events get the next free
// ids; the wheel is the zoom axis. Tests inject touches with Inject*.
#include "platform/engine/Math.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Tovrin::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // world (device pixels, origin bottom-left)
  Vec2 deltaPosition;  // since the previous frame
};

class Input {
 public:
  // --- read by the game ---
  int TouchCount() const { return static_cast<int>(Visible().size()); }
  const Touch& GetTouch(int index) const { return Visible()[index]; }
  const std::vector<Touch>& Touches() const { return Visible(); }
  std::optional<Touch> FindTouch(int fingerId) const;
  float WheelDelta() const { return wheel_; }  // wheel notches this frame (scroll views); positive is up
  // The scroll-wheel axis as games read it: a tenth of the notches, positive zooms in.
  float WheelAxis() const { return wheel_ * kWheelAxisPerNotch; }
  static constexpr float kWheelAxisPerNotch = 0.1f;
  Vec2 PointerPosition() const { return pointer_; }
  bool multiTouchEnabled = true;

  // --- fed by the platform layer or a test; applied at the start of the next frame ---
  void InjectDown(int fingerId, Vec2 world);
  void InjectMove(int fingerId, Vec2 world);
  void InjectUp(int fingerId, Vec2 world);
  void InjectCancel(int fingerId);
  void InjectWheel(float delta, Vec2 world);

  // --- keyboard (for text inputs) ---
  enum class Key { Backspace, Delete, Left, Right, Home, End, Return, Escape };
  const std::string& TypedText() const { return typed_; }  // UTF-8 typed this frame
  const std::vector<Key>& KeysPressed() const { return keys_; }
  void InjectText(std::string utf8) { pendingTyped_ += utf8; }
  void InjectKey(Key key) { pendingKeys_.push_back(key); }
  // What an input method is composing and has not typed yet (kept until it changes or the
  // text is typed), with its cursor in code points. Fields show it at their caret.
  const std::string& Composition() const { return composition_; }
  int CompositionCursor() const { return compositionCursor_; }
  void InjectComposition(std::string utf8, int cursor);

  // Engine side: turns queued events into this frame's touches.
  void BeginFrame();
  bool HasPendingEvents() const { return !queue_.empty(); }
  // A finger is down, or something arrived this frame or waits for the next.
  bool Active() const {
    return !touches_.empty() || wheel_ != 0 || !typed_.empty() || !keys_.empty() || !queue_.empty() ||
           !pendingTyped_.empty() || !pendingKeys_.empty();
  }

 private:
  enum class EventKind { Down, Move, Up, Cancel, Wheel };
  struct Event {
    EventKind kind;
    int fingerId;
    Vec2 position;
    float wheel = 0;
  };
  const std::vector<Touch>& Visible() const { return multiTouchEnabled || touches_.size() <= 1 ? touches_ : first_; }
  std::deque<Event> queue_;
  std::vector<Touch> touches_;
  std::vector<Touch> first_;
  float wheel_ = 0;
  Vec2 pointer_;
  std::string typed_, pendingTyped_;
  std::string composition_, pendingComposition_;
  int compositionCursor_ = 0, pendingCompositionCursor_ = 0;
  bool compositionChanged_ = false;
  std::vector<Key> keys_, pendingKeys_;
};

}  // namespace Tovrin::Engine
