#pragma once
// Small icons for the sandbox's top bar, drawn in code.
#include <functional>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::SandboxIcons {

// A white icon on clear: `inside` tells for a point (u, v in 0 ... 1, v down) whether it is
// covered; edges are supersampled.
Tovrin::Engine::TexturePtr Draw(int size, const std::function<bool(float u, float v)>& inside);

Tovrin::Engine::TexturePtr Pause(int size);  // two bars
Tovrin::Engine::TexturePtr Play(int size);   // a triangle pointing right

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SandboxIcons
