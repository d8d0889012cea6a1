#pragma once
// The button that opens the player-name popup.
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class ChangePlayerNameButton : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Button* button = nullptr;  // set with the scene

 protected:
  void Start() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
