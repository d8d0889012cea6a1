#pragma once
// The sandbox with a catalogue puzzle (--sandbox-puzzle ID --difficulty N): its picture comes
// through the picture store, as the game's loading screen gets it, and its progress is the
// puzzle's own saved progress.
#include <string>

namespace Tovrin::Engine {
class EngineCore;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

// False (with a log line) for an unknown puzzle or difficulty. The board is built when the
// picture arrives, a few frames later; a picture that cannot be loaded ends the run with 1.
bool OpenSandboxPuzzle(Tovrin::Engine::EngineCore& engine, const std::string& puzzleId, int difficulty);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
