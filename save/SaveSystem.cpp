/*
 * Keeps the app record, the favourites and the puzzle progress in one in-memory state, filled from
 * the store on demand. Getters look in that state first and load only on a miss; savers write the
 * record out through SaveOI. Gameplay snapshots bypass the state and go to the store each time.
 */
#include "save/SaveSystem.h"

#include <optional>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "save/SaveOI.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

// These texts are part of the storage format: the store key is hashed from them, so a changed one
// no longer finds the records saved before.
constexpr std::string_view kAppKey = "app";
constexpr std::string_view kFavoritedPuzzlesKey = "favoritedPuzzles";
constexpr std::string_view kProgressKeyPrefix = "puzzleProgress+";
constexpr std::string_view kGameplayKeyPrefix = "puzzleGameplay+";

std::string ProgressKey(std::string_view puzzleId) { return std::string(kProgressKeyPrefix).append(puzzleId); }
std::string GameplayKey(std::string_view puzzleId) { return std::string(kGameplayKeyPrefix).append(puzzleId); }

struct SaveState {
  // Null means not loaded yet, here and for the favourites.
  std::unique_ptr<AppSaveData> app;
  std::unique_ptr<HashSetByList<std::string>> favoritedPuzzles;
  // A null entry remembers that the puzzle has no stored progress.
  std::unordered_map<std::string, std::shared_ptr<ProgressSaveData>> progress;
};

SaveState& State() {
  static SaveState state;
  return state;
}

}  // namespace

AppSaveData& SaveSystem::App() {
  auto& app = State().app;
  if (!app) {
    auto stored = SaveOI::Load<AppSaveData>(kAppKey);
    // An unreadable record ends up here the same way as an absent one, and the defaults are then
    // kept for later calls.
    app = std::make_unique<AppSaveData>(stored ? std::move(*stored) : AppSaveData());
  }
  return *app;
}

HashSetByList<std::string>& SaveSystem::FavoritedPuzzles() {
  auto& favorites = State().favoritedPuzzles;
  if (!favorites) {
    auto stored = SaveOI::Load<HashSetByList<std::string>>(kFavoritedPuzzlesKey);
    favorites = std::make_unique<HashSetByList<std::string>>(stored ? std::move(*stored) : HashSetByList<std::string>());
  }
  return *favorites;
}

// Going through App() loads the record first if nobody has, so an early save writes back what was
// stored and not blank defaults.
bool SaveSystem::SaveApp() { return SaveOI::Save(kAppKey, App()); }

bool SaveSystem::SaveFavoritedPuzzles() { return SaveOI::Save(kFavoritedPuzzlesKey, FavoritedPuzzles()); }

std::shared_ptr<ProgressSaveData> SaveSystem::LoadPuzzleProgress(std::string_view puzzleId) {
  auto& cache = State().progress;
  // A hit may be a null pointer, which is the remembered miss, so the test is on the iterator and
  // not on the pointer.
  if (const auto cached = cache.find(std::string(puzzleId)); cached != cache.end()) return cached->second;
  std::shared_ptr<ProgressSaveData> loaded;
  if (auto stored = SaveOI::Load<ProgressSaveData>(ProgressKey(puzzleId))) {
    loaded = std::make_shared<ProgressSaveData>(std::move(*stored));
  }
  cache.emplace(std::string(puzzleId), loaded);
  return loaded;
}

bool SaveSystem::SavePuzzleProgress(std::shared_ptr<ProgressSaveData> data) {
  if (!data) {
    Tovrin::Log::Warning("Save: no progress record given to save");
    return false;
  }
  const std::string puzzleId = data->PuzzleId.value_or("");
  const bool saved = SaveOI::Save(ProgressKey(puzzleId), *data);
  // The cache takes the record even if the save failed, so later loads return the caller's latest
  // progress.
  State().progress.insert_or_assign(puzzleId, std::move(data));
  return saved;
}

GameplaySaveData SaveSystem::LoadPuzzleGameplay(std::string_view puzzleId) {
  if (auto stored = SaveOI::Load<GameplaySaveData>(GameplayKey(puzzleId))) return std::move(*stored);
  return GameplaySaveData(std::string(puzzleId));
}

bool SaveSystem::SavePuzzleGameplay(const GameplaySaveData& data) {
  return SaveOI::Save(GameplayKey(data.PuzzleId.value_or("")), data);
}

void SaveSystem::RemovePuzzleProgressAndGameplay(std::string_view puzzleId) {
  SaveOI::Remove(ProgressKey(puzzleId));
  // Erased, not set to null: the next load asks the store again and then remembers the result.
  State().progress.erase(std::string(puzzleId));
  SaveOI::Remove(GameplayKey(puzzleId));
}

// Assigning a fresh state destroys the app record and the favourites at once; a progress record
// survives while someone else shares it.
void SaveSystem::Reset() { State() = SaveState(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
