#pragma once
// The command line of the game: how it is driven by people, CI and tests.
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/Renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovrin::Engine {

struct LaunchOptions {
  bool headless = false;
  int frames = -1;                 // run this many frames, then exit (-1: until closed)
  std::optional<float> fixedDt;    // seconds per frame instead of the real clock
  std::string screenshotPath;      // the last frame, as PNG
  std::string dataDir;             // persistent data, cache and pictures folders live under it
  std::string assetsDir;           // built-in content (default: the source tree's assets/)
  DeviceProfile device;
  std::string inputScript;
  bool showcase = false;           // --showcase: the developer showcase instead of the game
  std::string sandboxPicture;      // --sandbox PICTURE
  std::string sandboxPuzzle;       // --sandbox-puzzle ID: a catalogue puzzle
  int difficulty = 6;              // --difficulty N
  int windowHeight = 0;
  Renderer::WindowDrawing windowDrawing = Renderer::WindowDrawing::Auto;  // --renderer
  std::string databaseUrl;         // --database-url: the hosted leaderboard database (none: embedded)
  std::string databaseTokenFile;   // --database-token-file: its access token, read from a file
  std::string timeServiceUrl;      // --time-service URL: base address of the internet time service
  std::string ads;                 // --ads SETTINGS: the demo ad network (README, "Ads")
  bool help = false;

  // nullopt with a message in *error on a bad command line.
  static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string* error);
  static std::string Usage();
};

}  // namespace Tovrin::Engine
