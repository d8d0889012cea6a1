#pragma once
// The answer to a picture request: the URL, the caller's request id handed back unchanged (so a
// display reused for another puzzle can tell a stale answer), and the picture, or null when
// there is none to give.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Texture2DRequestCallback =
    std::function<void(const std::string& url, std::int32_t requestId, Tovrin::Engine::TexturePtr texture)>;

}  // namespace QuirraStudios::QuirraJigsawPuzzle
