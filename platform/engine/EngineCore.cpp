/*
 * Builds the engine's subsystems in one constructor and drives them from Step, which Run,
 * StepFrames and StepUntil all go through. Input is read and dispatched first, updates, routines
 * and tweens then move the scene, and DrawIfChanged records it and replays it only if its hash
 * differs from the picture shown. Objects queued for destruction stay allocated until
 * FlushDestroyed at the end of the frame, so raw pointers gathered earlier remain usable. Idle and
 * SecondsToSleep read what the frame left behind to tell Run how long it may wait.
 */
#include "platform/engine/EngineCore.h"

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace Tovrin::Engine {

void StepAllRoutineRunners();  // Routine.cpp

namespace {
EngineCore* g_engine = nullptr;  // the one engine of the process
}

// Defined here so that the header needs no SDL type. The unique_ptr holding it needs the complete
// type, so the constructor and destructor have to stay in this file.
struct EngineCore::Fingers {
  std::map<SDL_FingerID, int> ids;  // SDL finger -> our finger id (0 is the mouse)
};

EngineCore* EngineCore::CurrentOrNull() { return g_engine; }

EngineCore& EngineCore::Current() {
  if (!g_engine) {
    Log::Error("no engine exists");
    std::abort();
  }
  return *g_engine;
}

EngineCore::EngineCore(EngineOptions options) : options_(std::move(options)), fingers_(std::make_unique<Fingers>()) {
  if (g_engine) Log::Error("a second engine was made; the first stays current");
  // With both hints off SDL makes no mouse events from touches and no touches from the mouse.
  // Otherwise one finger would arrive twice, under its own id and as pointer 0.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (!options_.headless) options_.windowDrawing = Renderer::ChooseWindowDrawing(options_.windowDrawing);
  Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!options_.headless) systems |= SDL_INIT_VIDEO;
  if (SDL_InitSubSystem(systems) != 0) Log::Error("SDL start failed: {}", SDL_GetError());
  sdlVideo_ = !options_.headless;
  const DeviceProfile& d = options_.device;
  if (options_.headless) {
    renderer_ = Renderer::CreateHeadless(d.width, d.height);
  } else {
    Renderer::WindowOptions wo;
    wo.windowHeight = options_.windowHeight;
    wo.drawing = options_.windowDrawing;
    renderer_ = Renderer::CreateWindowed(d.width, d.height, wo);
  }
  // record_ exists exactly when renderer_ does, so the callers of Record test renderer_ alone.
  if (renderer_) record_ = std::make_unique<FrameRecord>(*renderer_);
  if (!renderer_)
    Log::Error("engine: no renderer; nothing will be drawn");
  else
    Log::Info("engine: {} {}x{} drawn by the {} renderer", options_.headless ? "headless" : "windowed", d.width, d.height,
              renderer_->Name());
  // A 1440 x 2960 device gives 1440 / 1080 = 1.333, so the root measures 1080 x 2220 layout units.
  // Width is always 1080 units; only the height varies with the device.
  canvasScale_ = static_cast<float>(d.width) / EngineOptions::kReferenceWidth;
  // At 420 dpi this is 420 / 160 * 8 = 21 pixels; below 160 dpi the floor of 8 pixels holds.
  events_.dragThreshold = std::max(8.0f, d.dpi / 160.0f * 8.0f);  // 8 density-independent pixels
  Time::Reset();
  root_ = Node::MakeRoot("Canvas");
  root_->SetLocalScale(canvasScale_);
  root_->SetSizeDelta({d.width / canvasScale_, d.height / canvasScale_});
  g_engine = this;
  Renderer::SetCurrent(renderer_.get());
  TweenManager::SetCurrent(&tweens_);
  globalRoutines_ = std::make_unique<RoutineRunner>();
}

// The order matters. Tweens and global routines stop before the nodes they may act on are freed,
// and the flush then takes what the handlers queued. The record and the kept objects can hold
// textures, so both go before the renderer.
EngineCore::~EngineCore() {
  tweens_.KillAll();
  globalRoutines_->StopAll();
  root_.reset();  // components see OnDisable/OnDestroy while the engine still exists
  FlushDestroyed();
  globalRoutines_.reset();
  record_.reset();
  kept_.clear();  // cached pictures go while their renderer still exists
  if (g_engine == this) g_engine = nullptr;
  if (Renderer::Current() == renderer_.get()) Renderer::SetCurrent(nullptr);
  if (TweenManager::Current() == &tweens_) TweenManager::SetCurrent(nullptr);
  renderer_.reset();
  // SDL counts the starts of each subsystem, so the same flags the constructor used are given back
  // here.
  Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (sdlVideo_) systems |= SDL_INIT_VIDEO;
  SDL_QuitSubSystem(systems);
}

