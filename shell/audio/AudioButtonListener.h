#pragma once
// Plays a sound kind each time its button is pressed.
#include "platform/engine/Component.h"
#include "shell/audio/AudioManager.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class AudioButtonListener : public Tovrin::Engine::Component {
 public:
  // Set with the scene; the button is the own object's when not set.
  Tovrin::Engine::Button* button = nullptr;
  AudioManager::SoundType soundType = AudioManager::SoundType::Click;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Tovrin::Engine::WeakRef<Tovrin::Engine::Button> m_hooked;
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
