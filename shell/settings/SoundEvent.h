#pragma once
// The sound switch of the settings: shows and applies AppSaveData.IsSoundOn, and stores,
// applies and saves each flip.
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Toggle;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class SoundEvent : public Tovrin::Engine::Component {
 public:
  // Set with the scene; the first switch among the children when not set.
  Tovrin::Engine::Toggle* soundToggle = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