// Ids come from a counter and are not handed out again after a removal, so removing an old id
// twice leaves the other hooks alone.
EngineCore::HookId EngineCore::AddFrameHook(std::function<void()> hook) {
  hooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void EngineCore::RemoveFrameHook(HookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const auto& h) { return h.first == id; }), hooks_.end());
}

void EngineCore::Step(float realDelta) {
  Time::Advance(realDelta);
  PumpPlatformEvents();
  // The loop walks a copy because a hook may add or remove hooks. One added now first runs next
  // frame; one removed by an earlier hook still runs this time.
  auto hooks = hooks_;
  for (auto& [id, hook] : hooks) hook();
  input_.BeginFrame();
  events_.Process(*root_, input_);
  RunUpdates();
  StepAllRoutineRunners();
  tweens_.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
  RunLateUpdates();
  // A frame that matched the last picture leaves lastFrameDrawn_ false, which Idle needs before it
  // lets the loop sleep.
  lastFrameDrawn_ = options_.drawEveryFrame && renderer_ && DrawIfChanged();
  // Freeing waits until here because the update passes and the drawing work on raw pointers to
  // nodes and components.
  FlushDestroyed();
  ++framesRun_;
}

// A frame that was drawn counts as movement, so after the last change one more frame must run and
// come out unchanged before the loop may sleep.
bool EngineCore::Idle() const {
  if (lastFrameDrawn_ || redraw_ || input_.Active()) return false;
  if (!destroyNodes_.empty() || !destroyComponents_.empty() || !detached_.empty()) return false;
  return SecondsUntilAnyRoutineWakes() > 0 && tweens_.SecondsUntilAnyActs() > 0;
}

// The nearest deadline wins: with an idle check of 0.1 s, a routine due in 0.03 s and a tween due
// in 2 s, the result is 0.03.
double EngineCore::SecondsToSleep() const {
  if (!Idle()) return 0;
  return std::min({static_cast<double>(options_.idleCheckSeconds), SecondsUntilAnyRoutineWakes(),
                   tweens_.SecondsUntilAnyActs()});
}

void EngineCore::SleepUntilDue(double seconds) {
  // Truncation wakes the loop slightly early rather than late: 0.0335 s becomes 33 ms, and
  // anything under 1 ms does not sleep. The null event pointer leaves the waking event in the
  // queue for PumpPlatformEvents.
  const int ms = static_cast<int>(seconds * 1000);
  if (ms <= 0) return;
  if (sdlVideo_) SDL_WaitEventTimeout(nullptr, ms);  // an event ends the sleep at once
  else SDL_Delay(static_cast<Uint32>(ms));
}

void EngineCore::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

// The condition is tested before each step and once after the last, so one that already holds
// costs no frame, and two frames without success test it three times.
bool EngineCore::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step(dt);
  }
  return condition();
}

void EngineCore::Run(int maxFrames, const std::function<void()>& beforeFrame) {
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 start = last;
  for (int frame = 0; !quit_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
    if (beforeFrame) beforeFrame();
    if (quit_) break;
    float dt;
    if (options_.fixedDt) {
      dt = *options_.fixedDt;
    } else {
      // last marks the start of a frame, so the next dt covers both the step and any sleep after
      // it. A stall of 2 s still advances the clock by only 0.25 s.
      Uint64 now = SDL_GetPerformanceCounter();
      dt = std::min(0.25f, static_cast<float>(now - last) / freq);  // a stall does not teleport
      last = now;
    }
    Step(dt);
    if (options_.fixedDt) continue;  // a fixed step runs flat out and repeats exactly
    if (double sleep = SecondsToSleep(); sleep > 0) {
      SleepUntilDue(sleep);
      continue;
    }
    // Something moves: frames at the target rate (vsync, where on, already paces Present).
    int fps = std::max(1, Time::TargetFrameRate());
    // At 60 frames per second the budget is 16.67 ms; if 6 ms are spent, the remaining 10.67 ms
    // are cut to a delay of 10 ms.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
    double budget = 1.0 / fps;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
  }
  if (sdlVideo_)
    Log::Info("engine: {} of {} frames drawn in {:.1f} s", framesDrawn_, framesRun_,
              static_cast<double>(SDL_GetPerformanceCounter() - start) / freq);
}

// Collects the components of the whole active tree before running any of them, so handlers may
// change the tree without disturbing the walk. An inactive node drops its entire subtree.
void EngineCore::RunUpdates() {
  frameComponents_.clear();
  std::vector<Node*> stack{root_.get()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->ActiveInHierarchy()) continue;
    for (auto& c : n->Components())
      if (c->IsActiveAndEnabled()) frameComponents_.push_back(c.get());
    // Children are pushed last to first so that child 0 is popped first: parents come before
    // children, and siblings keep their order.
    for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(&n->Child(i));
  }
  // Starts first, then updates; components made during this phase begin next frame.
  auto components = frameComponents_;
  for (Component* c : components)
    if (c->IsActiveAndEnabled()) c->RunStart();
  // The state is asked again because a start or an earlier update may have switched the component
  // off. started_ holds back one that was off when the start loop passed it.
  for (Component* c : components)
    if (c->IsActiveAndEnabled() && c->started_) c->Update();
}

