#pragma once
// The panel over the discover list that offers to continue the puzzle last left half done.
// It slides up while fading in, and away while scrolling down the list; its dismiss button
// hides it until the discover tab is shown again.
#include <cstdint>
#include <memory>

#include "content/PuzzleData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Tween.h"
#include "save/ProgressSaveData.h"

namespace Tovrin::Engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class RoundedImage;
class View;

class LastPlayedPuzzlePanel : public Tovrin::Engine::Component {
 public:
  static constexpr float kAnimDuration = 0.5f;
  static constexpr float kSlide = 150;

  // --- set with the scene ---
  Tovrin::Engine::CanvasGroup* fade = nullptr;
  Tovrin::Engine::Button* button = nullptr;
  Tovrin::Engine::Button* cancelButton = nullptr;
  RoundedImage* image = nullptr;
  Tovrin::Engine::Text* percentText = nullptr;
  View* loadingView = nullptr;  // the scene's loading screen

  void Set(PuzzleDataPtr data, std::shared_ptr<ProgressSaveData> progress);
  void ShowAnim();
  void HideAnim();
  void ContinuePlay();
  bool DontShowAgain() const { return dontShowAgain; }
  Tovrin::Engine::Vec2 RestingPosition() const { return anchoredPos; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetButtonsInteractable(bool value);
  Tovrin::Engine::TweenPtr anim;
  Tovrin::Engine::Vec2 anchoredPos;
  PuzzleDataPtr m_puzzleData;
  std::shared_ptr<ProgressSaveData> m_progress;
  Tovrin::Engine::TexturePtr m_texture;
  bool dontShowAgain = false;
  std::int32_t m_requestId = -1;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
