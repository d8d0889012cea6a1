#pragma once
// The process-wide facade over the saved records. Main thread only.
//
// Records are handed out live: change their fields in place, then call the matching Save.
// LoadPuzzleProgress returns the same object until SavePuzzleProgress replaces it or
// RemovePuzzleProgressAndGameplay drops it. Save operations return false when nothing could
// be stored (already logged); the in-memory record stays as the caller left it.
#include <memory>
#include <string>
#include <string_view>

#include "save/AppSaveData.h"
#include "save/GameplaySaveData.h"
#include "save/HashSetByList.h"
#include "save/ProgressSaveData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class SaveSystem {
 public:
  // Loaded on first use; defaults when nothing readable is stored (not written until SaveApp).
  static AppSaveData& App();
  static HashSetByList<std::string>& FavoritedPuzzles();
  static bool SaveApp();
  static bool SaveFavoritedPuzzles();

  // Null for a puzzle never started; a miss is remembered, so the store is asked once.
  static std::shared_ptr<ProgressSaveData> LoadPuzzleProgress(std::string_view puzzleId);
  static bool SavePuzzleProgress(std::shared_ptr<ProgressSaveData> data);

  // Never kept in memory here. A fresh snapshot (difficulty -1, not written) when none is stored.
  static GameplaySaveData LoadPuzzleGameplay(std::string_view puzzleId);
  static bool SavePuzzleGameplay(const GameplaySaveData& data);

  // Deletions are staged; they reach the disk with the next save.
  static void RemovePuzzleProgressAndGameplay(std::string_view puzzleId);

  // Forgets every record held in memory, as at process start (after the store is replaced).
  // References from App() and FavoritedPuzzles() must not be used after it; progress records
  // handed out stay valid but are no longer the cached ones.
  static void Reset();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
