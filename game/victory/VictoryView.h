#pragma once
// The victory screen, opened by the board one second after a puzzle is finished: the picture,
// the time taken, favourite, download and share, other puzzles to play next, and the staged
// sequence that opens the coin reward. The first three completions in the app's life also ask
// the marketplace for its rating prompt.
//
// The pieces that belong to other screens (the other-puzzle row, the favourite toggle, the
// download and share buttons, the coin reward popup, the main screen) are reached through
// hooks set with the scene; an unset hook is skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Texture.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class Button;
class Node;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

struct ProgressSaveData;
class RoundedImage;

class VictoryView : public View, public IViewTransferData {
 public:
  static constexpr int32_t kReviewRequests = 3;  // completions that ask for the rating prompt

  // --- set with the scene ---
  Tovrin::Engine::Button* backButton = nullptr;
  RoundedImage* image = nullptr;  // the finished picture
  Tovrin::Engine::Text* completionTimeText = nullptr;
  Tovrin::Engine::Node* coinObj = nullptr;
  Tovrin::Engine::Button* downloadButton = nullptr;   // the button that carries the download
  Tovrin::Engine::Button* download2Button = nullptr;  // performs exactly downloadButton's click
  std::function<void()> clearOtherPuzzles;
  std::function<void()> loadOtherPuzzles;
  std::function<void(const std::string& puzzleId)> setFavorite;
  std::function<void(const std::string& puzzleId, Tovrin::Engine::TexturePtr, std::function<void()> onUserRemoveWatermark)>
      setDownload;
  std::function<void(const std::string& puzzleId, Tovrin::Engine::TexturePtr)> setShare;
  std::function<void(int32_t coin)> openCoinReward;
  std::function<void()> openMainView;  // closes this screen to the right over the main screen

  void OnViewTransferData(View* sender, const TransferDictionary* data) override;
  void RequestReview();

  const std::string& PuzzleId() const { return m_puzzleId; }

 protected:
  void Start() override;

 private:
  Tovrin::Engine::Routine VictoryAnimation(int32_t coin);
  static Tovrin::Engine::Routine RequestReviewAndroid();

  std::string m_puzzleId;
  std::shared_ptr<ProgressSaveData> m_progress;
  Tovrin::Engine::TexturePtr m_texture;  // the caller's; never freed here
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
