#pragma once
// The play screen: receives a puzzle from the loading screen, shows its picture while the
// board cuts it, then reveals board, tray and top bar together.
#include <memory>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/engine/Tween.h"
#include "save/GameplaySaveData.h"
#include "save/ProgressSaveData.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class CanvasGroup;
class Image;
class Routine;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceController;
class IEarnHintsOffer;
class RoundedImage;

class GameplaceView : public View, public IViewTransferData {
 public:
  static constexpr float kLoadDelay = 1.0f;
  static constexpr float kRevealDuration = 0.7f;
  static constexpr float kTopBarRevealDuration = 0.5f;

  // --- set with the scene ---
  GameplaceController* controller = nullptr;
  Tovrin::Engine::CanvasGroup* piecesScrollFade = nullptr;
  Tovrin::Engine::CanvasGroup* topBarFade = nullptr;
  RoundedImage* previewImage = nullptr;
  Tovrin::Engine::CanvasGroup* boardFade = nullptr;
  Tovrin::Engine::Image* progressFill = nullptr;
  IEarnHintsOffer* earnHintsButton = nullptr;
  std::vector<RoundedImage*> imagesToRounded;

  void OnViewTransferData(View* sender, const TransferDictionary* data) override;

  // True from the hand-over until the reveal has ended.
  bool IsLoading() const { return m_loading; }

 protected:
  void OnDisable() override;

 private:
  Tovrin::Engine::Routine DelayedLoad();
  void Reveal();
  void SetPlayPartsShown(float alpha, bool interactable);

  Tovrin::Engine::TexturePtr m_texture;
  GameplaySaveData m_gameplayData{std::nullopt};
  std::shared_ptr<ProgressSaveData> m_progress;
  int m_coin = 0;
  int m_star = 0;
  bool m_loading = false;
  Tovrin::Engine::TweenPtr m_reveal;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
