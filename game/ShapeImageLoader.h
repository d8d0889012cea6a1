#pragma once
// Loads a packaged picture by resource path (no extension). A path without a
// resource, or a broken file, gives an empty texture and a log line.
#include <string>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

Tovrin::Engine::TexturePtr LoadShapeImage(const std::string& resourcePath);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
