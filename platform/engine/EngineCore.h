#pragma once
// The engine: one per process. Owns the scene root (a canvas the size of the device),
// the frame clock, input, UI events, routines, tweens and the renderer, and runs frames:
// read input -> updates -> routines -> tweens -> late updates -> draw -> deferred destruction.
// A frame is drawn and presented only when it differs from the one on screen, and where the
// renderer keeps its frame, only in the rectangles that differ; with a real clock the loop
// sleeps while nothing changes, until an event, a routine's wake-up or the next idle check.
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameRecord.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Tovrin::Engine {

class Component;
class Mask;

struct EngineOptions {
  bool headless = true;
  DeviceProfile device;
  std::optional<float> fixedDt;  // headless without it: a manual clock (Step)
  int windowHeight = 0;          // 0: fit the display
  bool drawEveryFrame = true;  // Step draws each frame that differs from the last; false: never
  bool drawUnchangedFrames = false;  // Step draws every frame, changed or not
  // Where the renderer keeps its frame, a changed frame is drawn again only where it changed.
  bool partialRedraw = true;
  Renderer::WindowDrawing windowDrawing = Renderer::WindowDrawing::Auto;
  // Idle: how often the loop still runs a frame (for work polled by frame hooks and updates).
  float idleCheckSeconds = 0.1f;
  Color clearColor = Color::Black();
  static constexpr float kReferenceWidth = 1080;  // layout units across the screen
};

class EngineCore {
 public:
  explicit EngineCore(EngineOptions options);
  ~EngineCore();
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  static EngineCore& Current();          // aborts with a log line when none exists
  static EngineCore* CurrentOrNull();

  bool Ok() const { return renderer_ != nullptr; }  // false when no renderer could be made
  Node& Root() { return *root_; }
  const DeviceProfile& Device() const { return options_.device; }
  float CanvasScale() const { return canvasScale_; }  // device pixels per layout unit
  Input& GetInput() { return input_; }
  EventSystem& Events() { return events_; }
  TweenManager& Tweens() { return tweens_; }
  RoutineRunner& GlobalRoutines() { return *globalRoutines_; }
  Renderer& GetRenderer() { return *renderer_; }
  const EngineOptions& Options() const { return options_; }

  // One frame that took realDelta seconds.
  void Step(float realDelta);
  // Steps `frames` frames of dt each (tests).
  void StepFrames(int frames, float dt = 1.0f / 60);
  // Steps frames of dt until the condition holds or maxFrames pass; true if it held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600, float dt = 1.0f / 60);
  // Runs frames with the configured clock until quit or maxFrames (negative: no limit).
  // beforeFrame runs first in every frame (input scripts); it may request quit.
  void Run(int maxFrames, const std::function<void()>& beforeFrame = {});
  void RequestQuit(int exitCode = 0) { quit_ = true; exitCode_ = exitCode; }
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }

  void Draw();  // draws the scene now, changed or not
  // The next frame is drawn even if it looks the same (the window was uncovered).
  void RequestRedraw() { redraw_ = true; }
  uint64_t FramesRun() const { return framesRun_; }
  uint64_t FramesDrawn() const { return framesDrawn_; }
  // Nothing can change before an event or a wake-up: no finger down, no tween, no routine or
  // destruction due next frame, and the last frame looked like the one before.
  bool Idle() const;
  // Real seconds the loop may sleep after this frame (0: run the next frame at once).
  double SecondsToSleep() const;
  std::optional<PixelBuffer> Screenshot();  // draws the scene now and reads it back
  bool SaveScreenshot(const std::filesystem::path& path);

  // Work run at the start of every frame (platform services that report on the main thread).
  using HookId = int;
  HookId AddFrameHook(std::function<void()> hook);
  void RemoveFrameHook(HookId id);

  void QueueDestroy(Node& node);
  void QueueDestroy(Component& component);
  void AdoptForDestruction(std::unique_ptr<Node> detached);
  void FlushDestroyed();

  // An object that lives as long as this engine and goes before its renderer: caches of
  // pictures are kept here, never in statics, so no texture outlives the renderer it is on.
  template <typename T>
  T& Keep() {
    static const char tag = 0;  // one address per kept type
    for (auto& [key, object] : kept_)
      if (key == &tag) return *static_cast<T*>(object.get());
    auto object = std::make_shared<T>();
    kept_.emplace_back(&tag, object);
    return *object;
  }

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) {
    return root_->GetComponentInChildren<T>(includeInactive);
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    root_->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

 private:
  void PumpPlatformEvents();
  void RunUpdates();
  void RunLateUpdates();
  void DrawNode(Node& node, float alpha, const Mask* mask);
  void Record();
  bool DrawIfChanged();
  void SleepUntilDue(double seconds);

  EngineOptions options_;
  float canvasScale_ = 1;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<FrameRecord> record_;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> kept_;
  uint64_t shownHash_ = 0;
  bool shownValid_ = false;
  bool redraw_ = true;
  bool lastFrameDrawn_ = false;
  uint64_t framesRun_ = 0, framesDrawn_ = 0;
  std::unique_ptr<Node> root_;
  Input input_;
  EventSystem events_;
  TweenManager tweens_;
  std::unique_ptr<RoutineRunner> globalRoutines_;
  std::vector<std::pair<HookId, std::function<void()>>> hooks_;
  HookId nextHook_ = 1;
  std::vector<std::weak_ptr<void>> destroyNodeLives_;
  std::vector<Node*> destroyNodes_;
  std::vector<std::pair<std::weak_ptr<void>, Component*>> destroyComponents_;
  std::vector<Component*> frameComponents_;
  std::vector<std::unique_ptr<Node>> detached_;
  bool quit_ = false;
  int exitCode_ = 0;
  bool sdlVideo_ = false;
  bool rightDrag_ = false;
  struct Fingers;
  std::unique_ptr<Fingers> fingers_;
};

}  // namespace Tovrin::Engine
