#pragma once
// The screen between choosing a puzzle and playing it: shows the picture, frees every other
// catalogue picture, fetches or starts the puzzle's saved board so that board and progress
// agree, and opens the play screen with everything the board needs (at least 1.5 s later).
#include <cstdint>
#include <memory>
#include <optional>

#include "content/PuzzleData.h"
#include "platform/engine/Texture.h"
#include "save/GameplaySaveData.h"
#include "save/ProgressSaveData.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class Routine;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class RoundedImage;

class LoadingPuzzleView : public View, public IViewTransferData {
 public:
  static constexpr float kStepDelay = 0.5f;
  static constexpr const char* kTextTable = "Play Screens";
  // The toasts of a refused load: a picture that cannot be shown, a saved game that cannot be read.
  static constexpr const char* kUnavailableMessage = "puzzle_unavailable";
  static constexpr const char* kUnreadableGameMessage = "saved_game_unreadable";

  RoundedImage* puzzleImage = nullptr;  // set with the scene

  void OnViewTransferData(View* sender, const TransferDictionary* data) override;
  void ReleaseAllUnusedTextures();
  void LoadPuzzle(const GameplaySaveData& gameplayData);

  bool IsLoading() const { return m_loading; }

 private:
  Tovrin::Engine::Routine Load();
  struct Refusal {
    const char* why;      // for the log
    const char* message;  // the toast's entry in kTextTable
  };
  // Why the received values cannot be played; empty when they can.
  std::optional<Refusal> Unplayable() const;
  void GoBack(Refusal refusal);

  PuzzleDataPtr m_puzzleData;
  std::shared_ptr<ProgressSaveData> m_progress;
  Tovrin::Engine::TexturePtr m_texture;
  std::int32_t m_coin = 0;
  std::int32_t m_star = 0;
  bool m_hasRewards = false;
  bool m_loading = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
