#pragma once
// The system share sheet: a text, optionally with a file, handed to whatever app the player
// picks. The answer comes later, from Step() on the main thread, never inside the call. The
// binding keeps its own copy of the file before it answers (a receiving app may read it long
// after), so the caller may delete its file once answered.
//
// The desktop's sheet copies the file (and writes the text) into a "Shared" folder, shows that
// folder with the system's file opener when the game has a window, and answers shared.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

enum class ShareResult { Shared, NotShared, Unknown };

std::string_view ShareResultName(ShareResult result);  // "shared", "not shared", "unknown"

class ShareSheet {
 public:
  using Done = std::function<void(ShareResult)>;

  // The process-wide binding; without an installed one, the inert one (answers not shared).
  static ShareSheet& Instance();
  static void Install(std::unique_ptr<ShareSheet> sheet);
  static void Reset();

  static std::unique_ptr<ShareSheet> CreateInert();
  // folder: where the shared things go (asked for at the first share); reveal: open it with
  // the system's file opener after each share (only when there is a window to show it in).
  static std::unique_ptr<ShareSheet> CreateDesktop(std::function<std::filesystem::path()> folder, bool reveal);

  virtual ~ShareSheet() = default;

  // file empty: the text alone. `done` is called exactly once, from a later Step().
  virtual void Share(std::string text, std::filesystem::path file, Done done) = 0;
  virtual void Step() = 0;
  virtual size_t PendingCount() const = 0;
};

}  // namespace Tovrin::Platform
