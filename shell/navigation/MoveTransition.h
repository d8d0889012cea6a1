#pragma once
// The sliding transition: the opening screen slides in from one side while fading in;
// closing slides it back out the way it came while fading out.
#include "platform/engine/Math.h"
#include "shell/navigation/MoveTransitionType.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class View;
class TransferDictionary;

class MoveTransition {
 public:
  static constexpr const char* kTag = "movetransition";
  static constexpr float kOpenDuration = 0.6f;
  static constexpr float kCloseDuration = 0.5f;

  // Opens over the current screen of openView's layer.
  static void Open(MoveTransitionType type, View& openView, const TransferDictionary* data, bool inactiveCloseView);
  static void Open(MoveTransitionType type, View& openView, View* closeView, const TransferDictionary* data,
                   bool inactiveCloseView);
  // Closes back to the screen closeView was last opened over.
  static void Close(MoveTransitionType type, View& closeView, const TransferDictionary* data, bool inactiveCloseView);
  static void Close(MoveTransitionType type, View& closeView, View* openView, const TransferDictionary* data,
                    bool inactiveCloseView);

  // The anchors (min, max) of the place a screen enters from and leaves to.
  struct Anchors {
    Tovrin::Engine::Vec2 min, max;
  };
  static Anchors OffScreen(MoveTransitionType type);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
