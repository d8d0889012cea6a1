#pragma once
// A picture with rounded corners: a sliced rounded-rectangle mask over the picture, both under
// one fader. The corner size shrinks as the mask's pixels-per-unit multiplier grows.
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class RoundedImage : public Tovrin::Engine::Component {
 public:
  void SetRadius(float value);
  void SetTexture(Tovrin::Engine::TexturePtr texture);
  void SetFade(float value);
  float GetFade() const;

  Tovrin::Engine::Image* mask = nullptr;
  Tovrin::Engine::RawImage* image = nullptr;
  Tovrin::Engine::CanvasGroup* fade = nullptr;

  // Builds the mask, picture and fader under `node` (stretched over it).
  static RoundedImage& Create(Tovrin::Engine::Node& node, float cornerRadius = 40);
  // A sliced rounded-rectangle sprite whose corners are `radius` pixels.
  static Tovrin::Engine::Sprite RoundedSprite(int radius);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