// Uses the list RunUpdates gathered, so a component made since then gets no late update before its
// first start.
void EngineCore::RunLateUpdates() {
  auto components = frameComponents_;
  for (Component* c : components)
    if (c->IsActiveAndEnabled() && c->started_) c->LateUpdate();
}

void EngineCore::Record() {
  record_->BeginFrame(options_.clearColor);
  DrawNode(*root_, 1.0f, nullptr);
}

bool EngineCore::DrawIfChanged() {
  Record();
  if (!redraw_ && !options_.drawUnchangedFrames && shownValid_ && record_->Hash() == shownHash_) {
    // The picture on screen is still right, so only the recorded commands are dropped, which
    // releases the textures they hold.
    record_->Forget();
    return false;
  }
  // Damage compares against the marks of the last replay, so it must be asked before a new replay
  // overwrites them. No value means a full replay; an empty list is a value, draws no region and
  // still presents.
  std::optional<std::vector<Rect>> damage;
  if (options_.partialRedraw && !redraw_ && !options_.drawUnchangedFrames && shownValid_ && renderer_->KeepsFrame())
    damage = record_->Damage();
  shownHash_ = record_->Hash();
  shownValid_ = true;
  redraw_ = false;
  if (damage) record_->ReplayRegions(*damage);
  else record_->Replay();
  renderer_->Present();
  ++framesDrawn_;
  return true;
}

// Replays without presenting. With a window shownValid_ becomes false, so the next DrawIfChanged
// neither skips the frame nor limits it to regions.
void EngineCore::Draw() {
  if (!renderer_) return;
  Record();
  record_->Replay();
  // Headless, the frame now holds this picture; a window shows what was last presented.
  shownValid_ = !renderer_->HasWindow();
  shownHash_ = record_->Hash();
}

// Alpha multiplies down the tree: 0.5 from the parents and 0.5 from a group give 0.25, while a
// group that ignores its parents starts again from its own value. At 0.001 or less the whole
// subtree is skipped, including groups further down that ignore their parents.
void EngineCore::DrawNode(Node& node, float alpha, const Mask* mask) {
  if (!node.ActiveInHierarchy()) return;
  const auto& comps = node.Components();
  for (auto& c : comps)
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled())
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  if (alpha <= 0.001f) return;
  bool clip = false;
  const Mask* ownMask = nullptr;
  // Masks are looked up in a pass of their own because they may sit after the graphics in
  // component order. The first enabled RectMask2D also clips this node's own graphics.
  for (auto& c : comps) {
    if (!c->Enabled()) continue;
    if (auto* m = dynamic_cast<Mask*>(c.get())) ownMask = m;
    if (auto* r = dynamic_cast<RectMask2D*>(c.get()); r && !clip) {
      record_->PushClip(r->WorldClip());
      clip = true;
    }
  }
  // The node's own graphics are drawn under the mask inherited from above; its own mask applies to
  // its children, where it replaces the inherited one.
  DrawContext ctx{*record_, alpha, mask};
  for (auto& c : comps) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->Enabled()) continue;
    if (ownMask && !ownMask->showMaskGraphic) continue;
    g->Draw(ctx);
  }
  const Mask* childMask = ownMask ? ownMask : mask;
  for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(node.Child(i), alpha, childMask);
  // Each early return lies before the push, so clips stay balanced.
  if (clip) record_->PopClip();
}

std::optional<PixelBuffer> EngineCore::Screenshot() {
  if (!renderer_) return std::nullopt;
  Draw();
  return renderer_->ReadFrame();
}

bool EngineCore::SaveScreenshot(const std::filesystem::path& path) {
  auto frame = Screenshot();
  if (!frame) return false;
  return WritePng(*frame, path);
}

// The token tells FlushDestroyed whether the node was freed in the meantime, which the raw pointer
// cannot show. Both lists must grow together, since they are read by the same index.
void EngineCore::QueueDestroy(Node& node) {
  destroyNodeLives_.push_back(node.LifeToken());
  destroyNodes_.push_back(&node);
}

void EngineCore::QueueDestroy(Component& component) {
  destroyComponents_.emplace_back(component.LifeToken(), &component);
}

// Pointer state is cleared at once so that no event goes to a node outside the tree; the node
// itself lives until the next flush.
void EngineCore::AdoptForDestruction(std::unique_ptr<Node> detached) {
  events_.Forget(*detached);
  detached_.push_back(std::move(detached));
}

