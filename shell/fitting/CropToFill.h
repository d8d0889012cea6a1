#pragma once
// Shows a raw image's picture filling its rectangle without stretching it: the picture is
// cropped about its centre to the rectangle's shape (covers of any shape on cards of any shape).
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class CropToFill : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::RawImage* image = nullptr;

  // The part of a picture of `picture` pixels that fills a rectangle of `rect` units.
  static Tovrin::Engine::Rect CroppedUv(Tovrin::Engine::Vec2 picture, Tovrin::Engine::Vec2 rect);

 protected:
  void LateUpdate() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
