#include "platform/share/SystemOpener.h"

#include "platform/engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace Tovrin::Platform {

bool OpenWithSystemOpener(std::string_view target) {
  // A target that starts with '-' would be read as one of the opener's options.
  if (target.empty() || target.front() == '-' || target.find('\0') != std::string_view::npos) {
    Log::Error("system opener: refused to open '{}'", target);
    return false;
  }
  std::string program = "xdg-open";
  std::string argument(target);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("system opener: cannot start {}: {}", program, std::strerror(error));
    return false;
  }
  // The opener may run for a while (it can stay with the app it starts): reap it off the main thread.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace Tovrin::Platform
