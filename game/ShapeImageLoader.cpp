#include "game/ShapeImageLoader.h"

#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

Tovrin::Engine::TexturePtr LoadShapeImage(const std::string& resourcePath) {
  Tovrin::Log::Warning("no picture loader yet for {}", resourcePath);
  return Tovrin::Engine::Texture::Create(0, 0);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
