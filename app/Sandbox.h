#pragma once
// A bare play screen for one picture at one difficulty (--sandbox PICTURE --difficulty N).
#include <string>

#include "platform/engine/Texture.h"

namespace Tovrin::Engine {
class EngineCore;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

// False (with a log line) when the sandbox cannot be built.
bool BuildSandbox(Tovrin::Engine::EngineCore& engine, const std::string& picturePath, int difficulty);
// The same with a picture at hand, saved under the puzzle's identifier.
bool BuildSandbox(Tovrin::Engine::EngineCore& engine, Tovrin::Engine::TexturePtr picture, const std::string& puzzleId,
                  int difficulty);
// False (with a log line) outside 2 ... 40 pieces a side.
bool IsSandboxDifficulty(int difficulty);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
