#pragma once
// A bare play screen for one picture at one difficulty (--sandbox PICTURE --difficulty N).
#include <string>

namespace Tovrin::Engine {
class EngineCore;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

// False (with a log line) when the sandbox cannot be built.
bool BuildSandbox(Tovrin::Engine::EngineCore& engine, const std::string& picturePath, int difficulty);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
