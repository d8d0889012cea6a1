// Quirra Jigsaw: the game's entry point.
#include "app/DeviceServices.h"
#include "app/LoaderScene.h"
#include "app/Sandbox.h"
#include "app/SandboxPuzzle.h"
#include "app/Showcase.h"
#include "content/time/InternetTimeRequester.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/LaunchOptions.h"
#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/RealtimeDatabase.h"
#include "platform/services/Services.h"

#include <SDL_main.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace Tovrin::Engine;
using namespace QuirraStudios::QuirraJigsawPuzzle;

int main(int argc, char** argv) {
  std::string error;
  auto options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "quirra-jigsaw: %s\n%s", error.c_str(), LaunchOptions::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(LaunchOptions::Usage().c_str(), stdout);
    return 0;
  }
  std::optional<InputScript> script;
  if (!options->inputScript.empty()) {
    script = InputScript::Load(options->inputScript, &error);
    if (!script) {
      std::fprintf(stderr, "quirra-jigsaw: input script %s: %s\n", options->inputScript.c_str(), error.c_str());
      return 2;
    }
  }

  EngineOptions engineOptions;
  engineOptions.headless = options->headless;
  engineOptions.device = options->device;
  engineOptions.windowHeight = options->windowHeight;
  engineOptions.windowDrawing = options->windowDrawing;
  engineOptions.fixedDt = options->fixedDt;
  if (options->headless && !engineOptions.fixedDt) engineOptions.fixedDt = 1.0f / 60;  // headless runs repeat exactly
  // A scripted or photographed headless run draws every frame, as it always did: work on other
  // threads (decoding, downloads) then gets the same real time per frame, run after run.
  engineOptions.drawUnchangedFrames =
      options->headless && engineOptions.fixedDt && (script || !options->screenshotPath.empty());
  EngineCore engine(engineOptions);
  if (!engine.Ok()) {
    Tovrin::Log::Error("cannot start: no renderer (is a display available? try --headless)");
    return 1;
  }

  // Saves, cache and pictures folders, the key-value store, HTTP and the device profile.
  std::optional<std::filesystem::path> dataDir;
  if (!options->dataDir.empty()) dataDir = options->dataDir;
  if (script && dataDir) script->AllowNewFoldersUnder(*dataDir);
  std::filesystem::path assets =
      options->assetsDir.empty() ? Tovrin::Platform::Files::DefaultAssetsLocation() : std::filesystem::path(options->assetsDir);
  if (!Tovrin::Platform::Services::InstallDesktop(dataDir, assets, options->device)) {
    std::fprintf(stderr, "quirra-jigsaw: --assets %s: not an assets folder or a packed assets archive\n", assets.c_str());
    return 2;
  }
  engine.AddFrameHook([] {
    Tovrin::Platform::Services::Http().Step();
    Tovrin::Platform::Services::Pictures().Step();
  });
  // The leaderboard's database: embedded unless a hosted one is named.
  Tovrin::Platform::Services::InstallDatabase(Tovrin::Platform::RealtimeDatabase::FromSettings(
      Tovrin::Platform::RealtimeDatabaseSettings::Resolve(options->databaseUrl, options->databaseTokenFile)));
  engine.AddFrameHook([] {
    if (auto* database = Tovrin::Platform::Services::InstalledDatabase()) database->Step();
  });

  // The internet date-time, asked for once per run (only when a time service is set).
  if (!options->timeServiceUrl.empty()) InternetTimeRequester::ConfigureBaseAddress(options->timeServiceUrl);
  engine.Root().AddChild("InternetTimeRequester").AddComponent<InternetTimeRequester>();

  // Ads (the demo ad network unless switched off), the analytics events log, tracking consent.
  if (!InstallDeviceServices(engine, options->ads, &error)) {
    std::fprintf(stderr, "quirra-jigsaw: --ads: %s\n", error.c_str());
    return 2;
  }

  if (!options->sandboxPicture.empty()) {
    BuildAdsOwner(engine.Root());
    if (!BuildSandbox(engine, options->sandboxPicture, options->difficulty)) return 1;
  } else if (!options->sandboxPuzzle.empty()) {
    BuildAdsOwner(engine.Root());
    if (!OpenSandboxPuzzle(engine, options->sandboxPuzzle, options->difficulty)) return 1;
  } else if (options->showcase) {
    BuildAdsOwner(engine.Root());
    BuildShowcase(engine.Root());
  } else {
    // The game as a player starts it: the loader, then the main scene (which holds the ads owner).
    BuildLoaderScene(engine.Root());
  }

  int frames = options->frames;
  engine.Run(frames, [&] {
    if (!script) return;
    script->RunFrame(engine);
    if (script->Failed()) {
      Tovrin::Log::Error("input script: {}", script->FailureMessage());
      engine.RequestQuit(3);
    } else if (script->Finished() && frames < 0 && options->headless) {
      engine.RequestQuit(0);
    }
  });

  if (!options->screenshotPath.empty()) {
    if (!engine.SaveScreenshot(options->screenshotPath)) return 1;
    Tovrin::Log::Info("screenshot written: {}", options->screenshotPath);
  }
  int exitCode = engine.ExitCode();
  ResetDeviceServices();
  Tovrin::Platform::Services::Reset();
  return exitCode;
}
