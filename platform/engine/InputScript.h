#pragma once
// A plain-text touch script run frame by frame, one command a line:
//   wait SECONDS | down X Y | move X Y [STEPS] | up X Y | tap X Y | down2/move2/up2 ...
//   wheel DELTA X Y | tap-node PATH | screenshot PATH | expect-node PATH active|inactive
// X Y are pixels of a screenshot (origin top-left). '#' starts a comment.
#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovrin::Engine {

class EngineCore;
class Node;

class InputScript {
 public:
  struct Command {
    enum class Kind { Wait, Down, Move, Up, Tap, Wheel, TapNode, Screenshot, ExpectNode } kind;
    int finger = 0;
    Vec2 point;     // screenshot pixels
    int steps = 1;
    float value = 0;  // seconds for wait, delta for wheel
    std::string text;  // path
    bool expectActive = true;
    int line = 0;
  };

  // nullopt with "line N: why" in *error when a line cannot be read.
  static std::optional<InputScript> Parse(const std::string& text, std::string* error);
  static std::optional<InputScript> Load(const std::string& path, std::string* error);

  // Feeds this frame's input; call once before every frame.
  void RunFrame(EngineCore& engine);
  bool Finished() const { return next_ >= commands_.size() && !tapUpPending_; }
  bool Failed() const { return failed_; }
  const std::string& FailureMessage() const { return failure_; }
  const std::vector<Command>& Commands() const { return commands_; }

  // The node a path names: the first node (depth-first) whose path ends with it.
  static Node* FindByPath(Node& root, const std::string& path);

 private:
  Vec2 ToWorld(EngineCore& engine, Vec2 screenshotPoint) const;
  std::vector<Command> commands_;
  size_t next_ = 0;
  double waitLeft_ = -1;
  int moveStep_ = 0;
  Vec2 moveFrom_[2];
  Vec2 fingerAt_[2];
  bool tapUpPending_ = false;
  int tapFinger_ = 0;
  Vec2 tapAt_;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace Tovrin::Engine
