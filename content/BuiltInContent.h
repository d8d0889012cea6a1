#pragma once
// The one door through which the content subsystem reads built-in resources by name
// ("GameData/DataCategories", "ImageData/Categories/flowers"). Absent resources are nullopt.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent {

std::optional<std::string> LoadText(std::string_view name);
// A picture resource as a texture; null when there is none or it does not decode.
Tovrin::Engine::TexturePtr LoadTexture(std::string_view name);
// The URL of the built-in content read by URL (the pictures of the catalogue), no trailing '/'.
std::string StreamingAssetsUrl();

}  // namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent
