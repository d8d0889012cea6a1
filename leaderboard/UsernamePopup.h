#pragma once
// The popup where the player changes their name: it offers the current name, masks the first
// listed bad word the new one contains, moves up while the on-screen keyboard is shown, and on
// submit keeps the name and fetches this month's board again so the new name shows and posts.
#include <string>

#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
class TextInput;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class LeaderboardOptions;

class UsernamePopup : public NormalPopup {
 public:
  static constexpr float kKeyboardMoveSeconds = 0.2f;

  // Set with the scene.
  Tovrin::Engine::Button* submitButton = nullptr;
  Tovrin::Engine::Button* backButton = nullptr;
  Tovrin::Engine::TextInput* inputField = nullptr;  // its character limit is the name's
  LeaderboardOptions* leaderboardOptions = nullptr;
  float openKeyboardPosY = 500;

  void OnEndEdit(const std::string& editedText);
  void SubmitButtonPress();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool keyboardVisible = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
