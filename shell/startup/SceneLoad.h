#pragma once
// A scene built in the background: its objects are made a slice per frame under an inactive
// root, so the scene on screen keeps animating, and it becomes active only once allowed.
// Progress runs to 0.9 while building; activation is the last tenth.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {

class SceneLoad {
 public:
  using Step = std::function<void()>;
  static constexpr float kBuilt = 0.9f;  // the progress once every step has run

  // Starts building at the next frame on the main-thread runner; `activate` makes the built
  // scene the active one and runs once, after the last step and once activation is allowed.
  static std::shared_ptr<SceneLoad> Start(std::string name, std::vector<Step> steps, std::function<void()> activate);

  const std::string& Name() const { return m_name; }
  float Progress() const;
  bool IsDone() const { return m_done; }
  bool allowSceneActivation = false;

 private:
  std::string m_name;
  std::vector<Step> m_steps;
  std::function<void()> m_activate;
  size_t m_built = 0;
  bool m_done = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
