#pragma once
// One line of text that fades in, stays for a while and fades out; messages posted while one
// is showing wait their turn. Runs in real time, so a paused game still shows its toasts.
#include <queue>
#include <string>

#include "platform/engine/Component.h"
#include "shell/popups/MessageInfo.h"

namespace Tovrin::Engine {
class CanvasGroup;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class Toast : public Tovrin::Engine::Component {
 public:
  static constexpr float kFadeDuration = 0.2f;

  // The scene's toast (inactive included), or null when the scene has none.
  static Toast* instance();
  // Queues the message; shows it now when nothing is showing, or when forced (cutting off
  // whatever is showing in favour of the oldest waiting message).
  static void Show(const std::string& message, float duration, bool forceShowImmediatly);

  // Set with the scene, or taken from the toast's own object and its first text child.
  Tovrin::Engine::CanvasGroup* fadeGroup = nullptr;
  Tovrin::Engine::Text* messageText = nullptr;

  bool QueueCompleted() const { return queueCompleted; }
  size_t QueuedCount() const { return queue.size(); }

 protected:
  void Awake() override;

 private:
  void Post(MessageInfo info, bool forceShowImmediatly);
  void ExecuteQueue();
  void FadeOutAfter(float duration);
  Tovrin::Engine::CanvasGroup& FadeGroup();
  Tovrin::Engine::Text* MessageText();

  std::queue<MessageInfo> queue;
  bool queueCompleted = true;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
