#pragma once
// The demo network's full-screen advertisement: a clearly labelled stand-in panel with a
// countdown; at its end the reward is earned and the close button appears. An optional skip
// button closes it early, without the reward. Counts real time, so a paused game does not stop it.
#include "platform/engine/Component.h"

#include <functional>
#include <string>

namespace Tovrin::Engine {
class Node;
class Text;
class Image;
}  // namespace Tovrin::Engine

namespace Tovrin::Platform {

class DemoAdView : public Tovrin::Engine::Component {
 public:
  struct Content {
    std::string formatName;  // "Rewarded ad", localised
    std::string adUnitId;
    bool testUnit = false;
    float showSeconds = 5;
    float skipSeconds = -1;  // -1: no skip button
  };

  // Builds the view as the last child of `root` (drawn above everything, taking every touch).
  static DemoAdView& Create(Tovrin::Engine::Node& root, const Content& content);

  std::function<void()> onCountdownEnded;  // once
  std::function<void()> onClosed;          // the close button, after the countdown
  std::function<void()> onSkipped;         // the skip button, before it

  float SecondsLeft() const { return m_secondsLeft; }

 protected:
  void Update() override;

 private:
  void Refresh();

  Content m_content;
  float m_secondsLeft = 0;
  float m_elapsed = 0;
  bool m_ended = false;
  int m_shownSecond = -1;
  Tovrin::Engine::Text* m_countdown = nullptr;
  Tovrin::Engine::Text* m_status = nullptr;
  Tovrin::Engine::Image* m_progress = nullptr;
  Tovrin::Engine::Node* m_closeButton = nullptr;
  Tovrin::Engine::Node* m_skipButton = nullptr;
  Tovrin::Engine::Node* m_timer = nullptr;
};

}  // namespace Tovrin::Platform
