/*
 * Runs tweens frame by frame. TweenManager::Update() calls Advance() on the active tweens it
 * holds, which uses up the delay, calls OnFirstPlay() once and lets GotoTime() turn elapsed time
 * into a loop and a progress for Apply(). A Sequence is itself a tween whose Apply() drives its
 * children by their start times, so the manager skips tweens that sit in a sequence. Killing a
 * tween only marks it; Update() sweeps marked ones from the list at its end.
 */
#include "platform/engine/Tween.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovrin::Engine {
namespace {
TweenManager* g_manager = nullptr;  // the live engine's tween manager
constexpr float kEndless = 1e9f;
}  // namespace

float Tween::TotalDuration() const {
  // A negative loop count means endless, given as a huge finite length so that sums and
  // comparisons still work. Zero loops count as one.
  if (loops_ < 0) return kEndless;
  return duration_ * std::max(1, loops_);
}

double Tween::SecondsUntilItActs() const {
  if (killed_ || paused_) return std::numeric_limits<double>::infinity();
  // Zero means the tween needs every frame; only a quiet one without an update callback can be
  // left alone until its end.
  if (!quiet_ || fresh_ || onUpdate_) return 0;
  const double left = std::max(0.0f, delay_ - delayElapsed_) + std::max(0.0f, TotalDuration() - elapsed_);
  if (realTime_) return left;
  const float scale = Time::TimeScale();
  if (scale <= 0) return std::numeric_limits<double>::infinity();  // game time stands still
  // Turns game seconds into real ones: 1.5 s of delay and 3 s of play left at scale 0.5 take 9
  // real seconds.
  return left / scale;
}

void Tween::GotoTime(float t) {
  float local;
  int loop = 0;
  if (duration_ <= 0) {
    local = 0;
  } else {
    float total = TotalDuration();
    // The end is handled apart: with duration 2 and 3 loops, t = 6 would otherwise floor to a
    // fourth pass at time 0 instead of the end of the third.
    if (t >= total) {
      loop = std::max(1, loops_) - 1;
      local = duration_;
    } else {
      loop = static_cast<int>(std::floor(t / duration_));
      local = t - loop * duration_;
    }
    // Odd passes run backwards: with duration 2, t = 2.5 is 0.5 into pass 1, so local becomes 1.5
    // and progress 0.75 before easing.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = duration_ - local;
  }
  float progress = duration_ <= 0 ? 1.0f : local / duration_;
  if (UsesEase()) progress = Evaluate(ease_, progress);
  Apply(progress, duration_ <= 0 ? 0 : local);
}

void Tween::Advance(float dt) {
  if (killed_ || paused_) return;
  if (TargetGone()) {
    killed_ = true;  // the target is gone: nothing may be touched, not even callbacks
    return;
  }
  if (delayElapsed_ < delay_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return;
    // Time beyond the delay goes into play: with a delay of 1, 0.9 already waited and a step of
    // 0.3, the tween starts 0.2 in.
    dt = delayElapsed_ - delay_;
  }
  if (!played_) {
    played_ = true;
    OnFirstPlay();
  }
  elapsed_ += dt;
  float total = TotalDuration();
  if (elapsed_ >= total) {
    // Held at the total, so a long frame still lands exactly on the end value before the callbacks
    // run.
    elapsed_ = total;
    GotoTime(total);
    if (onUpdate_) onUpdate_();
    Finish(true);
    return;
  }
  GotoTime(elapsed_);
  if (onUpdate_) onUpdate_();
}

void Tween::Finish(bool runComplete) {
  if (killed_) return;
  completed_ = true;
  // Set before the callbacks, so one that calls Kill() or Complete() on this tween returns at once
  // and nothing runs twice.
  killed_ = true;
  auto keep = shared_from_this();  // callbacks may drop the last outside reference
  if (runComplete && onComplete_) onComplete_();
  if (onKill_) onKill_();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // Completing runs both onComplete_ and onKill_ through Finish(); a plain kill runs onKill_ alone
  // and leaves the target where it is.
  if (complete) {
    Complete();
    return;
  }
  killed_ = true;
  auto keep = shared_from_this();
  if (onKill_) onKill_();
}

void Tween::Complete() {
  if (killed_) return;
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  // A tween completed before it ever played still needs OnFirstPlay(), ahead of GotoTime(), as in
  // Advance().
  if (!played_) {
    played_ = true;
    OnFirstPlay();
  }
  float end = loops_ < 0 ? duration_ : TotalDuration();
  elapsed_ = end;
  GotoTime(end);
  Finish(true);
}

// --- Sequence ---

std::shared_ptr<Sequence> Sequence::Place(float at, TweenPtr tween) {
  if (!tween) return me();
  tween->inSequence_ = true;
  // The child's delay becomes part of its start, because the sequence drives it by GotoTime(),
  // which knows no delay. Placed at 1 with a delay of 0.5 and a length of 2, it starts at 1.5 and
  // the sequence lasts at least 3.5.
  float start = at + tween->delay_;
  items_.push_back(Item{start, tween, nullptr});
  duration_ = std::max(duration_, start + tween->TotalDuration());
  return me();
}

std::shared_ptr<Sequence> Sequence::Append(TweenPtr tween) {
  // Remembered for Join(): after appending a 2 s tween, a joined 3 s one starts beside it, and the
  // next Append() begins at 3. Insert() leaves this mark alone.
  lastStart_ = duration_;
  return Place(duration_, std::move(tween));
}

std::shared_ptr<Sequence> Sequence::Join(TweenPtr tween) { return Place(lastStart_, std::move(tween)); }

