#pragma once
// The outline overlay switch: shows the whole picture over the board while it is on.
#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"

namespace Tovrin::Engine {
class Button;
class Image;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class RoundedImage;

class OverlayButton : public Tovrin::Engine::Component {
 public:
  static constexpr float kFadeDuration = 0.3f;

  void Use();
  void SetState(bool isUsing);
  // Off; the board calls it whenever it is cleaned.
  void Clean();
  bool IsActive() const { return m_isActiving; }

  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;
  Tovrin::Engine::TexturePtr activeTex;
  Tovrin::Engine::TexturePtr inactiveTex;
  Tovrin::Engine::Image* iconImage = nullptr;
  RoundedImage* overlayImage = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_isActiving = false;
  int m_clickListener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
