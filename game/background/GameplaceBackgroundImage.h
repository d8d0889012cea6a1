#pragma once
// An element coloured with the chosen background; it recolours when the choice changes.
#include "platform/engine/Component.h"
#include "shell/EventCallback.h"

namespace Tovrin::Engine {
class Graphic;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceBackgroundImage : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Graphic* image = nullptr;  // set with the scene, or the own node's graphic

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBackgroundUpdated(const Tovrin::Utils::EventParam& param);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
