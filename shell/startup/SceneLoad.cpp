/*
 * Runs the build steps as a coroutine, one per frame, and then waits for allowSceneActivation
 * before activating. Build advances the counter that Progress reads, so a caller can poll the load
 * while it runs.
 */
#include "shell/startup/SceneLoad.h"

#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "shell/SimpleTaskExecutor.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// The raw pointers lead into members of load, and the shared pointer held by the coroutine keeps
// them valid.
Routine Build(std::shared_ptr<SceneLoad> load, std::vector<SceneLoad::Step>* steps, size_t* built,
              std::function<void()>* activate, bool* done) {
  for (; *built < steps->size(); ++*built) {
    co_await NextFrame();
    if (auto& step = (*steps)[*built]) step();
  }
  while (!load->allowSceneActivation) co_await NextFrame();
  Tovrin::Log::Info("scene {}: built in {} steps; activating", load->Name(), steps->size());
  *done = true;
  // IsDone is already true while activate runs.
  if (*activate) (*activate)();
}

}  // namespace

std::shared_ptr<SceneLoad> SceneLoad::Start(std::string name, std::vector<Step> steps, std::function<void()> activate) {
  auto load = std::shared_ptr<SceneLoad>(new SceneLoad());
  load->m_name = std::move(name);
  load->m_steps = std::move(steps);
  load->m_activate = std::move(activate);
  SceneLoad& self = *load;
  Tovrin::Utils::Tasks::SimpleTaskExecutor::RunCoroutine(
      Build(load, &self.m_steps, &self.m_built, &self.m_activate, &self.m_done));
  return load;
}

float SceneLoad::Progress() const {
  if (m_done) return 1;
  // Exactly 0.9 once built: a product like 0.9 * 6 / 6 can round below it.
  if (m_built >= m_steps.size()) return kBuilt;
  // Reached only with steps left to run, so the divisor is not zero; 3 of 6 built gives 0.45.
  return kBuilt * static_cast<float>(m_built) / static_cast<float>(m_steps.size());
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
