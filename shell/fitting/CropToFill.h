#pragma once
// Shows a raw image's picture filling its rectangle without stretching it: the picture is
// cropped to the rectangle's shape (covers of any shape on cards of any shape), about its
// centre across and about `focus` up and down.
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class CropToFill : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::RawImage* image = nullptr;
  // The line of the picture (0 top, 1 bottom) kept as near the middle as the picture allows
  // when its top and bottom are cut.
  float focus = 0.5f;

  // The part of a picture of `picture` pixels that fills a rectangle of `rect` units.
  static Tovrin::Engine::Rect CroppedUv(Tovrin::Engine::Vec2 picture, Tovrin::Engine::Vec2 rect, float focus = 0.5f);

 protected:
  void LateUpdate() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
