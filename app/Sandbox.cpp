// The play sandbox: one picture at one difficulty on a bare play screen (board, tray, a
// progress bar and a pause button), saved in the real store so that it restores on restart.
// The app installs the platform services (the store among them) before building it.
#include "app/Sandbox.h"
#include "app/ScenePalette.h"

#include <filesystem>
#include <memory>

#include "app/PlayBoard.h"
#include "app/SandboxIcons.h"
#include "app/SandboxTools.h"
#include "game/DifficultyManager.h"
#include "game/board/BoardScene.h"
#include "game/board/GameplaceController.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/services/Pictures.h"
#include "platform/widgets/Button.h"
#include "save/SaveSystem.h"
#include "services/GameAnalytics.h"
#include "shell/audio/GameSounds.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
namespace fs = std::filesystem;

namespace {

using namespace PanelPalette;

// The stored snapshot and progress of the sandbox puzzle, or fresh ones when none is stored
// for this difficulty.
struct StoredPuzzle {
  GameplaySaveData gameplay{std::nullopt};
  std::shared_ptr<ProgressSaveData> progress;  // never null: made afresh when none fits
};

StoredPuzzle LoadOrStart(const std::string& puzzleId, int difficulty) {
  StoredPuzzle stored;
  stored.progress = SaveSystem::LoadPuzzleProgress(puzzleId);
  stored.gameplay = SaveSystem::LoadPuzzleGameplay(puzzleId);
  if (stored.gameplay.Difficulty != difficulty) {
    // A snapshot that could not be read comes back fresh (difficulty -1); the store has said why.
    if (stored.gameplay.Difficulty > 0)
      Tovrin::Log::Info("sandbox: {} was stored at {} pieces a side; starting afresh at {}", puzzleId,
                        stored.gameplay.Difficulty, difficulty);
    else if (stored.progress)
      Tovrin::Log::Warning("sandbox: {} has progress but no readable board; starting afresh at {}", puzzleId,
                           difficulty);
    stored.progress = std::make_shared<ProgressSaveData>(puzzleId, difficulty);
    stored.gameplay = GameplaySaveData(puzzleId);
    stored.gameplay.Difficulty = difficulty;
  } else if (!stored.progress || stored.progress->Difficulty != difficulty) {
    // The board itself is kept: the first release would otherwise overwrite it with a fresh one.
    Tovrin::Log::Warning("sandbox: {} has a board but no matching progress record; rebuilding it from the board",
                         puzzleId);
    stored.progress = std::make_shared<ProgressSaveData>(puzzleId, difficulty);
    stored.progress->SolvedPieceCount = stored.gameplay.SolvedIndexes.Count();
  }
  return stored;
}

}  // namespace

bool BuildSandbox(EngineCore& engine, const std::string& picturePath, int difficulty) {
  auto pixels = Tovrin::Platform::Pictures::LoadFile(picturePath);
  if (!pixels) {
    Tovrin::Log::Error("sandbox: cannot read the picture {}", picturePath);
    return false;
  }
  return BuildSandbox(engine, Texture::FromPixels(std::move(*pixels)),
                      "sandbox-" + fs::path(picturePath).stem().string(), difficulty);
}

bool IsSandboxDifficulty(int difficulty) {
  if (difficulty >= 2 && difficulty <= 40) return true;
  Tovrin::Log::Error("sandbox: difficulty {} is outside 2 ... 40", difficulty);
  return false;
}

bool BuildSandbox(EngineCore& engine, TexturePtr picture, const std::string& puzzleId, int difficulty) {
  if (!IsSandboxDifficulty(difficulty)) return false;
  StoredPuzzle stored = LoadOrStart(puzzleId, difficulty);

  Node& screen = engine.Root().AddChild("Sandbox");
  screen.StretchToParent();
  screen.AddComponent<Image>().color = kPlayBackground;
  AddGameAudioManager(screen);  // the drops and snaps are heard
  PlayBoard play = BuildPlayBoard(screen, screen, picture, difficulty, nullptr);
  GameplaceController& controller = *play.board.controller;
  Button& pauseButton = *play.pauseButton;

  // Paused: the board dims and a play button resumes.
  Node& pausedLayer = screen.AddChild("Paused");
  pausedLayer.StretchToParent();
  pausedLayer.AddComponent<Image>().color = Color{0, 0, 0, 0.55f};
  Node& resume = pausedLayer.AddChild("ResumeButton");
  resume.SetSizeDelta({260, 260});
  auto& resumeImage = resume.AddComponent<Image>();
  resumeImage.SetTexture(SandboxIcons::Play(128));
  resume.AddComponent<Button>().targetGraphic = &resumeImage;
  auto& resumeButton = *resume.GetComponent<Button>();
  pausedLayer.SetActive(false);

  WeakRef<GameplaceController> board_ref(&controller);
  WeakRef<Node> pausedRef(&pausedLayer);
  controller.openPausePopup = [pausedRef](std::function<void()>, std::function<void()>, double playingTime) {
    Tovrin::Log::Info("sandbox: paused after {} s of play", static_cast<int>(playingTime));
    if (Node* layer = pausedRef.Get()) layer->SetActive(true);
  };
  pauseButton.onClick.AddListener([board_ref] {
    if (auto* c = board_ref.Get(); c && c->IsPlaying()) c->PauseGame();
  });
  resumeButton.onClick.AddListener([board_ref, pausedRef] {
    if (Node* layer = pausedRef.Get()) layer->SetActive(false);
    if (auto* c = board_ref.Get()) c->OnResume();
  });
  // The sandbox stands in for the play screen, and for the victory screen where it has none,
  // so it sends their analytics events.
  controller.onCompleted = [puzzleId, progress = stored.progress] {
    Tovrin::Log::Info("sandbox: {} is complete", puzzleId);
    if (!SceneHasVictoryScreen()) GameAnalytics::LogCompletePuzzle(*progress);
  };

  // Finishing is announced with a toast naming the rewards.
  AnnounceCompletion(controller, DifficultyManager::GetBonusCoinAmount(difficulty),
                     DifficultyManager::GetBonusStarAmount(difficulty));
  Tovrin::Log::Info("sandbox: {} at {} x {} ({} solved, {} groups on the board)", puzzleId, difficulty, difficulty,
                    stored.gameplay.SolvedIndexes.Count(), stored.gameplay.OnBoardPieces.size());
  GameAnalytics::LogStartPuzzle(*stored.progress);
  controller.LoadGameplay(picture, std::move(stored.gameplay), stored.progress,
                          DifficultyManager::GetBonusCoinAmount(difficulty),
                          DifficultyManager::GetBonusStarAmount(difficulty),
                          [] { Tovrin::Log::Info("sandbox: the board is ready"); });
  return true;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
