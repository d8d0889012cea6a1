/*
 * Turns a packaged picture into a texture; a failed load is logged and answered with a 0 by 0
 * texture, so the caller sees no separate error.
 */
#include "game/ShapeImageLoader.h"

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

Tovrin::Engine::TexturePtr LoadShapeImage(const std::string& resourcePath) {
  std::optional<Tovrin::PixelBuffer> pixels = Tovrin::Platform::Files::LoadResourcePicture(resourcePath);
  if (!pixels) {
    Tovrin::Log::Warning("shape image {} is missing or unreadable; using an empty image", resourcePath);
    return Tovrin::Engine::Texture::Create(0, 0);
  }
  // Moving hands over the decoded buffer without copying it.
  return Tovrin::Engine::Texture::FromPixels(std::move(*pixels));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
