/*
 * Shuffles the full puzzle list, keeps the first kCount entries without saved progress and builds
 * one list object for each under this node, after clearing the earlier ones.
 */
#include "screens/mypuzzles/OtherPuzzleList.h"

#include "content/PuzzleManager.h"
#include "platform/engine/Node.h"
#include "save/SaveSystem.h"
#include "screens/lists/PuzzleObject.h"
#include "shell/ListExtensions.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void OtherPuzzleList::ClearPuzzles() { node().DestroyChildren(); }

void OtherPuzzleList::LoadPuzzles() {
  ClearPuzzles();
  PuzzleList all = PuzzleManager::GetAllPuzzles();
  Tovrin::Utils::IListExtensions::Shuffer(all);
  PuzzleList picked;
  for (const auto& puzzle : all) {
    if (static_cast<int>(picked.size()) >= kCount) break;
    // When fewer unstarted puzzles remain than kCount, the pick is simply shorter, possibly empty.
    if (!SaveSystem::LoadPuzzleProgress(puzzle->PuzzleId())) picked.push_back(puzzle);
  }
  if (!puzzleObjectTemplate) return;
  for (const auto& puzzle : picked) puzzleObjectTemplate(node()).Set(puzzle);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
