#pragma once
// A plain-text touch script run frame by frame, one command a line:
//   wait SECONDS | down X Y | move X Y [STEPS] | up X Y | tap X Y | down2/move2/up2 ...
//   wheel DELTA X Y | tap-node PATH | screenshot PATH | expect-node PATH active|inactive
// X Y are pixels of a screenshot (origin top-left). '#' starts a comment. Values that are not
// finite or past any sane bound (a wait over an hour, 1e9 move steps) are refused when parsing;
// a screenshot that cannot be written fails the run.
#include "platform/engine/Math.h"

#include <filesystem>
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

  // Screenshots may go into folders yet to be made only under this folder (the data folder).
  void AllowNewFoldersUnder(std::filesystem::path folder) { creatableUnder_ = std::move(folder); }

  // The node a path names: the first node (depth-first) whose path ends with it.
  static Node* FindByPath(Node& root, const std::string& path);

 private:
  Vec2 ToWorld(EngineCore& engine, Vec2 screenshotPoint) const;
  bool MayWriteInto(const std::filesystem::path& folder, std::string& why) const;
  std::filesystem::path creatableUnder_;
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
