#pragma once
// The note shown before the system's notification-permission dialog: it says what the
// reminders are; its one button closes it, and the dialog follows.
#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class RequestNotificationPopup : public NormalPopup {
 public:
  // Set with the scene.
  Tovrin::Engine::Button* continueButton = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
