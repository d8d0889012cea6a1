#pragma once
// The small buttons that leave the game for the device's own services: share the app's links,
// rate it on its marketplace page, write to support, open a web page. Each hooks its click
// when it starts and unhooks when destroyed.
#include <string>

#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

// What the link buttons share: the button, hooked at start and unhooked when destroyed.
class LinkButtonBase : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Button* button = nullptr;  // set with the scene

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void OnClick() = 0;

 private:
  int m_listener = 0;
};

// Opens the share sheet with the app's share text only, under the loading overlay.
class ShareThisAppButton : public LinkButtonBase {
 protected:
  void OnClick() override;
};

// Opens the app's marketplace page ("googlePlayStoreUrl").
class RateThisAppButton : public LinkButtonBase {
 protected:
  void OnClick() override;
};

// Opens a support mail to "supportEmail" with the app, version and system in its body.
class ContactUsButton : public LinkButtonBase {
 public:
  static std::string SupportMailLink();  // the link as the device's values make it

 protected:
  void OnClick() override;
};

// Opens a web page. The button is taken from the same object when created, if not set.
class OpenURLButton : public LinkButtonBase {
 public:
  std::string urlAndroid;
  std::string urlIOS;  // for an iOS build; Android (and the desktop) open urlAndroid

 protected:
  void Awake() override;
  void OnClick() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
