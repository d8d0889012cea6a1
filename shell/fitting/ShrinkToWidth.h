#pragma once
// Lays a node out for `designWidth` and draws it at the scale its parent's width allows (never
// larger than 1), covering the parent: the marks in a tile's corners keep their phone sizes on
// wide tiles and shrink with narrow ones, so they never run into each other.
#include "platform/engine/Component.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class ShrinkToWidth : public Tovrin::Engine::Component {
 public:
  float designWidth = 300;

  void Fit();

 protected:
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
