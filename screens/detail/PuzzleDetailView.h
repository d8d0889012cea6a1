#pragma once
// The puzzle's own screen before it is played: the picture with the player's progress on it,
// a new game at a difficulty picked on the snapping picker, continue, restart and delete; for
// a finished puzzle the time it took.
#include "content/PuzzleData.h"
#include "platform/engine/Texture.h"
#include "save/ProgressSaveData.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/View.h"

#include <functional>
#include <memory>
#include <string>

namespace Tovrin::Engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class DifficultyScrollRect;
class FavoriteToggle;
class RoundedImage;

class PuzzleDetailView : public View, public IViewTransferData {
 public:
  // --- set with the scene ---
  RoundedImage* puzzleImage = nullptr;
  FavoriteToggle* favoriteToggle = nullptr;
  Tovrin::Engine::Button* backButton = nullptr;
  Tovrin::Engine::Node* difficultySelectorHolder = nullptr;
  Tovrin::Engine::Node* bonusCoinObj = nullptr;
  DifficultyScrollRect* difficultyScrollRect = nullptr;
  Tovrin::Engine::Button* playNewButton = nullptr;
  Tovrin::Engine::Node* inprogressHolder = nullptr;
  Tovrin::Engine::Node* progressBarObj = nullptr;
  Tovrin::Engine::Node* completedObj = nullptr;
  Tovrin::Engine::Image* boardPiecesImg = nullptr;
  Tovrin::Engine::Node* progressFill = nullptr;
  Tovrin::Engine::Text* pieceCountText = nullptr;
  Tovrin::Engine::Text* playtimeText = nullptr;
  Tovrin::Engine::Text* completedPieceCountText = nullptr;
  Tovrin::Engine::Button* deleteButton = nullptr;
  Tovrin::Engine::Button* restartButton = nullptr;
  Tovrin::Engine::Node* downloadButton = nullptr;   // the picture download's button, when the scene has one
  Tovrin::Engine::Node* download2Button = nullptr;
  Tovrin::Engine::Node* shareButton = nullptr;
  Tovrin::Engine::Button* playContinueButton = nullptr;
  // The loading screen Play opens (the scene's ViewManager.LoadingPuzzleView).
  View* loadingView = nullptr;
  // Hands the download button the puzzle, the picture and the action that hides
  // download2Button once the player removes the watermark; skipped when unset.
  std::function<void(const std::string& puzzleId, Tovrin::Engine::TexturePtr, std::function<void()> onUserRemoveWatermark)>
      setDownload;
  // Hands the share button the puzzle and the picture; skipped when unset.
  std::function<void(const std::string& puzzleId, Tovrin::Engine::TexturePtr)> setShare;

  void OnViewTransferData(View* sender, const TransferDictionary* data) override;
  void PlayNew();
  void PlayContinue();
  void Cancel();
  void DeletePuzzleProgress();
  void RestartPuzzleProgress();
  void Play(PuzzleDataPtr puzzleData, std::shared_ptr<ProgressSaveData> progress, Tovrin::Engine::TexturePtr texture);

  const PuzzleDataPtr& Puzzle() const { return m_puzzleData; }
  const std::shared_ptr<ProgressSaveData>& Progress() const { return m_progress; }

 protected:
  void Start() override;

 private:
  PuzzleDataPtr m_puzzleData;
  Tovrin::Engine::TexturePtr m_texture;
  std::shared_ptr<ProgressSaveData> m_progress;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
