#pragma once
// Small builders the scene files share for placing children and giving them rounded faces.
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// A child of `parent` of `size` units, its centre `offset` from the point `anchor` of the parent.
Tovrin::Engine::Node& Placed(Tovrin::Engine::Node& parent, const char* name, Tovrin::Engine::Vec2 anchor,
                             Tovrin::Engine::Vec2 size, Tovrin::Engine::Vec2 offset = {0, 0});

// A band across `parent` (less `margin` at each side), `height` tall, its top `top` below the
// parent's top edge.
Tovrin::Engine::Node& Strip(Tovrin::Engine::Node& parent, const char* name, float top, float height, float margin = 0);

// A rounded-corner face of `radius` pixels on `n` (it takes touches, as a button's face does).
Tovrin::Engine::Image& Rounded(Tovrin::Engine::Node& n, int radius, Tovrin::Engine::Color color);

// A child of `parent` covering the part of it between the anchor points `min` and `max`.
Tovrin::Engine::Node& Area(Tovrin::Engine::Node& parent, const std::string& name, Tovrin::Engine::Vec2 min,
                           Tovrin::Engine::Vec2 max);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
