#pragma once
// The loader scene's one component: sets the process-wide display and input settings, waits
// for the language, schedules the reminders, shows the app's name, a filling bar and the
// quotation of the day, and meanwhile builds the main scene, which it lets activate once the
// bar is full.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class CanvasGroup;
class LocalizedLabel;
class Node;
class Routine;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class SceneLoad;

class AppLoader : public Tovrin::Engine::Component {
 public:
  static constexpr float kFirstWait = 1.0f;
  static constexpr float kNamePause = 0.3f;
  static constexpr float kNameFade = 0.4f;
  static constexpr float kBarFill = 6.5f;
  static constexpr float kBarFade = 0.5f;
  static constexpr float kQuoteDelay = 0.5f, kQuoteFade = 0.5f;
  static constexpr float kAuthorDelay = 1.0f, kAuthorFade = 1.0f;
  static constexpr float kSceneReady = 0.9f;  // the load's progress when only activation is left

  struct QuoteLine {
    std::string content;
    std::string author;
  };

  // --- set with the loader scene ---
  Tovrin::Engine::Node* fillBar = nullptr;
  Tovrin::Engine::CanvasGroup* fillFade = nullptr;
  Tovrin::Engine::Text* appnameText = nullptr;
  Tovrin::Engine::LocalizedLabel* appnameLocalizeEvent = nullptr;
  Tovrin::Engine::Text* quoteText = nullptr;
  Tovrin::Engine::CanvasGroup* quoteFade = nullptr;
  Tovrin::Engine::Text* authorText = nullptr;
  Tovrin::Engine::CanvasGroup* authorFade = nullptr;
  // The quotations of a language; the reminder schedule (empty until reminders exist); the
  // main scene's background load.
  std::function<std::vector<QuoteLine>(const std::string& languageCode)> quotes;
  std::function<void(const std::string& languageCode)> scheduleReminders;
  std::function<std::shared_ptr<SceneLoad>()> loadMainScene;

  // The quote shown for a start: the one at Session modulo the list's length; null when none.
  static const QuoteLine* QuoteOfTheDay(const std::vector<QuoteLine>& list, int session);

  bool AnimationCompleted() const { return m_completed; }
  const std::shared_ptr<SceneLoad>& MainSceneLoad() const { return m_load; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Tovrin::Engine::Routine Run();
  void PlayAnimation();

  std::shared_ptr<SceneLoad> m_load;
  Tovrin::Engine::TweenPtr m_anim;
  bool m_completed = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
