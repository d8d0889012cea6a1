/*
 * Shows queued messages one at a time on a single label. Post starts ExecuteQueue when idle or
 * forced; that takes the oldest message and fades it in, and FadeOutAfter holds it, fades it out
 * and calls ExecuteQueue again. The chain ends at an empty queue, which sets queueCompleted and
 * switches the object off. A message with duration 2 takes 0.2 + 2 + 0.2 = 2.4 seconds.
 */
#include "shell/popups/Toast.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/text/Text.h"
#include "shell/navigation/SceneInstance.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

Toast* Toast::instance() { return SceneInstance<Toast>::Get(); }

void Toast::Show(const std::string& message, float duration, bool forceShowImmediatly) {
  Toast* toast = instance();
  if (!toast) {
    Tovrin::Log::Warning("[Toast] no toast in the scene; \"{}\" is not shown", message);
    return;
  }
  toast->Post({message, duration}, forceShowImmediatly);
}

void Toast::Awake() { FadeGroup().alpha = 0; }

CanvasGroup& Toast::FadeGroup() {
  if (!fadeGroup) {
    fadeGroup = node().GetComponent<CanvasGroup>();
    if (!fadeGroup) fadeGroup = &node().AddComponent<CanvasGroup>();
  }
  return *fadeGroup;
}

Text* Toast::MessageText() {
  if (!messageText) messageText = node().GetComponentInChildren<Text>(true);
  return messageText;
}

void Toast::Post(MessageInfo info, bool forceShowImmediatly) {
  queue.push(std::move(info));
  // The new message is already queued, so a forced call finds at least one; with A and B waiting,
  // forcing C shows A next.
  if (queueCompleted || forceShowImmediatly) ExecuteQueue();
}

void Toast::ExecuteQueue() {
  if (queue.empty()) {
    queueCompleted = true;
    node().SetActive(false);
    return;
  }
  queueCompleted = false;
  MessageInfo next = std::move(queue.front());
  queue.pop();
  if (Text* label = MessageText())
    label->SetText(next.message);
  else
    Tovrin::Log::Error("[Toast] no label to show \"{}\" on", next.message);
  node().SetActive(true);

  CanvasGroup& fade = FadeGroup();
  Tweens::Kill(&fade);  // whatever was showing is cut off, its steps never run
  WeakRef<Toast> self(this);
  float duration = next.duration;
  Tweens::Fade(fade, 1, kFadeDuration)->SetUpdate(true)->OnComplete([self, duration] {
    if (Toast* toast = self.Get()) toast->FadeOutAfter(duration);
  });
}

void Toast::FadeOutAfter(float duration) {
  CanvasGroup& fade = FadeGroup();
  WeakRef<Toast> self(this);
  // The delay has the fade group as its target, so that the Kill in ExecuteQueue ends it too;
  // otherwise a message cut off during its hold would later fade out its successor.
  Tweens::DelayedCall(duration, [self] {
    Toast* toast = self.Get();
    if (!toast) return;
    Tweens::Fade(toast->FadeGroup(), 0, kFadeDuration)->SetUpdate(true)->OnComplete([self] {
      if (Toast* t = self.Get()) t->ExecuteQueue();
    });
  }, true)->SetTarget(&fade)->SetLifeToken(fade.LifeToken());
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
