#pragma once
// Tweens: value animations over time with ease curves, delays, loops and callbacks;
// sequences that place tweens, intervals and callbacks on one timeline. A tween starts
// playing on the next tween update after it is made; its start value is read then.
#include "platform/engine/Ease.h"
#include "platform/engine/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin::Engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;
enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  // --- settings (return the tween for chaining) ---
  TweenPtr SetEase(Ease ease) { ease_ = ease; return self(); }
  TweenPtr SetDelay(float seconds) { delay_ = seconds; return self(); }
  TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return self(); }
  // true: runs in real time, unaffected by the time scale.
  TweenPtr SetUpdate(bool independentOfTimeScale) { realTime_ = independentOfTimeScale; return self(); }
  TweenPtr SetTag(std::string tag) { tag_ = std::move(tag); return self(); }
  TweenPtr SetTarget(const void* target) { target_ = target; return self(); }
  // The tween is dropped quietly once this token expires (its target was freed).
  TweenPtr SetLifeToken(std::weak_ptr<void> life) { life_ = std::move(life); hasLife_ = true; return self(); }
  // Changes nothing until it ends (a delayed call): the loop may sleep until then.
  TweenPtr SetQuietUntilDone() { quiet_ = true; return self(); }
  // Seconds of real time until it next changes anything; 0 for one that moves every frame.
  double SecondsUntilItActs() const;
  TweenPtr OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return self(); }
  TweenPtr OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return self(); }
  TweenPtr OnKill(std::function<void()> fn) { onKill_ = std::move(fn); return self(); }

  // --- control ---
  void Kill(bool complete = false);
  void Complete();  // jumps to the end, runs the completion step, then ends
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_; }
  bool IsComplete() const { return completed_; }
  float Duration() const { return duration_; }  // one loop, without the delay
  float Elapsed() const { return elapsed_; }
  const std::string& Tag() const { return tag_; }
  const void* Target() const { return target_; }
  bool RealTime() const { return realTime_; }
  bool InSequence() const { return inSequence_; }

  // --- driven by the manager or the owning sequence ---
  void Advance(float dt);  // returns through IsActive whether it goes on
  bool TargetGone() const { return hasLife_ && life_.expired(); }
  float TotalDuration() const;  // all loops (infinite loops: a very large value)

 protected:
  explicit Tween(float duration) : duration_(duration) {}
  // Shows the state at local time t in 0..duration (after easing is applied by the caller).
  virtual void Apply(float easedProgress, float localTime) = 0;
  virtual void OnFirstPlay() {}
  virtual bool UsesEase() const { return true; }
  TweenPtr self() { return shared_from_this(); }

  friend class Sequence;
  friend class TweenManager;
  bool fresh_ = true;  // the first update after being made only starts it
  void GotoTime(float t);  // t: time into the loops, delay excluded
  float duration_;
  Ease ease_ = Ease::OutQuad;

 private:
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool realTime_ = false;
  bool quiet_ = false;
  std::string tag_;
  const void* target_ = nullptr;
  std::weak_ptr<void> life_;
  bool hasLife_ = false;
  std::function<void()> onComplete_, onUpdate_, onKill_;
  bool killed_ = false, paused_ = false, completed_ = false, played_ = false, inSequence_ = false;
  float delayElapsed_ = 0;
  float elapsed_ = 0;
  void Finish(bool runComplete);
};

// A value tween between the value read at the start and an end value.
template <typename T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  // Starts from this value instead of the current one.
  TweenPtr From(T start) { start_ = start; hasStart_ = true; return self(); }

 protected:
  void OnFirstPlay() override {
    if (!hasStart_) start_ = getter_();
  }
  void Apply(float p, float) override { setter_(Mix(start_, end_, p)); }

 private:
  static T Mix(const T& a, const T& b, float p);
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{}, end_;
  bool hasStart_ = false;
};

template <> inline float ValueTween<float>::Mix(const float& a, const float& b, float p) { return a + (b - a) * p; }
template <> inline int ValueTween<int>::Mix(const int& a, const int& b, float p) {
  return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(p)));
}
template <> inline Vec2 ValueTween<Vec2>::Mix(const Vec2& a, const Vec2& b, float p) { return Vec2::Lerp(a, b, p); }
template <> inline Color ValueTween<Color>::Mix(const Color& a, const Color& b, float p) { return Color::Lerp(a, b, p); }

class Sequence final : public Tween {
 public:
  Sequence() : Tween(0) { ease_ = Ease::Linear; }
  std::shared_ptr<Sequence> Append(TweenPtr tween);
  std::shared_ptr<Sequence> Join(TweenPtr tween);  // at the start of the last appended item
  std::shared_ptr<Sequence> Insert(float at, TweenPtr tween);
  std::shared_ptr<Sequence> AppendInterval(float seconds);
  std::shared_ptr<Sequence> PrependInterval(float seconds);
  std::shared_ptr<Sequence> AppendCallback(std::function<void()> fn);
  std::shared_ptr<Sequence> InsertCallback(float at, std::function<void()> fn);

 protected:
  void Apply(float, float localTime) override;
  bool UsesEase() const override { return false; }

 private:
  struct Item {
    float start;
    TweenPtr tween;              // null for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::shared_ptr<Sequence> Place(float at, TweenPtr tween);
  std::shared_ptr<Sequence> me() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
  std::vector<Item> items_;
  float lastStart_ = 0;
  float cursorPrev_ = -1;
};

class TweenManager {
 public:
  void Add(TweenPtr tween);
  void Update(float deltaTime, float unscaledDeltaTime);
  // Ends the tweens aimed at a target or carrying a tag; returns how many.
  int Kill(const void* target, bool complete = false);
  int KillTag(const std::string& tag, bool complete = false);
  int Complete(const void* target);
  void KillAll();
  int ActiveCount() const;
  // Real seconds until any tween next changes something (infinity when none will).
  double SecondsUntilAnyActs() const;
  bool IsTweening(const void* target) const;

  static TweenManager* Current();
  static void SetCurrent(TweenManager* manager);

 private:
  std::vector<TweenPtr> tweens_;
};

// Makers: the tween is registered with the current manager and plays from the next update.
namespace Tweens {
template <typename T>
std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  if (auto* m = TweenManager::Current()) m->Add(t);
  return t;
}
std::shared_ptr<Sequence> MakeSequence();
TweenPtr DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
int Kill(const void* target, bool complete = false);
int KillTag(const std::string& tag, bool complete = false);
}  // namespace Tweens

}  // namespace Tovrin::Engine