std::shared_ptr<Sequence> Sequence::Insert(float at, TweenPtr tween) { return Place(at, std::move(tween)); }

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  return me();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
  seconds = std::max(0.0f, seconds);
  // Everything already placed moves later, and the join mark with it, so the items keep their
  // spacing.
  for (Item& i : items_) i.start += seconds;
  duration_ += seconds;
  lastStart_ += seconds;
  return me();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> fn) {
  items_.push_back(Item{duration_, nullptr, std::move(fn)});
  return me();
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float at, std::function<void()> fn) {
  items_.push_back(Item{at, nullptr, std::move(fn)});
  duration_ = std::max(duration_, at);
  return me();
}

void Sequence::Apply(float, float t) {
  // Time going back is the sign of a new pass. played_ is left set, so OnFirstPlay() is not called
  // again for a child that has already played.
  if (t < cursorPrev_) {
    // A new loop: everything plays again.
    for (Item& i : items_) {
      i.fired = false;
      if (i.tween) i.tween->completed_ = false;
    }
  }
  cursorPrev_ = t;
  // A callback below may drop the last outside reference to this sequence while its items are
  // still being walked.
  auto keep = shared_from_this();
  for (size_t k = 0; k < items_.size(); ++k) {
    Item& i = items_[k];
    if (t < i.start) continue;
    if (!i.tween) {
      if (!i.fired) {
        i.fired = true;
        if (i.callback) i.callback();
      }
      continue;
    }
    Tween& child = *i.tween;
    if (child.TargetGone()) continue;
    if (!child.played_) {
      child.played_ = true;
      child.OnFirstPlay();
    }
    // Capped so that a step past the child's end still shows its final state: started at 1 with
    // length 2, it gets 2 at t = 5. It is then marked completed and left alone for the rest of the
    // pass.
    float local = std::min(t - i.start, child.TotalDuration());
    if (child.completed_) continue;
    child.GotoTime(local);
    if (child.onUpdate_) child.onUpdate_();
    if (local >= child.TotalDuration()) {
      child.completed_ = true;
      if (child.onComplete_) child.onComplete_();
    }
  }
}

// --- TweenManager ---

TweenManager* TweenManager::Current() { return g_manager; }
void TweenManager::SetCurrent(TweenManager* manager) { g_manager = manager; }

void TweenManager::Add(TweenPtr tween) {
  if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // Works on a copy because callbacks may add tweens to the list; those wait for the next
  // Update(). The check in the loop skips tweens killed earlier in the same pass.
  std::vector<TweenPtr> snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->InSequence() || !t->IsActive()) continue;
    float dt = t->RealTime() ? unscaledDeltaTime : deltaTime;
    // The first update passes no time, so a new tween begins at its start rather than a whole
    // frame in.
    if (t->fresh_) {
      t->fresh_ = false;
      dt = 0;
    }
    t->Advance(dt);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const TweenPtr& t) { return t->InSequence() || !t->IsActive(); }),
                tweens_.end());
}

int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Copied because onComplete_ and onKill_ may add to the list. Killed tweens can stay listed
  // until the next Update(), hence the active check, which also keeps them out of the count.
  std::vector<TweenPtr> snapshot = tweens_;
  for (auto& t : snapshot)
    if (t->IsActive() && !t->InSequence() && t->Target() == target) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int TweenManager::KillTag(const std::string& tag, bool complete) {
  int n = 0;
  std::vector<TweenPtr> snapshot = tweens_;
  for (auto& t : snapshot)
    if (t->IsActive() && !t->InSequence() && t->Tag() == tag) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int TweenManager::Complete(const void* target) {
  int n = 0;
  std::vector<TweenPtr> snapshot = tweens_;
  for (auto& t : snapshot)
    if (t->IsActive() && !t->InSequence() && t->Target() == target) {
      t->Complete();
      ++n;
    }
  return n;
}

void TweenManager::KillAll() {
  std::vector<TweenPtr> snapshot = tweens_;
  // No onComplete_ runs here, but onKill_ does for each tween not yet killed.
  for (auto& t : snapshot) t->Kill(false);
  tweens_.clear();
}

double TweenManager::SecondsUntilAnyActs() const {
  // Infinity is the answer when no listed tween will act by itself, and one tween that needs every
  // frame brings it to 0.
  double soonest = std::numeric_limits<double>::infinity();
  for (const TweenPtr& t : tweens_)
    if (t->IsActive() && !t->InSequence()) soonest = std::min(soonest, t->SecondsUntilItActs());
  return soonest;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const TweenPtr& t) { return t->IsActive() && !t->InSequence(); }));
}

bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const TweenPtr& t) { return t->IsActive() && !t->InSequence() && t->Target() == target; });
}

// --- makers ---

namespace Tweens {
std::shared_ptr<Sequence> MakeSequence() {
  auto s = std::make_shared<Sequence>();
  // Without a current manager the sequence is still returned, but no Update() advances it.
  if (auto* m = TweenManager::Current()) m->Add(s);
  return s;
}

TweenPtr DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  auto s = MakeSequence();
  // The interval has to come first: the callback is placed at the current end, so a delay of 3
  // puts it at 3, where the sequence also finishes. A zero or negative delay puts it at 0.
  s->AppendInterval(delay);
  s->AppendCallback(std::move(fn));
  s->SetUpdate(ignoreTimeScale);
  s->SetQuietUntilDone();
  return s;
}

int Kill(const void* target, bool complete) {
  auto* m = TweenManager::Current();
  return m ? m->Kill(target, complete) : 0;
}

int KillTag(const std::string& tag, bool complete) {
  auto* m = TweenManager::Current();
  return m ? m->KillTag(tag, complete) : 0;
}
}  // namespace Tweens

}  // namespace Tovrin::Engine
