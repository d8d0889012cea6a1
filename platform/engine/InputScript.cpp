/*
 * Reads a text script, one command a line, and plays it into the engine's input frame by frame.
 * Parse checks the values before anything runs and stops at the first bad line. RunFrame is meant
 * to be called once a frame and resumes where it left off: commands that inject input end the
 * turn, while screenshots and node checks that succeed go straight on to the next command. Waits,
 * moves and taps last several calls and keep their progress in members. A command that fails stops
 * the script and leaves a message with its line number.
 */
#include "platform/engine/InputScript.h"

#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Tovrin::Engine {
namespace {

namespace fs = std::filesystem;

// Runs of spaces and tabs count as one separator, and a blank line gives no words.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// A finite number, the whole word. Scripts come from outside: "inf", "nan" and 1e39 are refused.
bool Number(const std::string& s, float& out) {
  // from_chars ignores the locale, so the decimal separator is always a point. A word such as
  // "12px" stops short of the end and is refused, as is a leading plus sign.
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Bounds past which a value cannot be meant: a script that waited or moved for ever would hang
// the run instead of failing it.
constexpr float kMaxWaitSeconds = 3600;
// A move spends one frame on each step, so this also limits how many frames it can last.
constexpr float kMaxSteps = 10000;
constexpr float kMaxCoordinate = 100000;  // pixels; far beyond any device
constexpr float kMaxWheel = 1000;

// Node names may hold spaces ("Difficulty 6", "red_marigold, 1"): a path is every word from
// `from` to `to`, one space apart.
std::string JoinedPath(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string path;
  for (size_t i = from; i < to; ++i) path += (i == from ? "" : " ") + words[i];
  return path;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Everything from the first '#' is dropped, wherever it stands, so neither a node path nor a
    // file name in a script can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    auto w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
      if (error) *error = "line " + std::to_string(number) + ": " + why + " (" + line + ")";
      return std::nullopt;
    };
    Command c{};
    c.line = number;
    const std::string& verb = w[0];
    // Reads X and Y from the words at `at` and the one after. The size is tested first, so a short
    // line fails instead of indexing past the end.
    auto point = [&](size_t at) {
      return w.size() > at + 1 && Number(w[at], c.point.x) && Number(w[at + 1], c.point.y) &&
             std::fabs(c.point.x) <= kMaxCoordinate && std::fabs(c.point.y) <= kMaxCoordinate;
    };
    std::string base = verb;
    // A trailing 2 selects the second finger: "down2" becomes "down" with finger 1. Only down, up
    // and move accept it; "tap2" and "wait2" match no branch and end as unknown commands.
    if (verb.size() > 1 && verb.back() == '2') {
      base = verb.substr(0, verb.size() - 1);
      c.finger = 1;
    }
    if (verb == "wait") {
      if (w.size() != 2 || !Number(w[1], c.value) || c.value < 0 || c.value > kMaxWaitSeconds)
        return fail("wait needs seconds, 0 to 3600");
      c.kind = Command::Kind::Wait;
    } else if (base == "down" || base == "up" || base == "move" || (base == "tap" && c.finger == 0)) {
      if (!point(1)) return fail(verb + " needs X Y, each within 100000 pixels");
      c.kind = base == "down" ? Command::Kind::Down : base == "up" ? Command::Kind::Up
             : base == "move" ? Command::Kind::Move : Command::Kind::Tap;
      if (base == "move" && w.size() > 3) {
        float steps = 1;
        if (!Number(w[3], steps) || steps < 1 || steps > kMaxSteps) return fail("move STEPS must be 1 to 10000");
        // The range was checked first, so the conversion cannot overflow. A fraction is cut off:
        // 2.7 gives 2 steps.
        c.steps = static_cast<int>(steps);
      } else if (w.size() > 3) {
        return fail("too many words");
      }
    } else if (verb == "wheel") {
      if (w.size() != 4 || !Number(w[1], c.value) || std::fabs(c.value) > kMaxWheel || !point(2))
        return fail("wheel needs DELTA (within 1000) X Y");
      c.kind = Command::Kind::Wheel;
    } else if (verb == "tap-node") {
      if (w.size() < 2) return fail("tap-node needs a path");
      c.kind = Command::Kind::TapNode;
      c.text = JoinedPath(w, 1, w.size());
    } else if (verb == "screenshot") {
      if (w.size() != 2) return fail("screenshot needs a path");
      c.kind = Command::Kind::Screenshot;
      c.text = w[1];
    } else if (verb == "expect-node") {
      if (w.size() < 3 || (w.back() != "active" && w.back() != "inactive"))
        return fail("expect-node needs PATH active|inactive");
      c.kind = Command::Kind::ExpectNode;
      // The last word is the expected state, so the path stops before it: "expect-node Difficulty
      // 6 active" looks for "Difficulty 6".
      c.text = JoinedPath(w, 1, w.size() - 1);
      c.expectActive = w.back() == "active";
    } else {
      return fail("unknown command '" + verb + "'");
    }
    script.commands_.push_back(std::move(c));
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  // An empty file is not an error: it yields a script without commands.
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

// The same puzzle's tile sits in several lists at once (discover, my puzzles, a collection):
// of the objects a path names, the first shown one is meant, else the first one.
Node* InputScript::FindByPath(Node& root, const std::string& path) {
  Node* first = nullptr;
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // A path matches a node's full path or its tail from a '/' on, so "Play" finds "Menu/Play" but
    // not "Menu/Replay".
    std::string p = n->Path();
    if (p == path || (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                      p[p.size() - path.size() - 1] == '/')) {
      if (n->ActiveInHierarchy()) return n;
      if (!first) first = n;
    }
    // Children are pushed last to first, so the stack yields them in their own order, and "first"
    // means first in a depth-first walk from the root.
    for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(&n->Child(i));
  }
  return first;
}

// Decides only and creates nothing. An empty folder, as for a bare file name, means the current
// directory and is accepted.
bool InputScript::MayWriteInto(const fs::path& folder, std::string& why) const {
  std::error_code ec;
  if (folder.empty() || fs::is_directory(folder, ec)) return true;
  if (!creatableUnder_.empty()) {
    // Both paths are resolved before they are compared, so ".." parts and links cannot disguise
    // where the folder lies; weakly_canonical also takes paths whose end does not exist yet. Under
    // a root /data, the folder /data/shots gives "shots" and is accepted, while /data2 gives
    // "../data2" and is refused.
    const fs::path root = fs::weakly_canonical(creatableUnder_, ec);
    const fs::path target = fs::weakly_canonical(folder, ec);
    const fs::path inside = target.lexically_relative(root);
    if (!ec && !inside.empty() && *inside.begin() != "..") return true;
  }
  why = "the folder " + folder.string() + " does not exist";
  return false;
}

// Scripts measure y from the top of the screen and the world measures it from the bottom: on a
// device 2000 high, y 300 becomes 1700.
Vec2 InputScript::ToWorld(EngineCore& engine, Vec2 p) const {
  return {p.x, static_cast<float>(engine.Device().height) - p.y};
}

void InputScript::RunFrame(EngineCore& engine) {
  Input& input = engine.GetInput();
  // The second half of a tap takes a frame of its own, ahead of any command. It lifts at the
  // stored position, so a node that moved after the press does not matter.
  if (tapUpPending_) {
    input.InjectUp(tapFinger_, tapAt_);
    tapUpPending_ = false;
    return;
  }
  while (next_ < commands_.size() && !failed_) {
    const Command& c = commands_[next_];
    Vec2 world = ToWorld(engine, c.point);
    switch (c.kind) {
      case Command::Kind::Wait:
        // A negative waitLeft_ means that the wait has not started. The first call only stores the
        // time, since the current delta belongs to the frame before. A wait of 0.05 with frames of
        // 0.02 goes 0.05, 0.03, 0.01, then -0.01, so the fourth call moves on. A wait of 0 passes
        // at once.
        if (waitLeft_ < 0) waitLeft_ = c.value;
        else waitLeft_ -= Time::UnscaledDeltaTime();
        if (waitLeft_ > 1e-6) return;  // this frame passes
        waitLeft_ = -1;
        ++next_;
        continue;
      case Command::Kind::Down:
        input.InjectDown(c.finger, world);
        // Remembered as the starting point for a later move of this finger.
        fingerAt_[c.finger] = world;
        ++next_;
        return;
      case Command::Kind::Up:
        input.InjectUp(c.finger, world);
        ++next_;
        return;
      case Command::Kind::Move: {
        // The start is saved on the first step because fingerAt_ changes with each one.
        // Interpolating from that fixed start, a move from 0 to 100 in 4 steps visits 25, 50, 75
        // and 100.
        if (moveStep_ == 0) moveFrom_[c.finger] = fingerAt_[c.finger];
        ++moveStep_;
        Vec2 at = Vec2::Lerp(moveFrom_[c.finger], world, static_cast<float>(moveStep_) / c.steps);
        input.InjectMove(c.finger, at);
        fingerAt_[c.finger] = at;
        if (moveStep_ >= c.steps) {
          moveStep_ = 0;
          ++next_;
        }
        return;
      }
      case Command::Kind::Tap:
        input.InjectDown(c.finger, world);
        // next_ already points past the tap when the up is sent, so this flag alone carries the
        // tap into the next call.
        tapUpPending_ = true;
        tapFinger_ = c.finger;
        tapAt_ = world;
        fingerAt_[c.finger] = world;
        ++next_;
        return;
      case Command::Kind::Wheel:
        input.InjectWheel(c.value, world);
        ++next_;
        return;
      case Command::Kind::TapNode: {
        // The node is looked up when the command runs and is not waited for, so a script needs a
        // wait before tapping something that appears later.
        Node* n = FindByPath(engine.Root(), c.text);
        if (!n || !n->ActiveInHierarchy()) {
          failed_ = true;
          failure_ = "line " + std::to_string(c.line) + ": tap-node " + c.text + (n ? " is inactive" : " not found");
          return;
        }
        auto corners = n->WorldCorners();
        // Already in world coordinates, so ToWorld is not applied.
        Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        input.InjectDown(0, centre);
        tapUpPending_ = true;
        tapFinger_ = 0;
        tapAt_ = centre;
        ++next_;
        return;
      }
      case Command::Kind::Screenshot: {
        // A screenshot that is not written fails the run; its folder must be there already
        // (or lie under the data folder): a script does not create folders anywhere.
        std::string why;
        // Saving is not attempted when the folder is refused. If the save itself fails, `why`
        // stays empty and the message gives no reason.
        if (!MayWriteInto(fs::path(c.text).parent_path(), why) || !engine.SaveScreenshot(c.text)) {
          failed_ = true;
          failure_ = "line " + std::to_string(c.line) + ": screenshot " + c.text + " not written" +
                     (why.empty() ? "" : ": " + why);
          return;
        }
        Log::Info("screenshot written: {}", c.text);
        ++next_;
        continue;
      }
      case Command::Kind::ExpectNode: {
        Node* n = FindByPath(engine.Root(), c.text);
        // A missing node counts as inactive, so expecting "inactive" also passes when nothing
        // matches the path.
        bool active = n && n->ActiveInHierarchy();
        if (active != c.expectActive) {
          failed_ = true;
          failure_ = "line " + std::to_string(c.line) + ": expected " + c.text + " to be " +
                     (c.expectActive ? "active" : "inactive") + " but it is " +
                     (n ? (active ? "active" : "inactive") : "missing");
          return;
        }
        ++next_;
        continue;
      }
    }
  }
}

}  // namespace Tovrin::Engine
