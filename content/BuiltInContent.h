#pragma once
// The one door through which the content subsystem reads built-in resources by name
// ("GameData/DataCategories", "ImageData/Categories/flowers"). Absent resources are nullopt.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent {

std::optional<std::string> LoadText(std::string_view name);
// A picture resource as a texture; null when there is none or it does not decode.
Tovrin::Engine::TexturePtr LoadTexture(std::string_view name);
// The same decoded on a worker, so no frame waits for it: the texture comes back at once, empty
// (null when there is no such resource), and takes its pixels on the main thread at a later
// frame, in the order asked. Holders see the picture appear; one that no holder keeps, or that
// was released, by then is dropped. With no engine running (tools) it is decoded at once.
Tovrin::Engine::TexturePtr LoadTextureInBackground(std::string_view name);
// Pictures asked for in the background and not yet handed over or dropped.
size_t TexturesLoadingInBackground();
// Drops every picture still decoding (tests, and a catalogue read again).
void ForgetTexturesLoadingInBackground();
// The URL of the built-in content read by URL (the pictures of the catalogue), no trailing '/'.
std::string StreamingAssetsUrl();

}  // namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent
