#include "app/Sandbox.h"

#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

bool BuildSandbox(Tovrin::Engine::EngineCore&, const std::string&, int) {
  Tovrin::Log::Error("the play sandbox is not built yet");
  return false;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
