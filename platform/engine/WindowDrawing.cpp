// Who draws the window. Mesa's CPU rasterisers (llvmpipe, softpipe, swrast) fill a window many
// times slower than SDL's own software renderer, and llvmpipe maps its 55 MB LLVM. Asking GL
// for its name loads that driver for good, so a child process asks and reports back.
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define QJ_PROBE_GL 1
#endif

namespace Tovrin::Engine {

namespace {

bool IsSoftwareRasteriser(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

#if QJ_PROBE_GL
// The GL driver's name ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) UHD ...") from a
// hidden window's context, in a child process; empty when it cannot be learnt.
std::string ProbeGlDriverName() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (child == 0) {
    close(fds[0]);
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)) {
        if (SDL_GL_CreateContext(w)) {
          using GetString = const unsigned char* (*)(unsigned int);
          constexpr unsigned int kGlRenderer = 0x1F01;
          if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
        }
      }
    }
    const ssize_t written = write(fds[1], name.data(), name.size());
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);  // no clean-up: the parent's state is not ours
  }
  close(fds[1]);
  std::string name;
  char buffer[256];
  pollfd p{fds[0], POLLIN, 0};
  for (;;) {
    if (poll(&p, 1, 5000) <= 0) {  // a GL that does not answer in 5 s is not one to pick
      kill(child, SIGKILL);
      name.clear();
      break;
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    name.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return name;
}
#endif

}  // namespace

Renderer::WindowDrawing Renderer::ChooseWindowDrawing(WindowDrawing asked) {
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked == WindowDrawing::Software) {
    Log::Info("renderer: SDL's software renderer draws the window, as --renderer asked");
    return asked;
  }
  if (asked == WindowDrawing::Gpu || (forced && *forced)) {
    Log::Info("renderer: the GPU draws the window, as {} asked", forced && *forced ? "SDL_RENDER_DRIVER" : "--renderer");
    return WindowDrawing::Gpu;
  }
#if QJ_PROBE_GL
  const std::string gl = ProbeGlDriverName();
  if (IsSoftwareRasteriser(gl)) {
    Log::Info("renderer: GL is '{}', which rasterises on the CPU: SDL's software renderer draws the window", gl);
    return WindowDrawing::Software;
  }
  if (gl.empty()) Log::Info("renderer: no GL driver answered: the GPU draws the window");
  else Log::Info("renderer: GL is '{}': the GPU draws the window", gl);
#else
  Log::Info("renderer: the GPU draws the window");
#endif
  return WindowDrawing::Gpu;
}

}  // namespace Tovrin::Engine