void EngineCore::FlushDestroyed() {
  // OnDestroy handlers may destroy more: repeat until nothing is queued.
  for (int round = 0; round < 64 && (!destroyNodes_.empty() || !destroyComponents_.empty() || !detached_.empty());
       ++round) {
    // The queue is moved out first, because RunDestroy may queue more and would otherwise grow the
    // vector being walked.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& [life, c] : comps) {
      if (life.expired()) continue;
      Node& owner = c->node();
      c->RunDestroy();
      auto& list = owner.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    auto nodes = std::move(destroyNodes_);
    auto lives = std::move(destroyNodeLives_);
    destroyNodes_.clear();
    destroyNodeLives_.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
      // The root has no parent, so queueing it does nothing. A node queued twice, or freed along
      // with an ancestor, is caught by its expired token.
      if (lives[i].expired() || !nodes[i]->Parent()) continue;
      events_.Forget(*nodes[i]);
      nodes[i]->TearDownSubtree();  // handlers run while the node is still in its tree
      // A handler may itself have freed the node, so the token is tested again before the pointer
      // is used.
      if (lives[i].expired()) continue;
      auto owned = nodes[i]->DetachFromParent();
    }
    auto detached = std::move(detached_);
    detached_.clear();
    detached.clear();  // their destructors run the handlers
  }
}

void EngineCore::PumpPlatformEvents() {
  if (!sdlVideo_ || !renderer_) return;
  SDL_Event e;
  auto toWorld = [&](float x, float y) -> std::optional<Vec2> { return renderer_->WindowToWorld(x, y); };
  Vec2 centre{options_.device.width / 2.0f, options_.device.height / 2.0f};
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: RequestQuit(0); break;
      case SDL_WINDOWEVENT: RequestRedraw(); break;  // uncovered, resized, shown: draw again
      case SDL_MOUSEBUTTONDOWN:
        if (auto p = toWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) {
          input_.InjectDown(0, *p);
          if (e.button.button == SDL_BUTTON_RIGHT) {  // a second finger mirrored through the centre
            rightDrag_ = true;
            // On a 1080 x 1920 device the centre is (540, 960), so a pointer at (300, 400) puts
            // the second finger at (780, 1520). This lets a mouse perform two-finger gestures.
            input_.InjectDown(1, centre * 2 - *p);
          }
        }
        break;
      case SDL_MOUSEMOTION:
        if (auto p = toWorld(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))) {
          if (e.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) input_.InjectMove(0, *p);
          if (rightDrag_) input_.InjectMove(1, centre * 2 - *p);
        }
        break;
      case SDL_MOUSEBUTTONUP: {
        auto p = toWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // A release that maps to no world point uses the last pointer position, so the press still
        // ends.
        Vec2 at = p ? *p : input_.PointerPosition();
        input_.InjectUp(0, at);
        if (rightDrag_) {
          rightDrag_ = false;
          input_.InjectUp(1, centre * 2 - at);
        }
        break;
      }
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        if (auto p = toWorld(static_cast<float>(mx), static_cast<float>(my))) input_.InjectWheel(e.wheel.preciseY, *p);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 1, h = 1;
        if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
        // SDL reports fingers as fractions of the window: 0.5 in a window 800 wide is 400.
        auto p = toWorld(e.tfinger.x * w, e.tfinger.y * h);
        if (!p) break;
        auto& ids = fingers_->ids;
        if (e.type == SDL_FINGERDOWN) {
          // Takes the lowest free id from 1 up: with 1 and 3 held, the next finger gets 2.
          int id = 1;
          while (std::any_of(ids.begin(), ids.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
          ids[e.tfinger.fingerId] = id;
          input_.InjectDown(id, *p);
        } else if (auto it = ids.find(e.tfinger.fingerId); it != ids.end()) {
          if (e.type == SDL_FINGERMOTION) {
            input_.InjectMove(it->second, *p);
          } else {
            input_.InjectUp(it->second, *p);
            ids.erase(it);
          }
        }
        break;
      }
      case SDL_TEXTINPUT: input_.InjectText(e.text.text); break;
      case SDL_TEXTEDITING: input_.InjectComposition(e.edit.text, e.edit.start); break;
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_BACKSPACE: input_.InjectKey(Input::Key::Backspace); break;
          case SDLK_DELETE: input_.InjectKey(Input::Key::Delete); break;
          case SDLK_LEFT: input_.InjectKey(Input::Key::Left); break;
          case SDLK_RIGHT: input_.InjectKey(Input::Key::Right); break;
          case SDLK_HOME: input_.InjectKey(Input::Key::Home); break;
          case SDLK_END: input_.InjectKey(Input::Key::End); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: input_.InjectKey(Input::Key::Return); break;
          case SDLK_ESCAPE: input_.InjectKey(Input::Key::Escape); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

}  // namespace Tovrin::Engine
