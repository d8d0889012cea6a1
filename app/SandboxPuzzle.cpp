/*
 * Opens the sandbox on one catalogue puzzle: it checks the difficulty and the id, puts up a plain
 * waiting screen, requests the picture and builds the sandbox in the callback. A true result means
 * only that loading was requested; a later failure ends the run with code 1.
 */
#include "app/SandboxPuzzle.h"

#include "app/Sandbox.h"
#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

bool OpenSandboxPuzzle(EngineCore& engine, const std::string& puzzleId, int difficulty) {
  if (!IsSandboxDifficulty(difficulty)) return false;
  const PuzzleDataPtr puzzle = PuzzleManager::FindPuzzle(puzzleId);
  if (!puzzle) {
    Tovrin::Log::Error("sandbox: no puzzle '{}' in the catalogue", puzzleId);
    return false;
  }
  // Until the picture is there: the sandbox's background, nothing else.
  Node& waiting = engine.Root().AddChild("SandboxLoading");
  waiting.StretchToParent();
  waiting.AddComponent<Image>().color = Color::FromHex("#3B4150");
  // The callback may run after this function has returned, so it holds the node weakly and skips
  // the removal if the node has gone.
  WeakRef<Node> waitingRef(&waiting);

  const std::string url = puzzle->GetStreamingAssetsTexturePath();
  Tovrin::Log::Info("sandbox: loading {} from {}", puzzleId, url);
  // The engine is captured by reference and must outlive the load; the id and difficulty are
  // copied, since the caller's may be gone.
  Texture2DDatabase::Load(url, 0, [&engine, waitingRef, puzzleId, difficulty](const std::string& u, std::int32_t,
                                                                              TexturePtr picture) {
    if (Node* node = waitingRef.Get()) engine.QueueDestroy(*node);
    if (!picture) {
      Tovrin::Log::Error("sandbox: no picture for {} at {}", puzzleId, u);
      engine.RequestQuit(1);
      return;
    }
    if (!BuildSandbox(engine, std::move(picture), puzzleId, difficulty)) engine.RequestQuit(1);
  });
  return true;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
