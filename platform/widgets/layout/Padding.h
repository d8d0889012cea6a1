#pragma once

namespace Tovrin::Engine {

// Space kept free inside a rectangle's edges, in layout units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

}  // namespace Tovrin::Engine
