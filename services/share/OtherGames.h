#pragma once
// The maker's other games: a button that opens a popup sliding up from below the screen, with
// one get button per game that opens its marketplace page.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "shell/popups/SlidingSheet.h"

namespace Tovrin::Engine {
class Button;
class Image;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class OtherGamesPopup : public Tovrin::Engine::Component {
 public:
  static constexpr float kOpenDuration = SlidingSheet::kOpenDuration;
  static constexpr float kCloseDuration = SlidingSheet::kCloseDuration;
  static constexpr float kDimmedOpacity = SlidingSheet::kDimmedOpacity;

  // The scene's popup (inactive ones included), or null when the scene has none.
  static OtherGamesPopup* Instance();

  // --- set with the scene ---
  Tovrin::Engine::Button* quitButton = nullptr;
  Tovrin::Engine::Node* popup = nullptr;        // the sliding panel
  Tovrin::Engine::Image* background = nullptr;  // the dimming picture
  Tovrin::Engine::TweenPtr currentTween;

  void Open();
  void Close();
  void Quit() { Close(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int m_listener = 0;
};

class OtherGamesButton : public Tovrin::Engine::Component {
 public:
  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;
  bool setDelayDisplay = false;  // hidden on the first launch
  OtherGamesPopup* otherGamesPopup = nullptr;  // none: the scene's popup

  void OpenPopup();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int m_listener = 0;
};

// One advertised game inside the popup. The button is taken from the same object when
// created, if not set.
class OtherGameGetButton : public Tovrin::Engine::Component {
 public:
  static constexpr float kWaitBeforeOpen = 1.0f;

  std::string urlAndroid;
  std::string urlIOS;  // for an iOS build; Android (and the desktop) open urlAndroid
  Tovrin::Engine::Button* button = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnClick();
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
