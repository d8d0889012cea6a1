/*
 * Passes lookups by name to Files and wraps decoded pictures as textures, all within the call, so
 * a large picture holds up the calling thread until it is decoded.
 */
#include "content/BuiltInContent.h"

#include "platform/services/Files.h"

namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent {

using Tovrin::Platform::Files;

std::optional<std::string> LoadText(std::string_view name) { return Files::LoadResourceText(name); }

Tovrin::Engine::TexturePtr LoadTexture(std::string_view name) {
  auto pixels = Files::LoadResourcePicture(name);
  if (!pixels) return nullptr;
  return Tovrin::Engine::Texture::FromPixels(std::move(*pixels));
}

std::string StreamingAssetsUrl() { return Files::StreamingAssetsUrl(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent
