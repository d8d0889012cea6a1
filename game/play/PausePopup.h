#pragma once
// The pause panel of the play screen: shows the playing time, and either resumes the board or
// quits it back to the main screen. Kept by the popup registry, hidden until opened.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class View;

class PausePopup : public Tovrin::Engine::Component {
 public:
  static constexpr float kAnimDuration = 0.2f;

  // --- set with the scene ---
  Tovrin::Engine::CanvasGroup* popup = nullptr;
  Tovrin::Engine::CanvasGroup* backgroundFade = nullptr;
  Tovrin::Engine::Text* playtime = nullptr;
  Tovrin::Engine::Button* quitButton = nullptr;
  Tovrin::Engine::Button* resumeButton = nullptr;
  Tovrin::Engine::Button* xButton = nullptr;
  Tovrin::Engine::Button* backgroundButton = nullptr;
  // Where quitting leads: the main screen.
  View* quitToView = nullptr;

  void Open(std::function<void()> onQuit, std::function<void()> onResume, double playingTime);
  void Close();
  void Quit();
  void Resume();

  bool IsAnimating() const { return anim && anim->IsActive(); }

 protected:
  void Start() override;

 private:
  void OpenAnimation();
  void CloseAnimation();
  void StopAnimation();

  std::function<void()> OnQuit;
  std::function<void()> OnResume;
  Tovrin::Engine::TweenPtr anim;
  bool closing_ = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
