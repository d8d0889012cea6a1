#pragma once
// Small icons for the sandbox's top bar, drawn in code.
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::SandboxIcons {

Tovrin::Engine::TexturePtr Pause(int size);  // two bars
Tovrin::Engine::TexturePtr Play(int size);   // a triangle pointing right

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SandboxIcons
