#pragma once
// The board controller: the one object on the play screen that holds a puzzle while it is
// played. It cuts the picture, restores the snapshot, reads the driving finger every frame,
// drags, joins and snaps pieces, and keeps the saved snapshot in step with the board.
#include <functional>
#include <memory>
#include <vector>

#include "game/PlacedPieceData.h"
#include "game/board/BoardSize.h"
#include "game/board/IAdsOwner.h"
#include "game/board/IEarnHintsOffer.h"
#include "game/board/PlacedPieceTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Tween.h"
#include "save/GameplaySaveData.h"
#include "save/ProgressSaveData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class OverlayPieceList;
class OverlayPiece;
class RoundedImage;
class PinchableScrollRect;
class InQueueList;
class InQueueElement;
class PlacedPiece;
class HintButton;
class OverlayButton;
class PreviewButton;

class GameplaceController : public Tovrin::Engine::Component {
 public:
  using SplitCallback = std::function<void(std::vector<PlacedPieceData>)>;

  // Cuts `texture` into size x size pieces across frames, so the loading screen
  // keeps animating: one frame for the readable copy, at most five pieces per
  // frame (index blocks 0-4, 5-9, ...), one frame before the hand-over. Pieces
  // whose `mark` entry is true are already solved and are not cut. `callback`
  // receives the pieces in increasing index order. Step it with the task runner.
  static Tovrin::Engine::Routine SplitTexture(Tovrin::Engine::TexturePtr texture, int size, std::vector<bool> mark,
                                              SplitCallback callback);

  // ---- board session ----
  using LoadedCallback = std::function<void()>;

  // The stored controller, or the first one in the scene (inactive included); null when none.
  static GameplaceController* Current();

  bool IsPlaying() const { return m_isPlaying; }
  void SetIsPlaying(bool value);
  void GameInteractable(bool interactable);

  void LoadGameplay(Tovrin::Engine::TexturePtr texture, GameplaySaveData gameplayData,
                    std::shared_ptr<ProgressSaveData> progress, int rewardCompletedCoin, int rewardCompletedStar,
                    LoadedCallback callback);
  void ResetProperties(Tovrin::Engine::TexturePtr texture, GameplaySaveData gameplayData,
                       std::shared_ptr<ProgressSaveData> progress, int rewardCompletedCoin, int rewardCompletedStar);
  void SetupGameplay(std::vector<PlacedPieceData> freePieces);
  void CleanObjects();
  void PauseGame();
  void OnQuit();
  void OnResume();
  // Pays and records a finished puzzle and hands over to the victory screen a second later;
  // during play it may offer hints for an ad to a slow player, once per load.
  void CheckCorrection();
  // Places the most recent piece on the board, or else the first tray piece, with its whole
  // group. False when nothing was placed (not playing, a piece is flying into place, nothing
  // left); only then is a hint not charged.
  bool AutoCorrectAPiece();

  Tovrin::Engine::Vec2 PositionToRatioBoard(Tovrin::Engine::Vec2 position) const;
  Tovrin::Engine::Vec2 RatioBoardToPosition(Tovrin::Engine::Vec2 ratioPosition) const;

  // ---- input (called by the per-frame reader; screen points) ----
  void OnMouseDownHandle(Tovrin::Engine::Vec2 mousePos);
  void OnMouseDragHandle(Tovrin::Engine::Vec2 mousePos);
  void OnMouseUpHandle(Tovrin::Engine::Vec2 mousePos);
  template <typename T>
  T* GetComponentRaycast(Tovrin::Engine::Vec2 screenPos);
  Tovrin::Engine::Vec2 GetFirstMousePosition() const { return m_mousePosition; }
  void BlurCorrectOverlays(bool blur);

  // ---- read by the play screen, tests and tools ----
  const GameplaySaveData& GameplayData() const { return m_gameplayData; }
  const std::shared_ptr<ProgressSaveData>& ProgressData() const { return m_progressData; }
  const std::vector<PlacedPiece*>& OnBoardPieces() const { return m_onBoardPieces; }
  const std::vector<OverlayPiece*>& Overlays() const { return m_overlays; }
  bool IsSolved(int index) const;
  int Size() const { return m_size; }
  float CompletionTime() const { return m_completionTime; }
  bool IsFinished() const { return m_isFinished; }
  float SecondsFromStarting() const { return m_secondsFromStarting; }
  bool AskedRewardedInterstitial() const { return m_askedRewardedInterstitial; }
  // Called once when a puzzle is finished, after it has been paid and recorded.
  std::function<void()> onCompleted;
  // Opens the pause popup with the two actions and the playing time; without it pausing just stops play.
  std::function<void(std::function<void()> onQuit, std::function<void()> onResume, double playingTime)> openPausePopup;

  // ---- scene references ----
  OverlayPieceList* overlayPieces = nullptr;
  RoundedImage* rootImage = nullptr;
  Tovrin::Engine::Node* boundaryTrans = nullptr;
  Tovrin::Engine::Node* placedPiecesTrans = nullptr;
  Tovrin::Engine::Node* selectingPieceTrans = nullptr;
  PlacedPieceTemplate placedPieceTemplate;
  float boardSize = kBoardSize;
  Tovrin::Engine::Image* progressBar = nullptr;
  Tovrin::Engine::CanvasGroup* gameplaceFade = nullptr;
  Tovrin::Engine::Node* raycaster = nullptr;  // the node whose subtree the board's raycasts search
  PinchableScrollRect* pinchable = nullptr;
  InQueueList* placedHolderPieces = nullptr;
  HintButton* hintButton = nullptr;
  OverlayButton* overlayButton = nullptr;
  PreviewButton* previewButton = nullptr;
  IEarnHintsOffer* earnHintsButton = nullptr;
  IAdsOwner* adsOwner = nullptr;  // none: no ad can be shown
  // Sets the solved percent on the mid-game hint-offer popup and opens it; empty: no popup.
  std::function<void(int percent)> openHintOffer;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReadInput();
  void AdvanceClocks();
  void SaveSnapshot();
  void DropOnBoard(PlacedPiece& piece, const std::vector<PlacedPiece*>& group);
  bool TryJoin(const std::vector<PlacedPiece*>& group);
  void Snap(PlacedPiece& piece, const std::vector<PlacedPiece*>& group);
  void ReturnToTray(PlacedPiece& piece);
  void AnimateProgress();
  // Takes a group that has just been placed on its own cells off the board and into the
  // snapshot as solved; the pieces stay as objects until their flight ends.
  void MarkGroupSolved(const std::vector<PlacedPiece*>& group);
  // The end of the flight of a solved group: cells flash, pieces go, completion is checked.
  void LandSolvedGroup(const std::vector<Tovrin::Engine::WeakRef<PlacedPiece>>& solved);
  void Complete();
  void OpenVictoryScreen();
  bool IsComplete() const;
  PlacedPiece& CreateBoardPiece(PlacedPieceData data);
  void RemoveOnBoard(PlacedPiece& piece);
  PieceGroupSaveData* FirstGroupContaining(int index);
  PieceGroupSaveData& GroupOrNew(int index);
  void RemoveGroupByMaster(int masterIndex);
  int NearestCell(Tovrin::Engine::Vec2 worldPos) const;
  Tovrin::Engine::Vec2 CellCentre(int index) const;
  float CellSideOnScreen(const PlacedPiece& piece) const;

  static Tovrin::Engine::WeakRef<GameplaceController> m_instance;

  std::vector<Tovrin::Engine::Node*> m_raycastResults;
  int m_currentFingerId = -1;
  Tovrin::Engine::Vec2 m_mousePosition{0, 0};
  Tovrin::Engine::Vec2 m_offset{0, 0};
  PlacedPiece* m_currentPiece = nullptr;
  InQueueElement* m_currentHolder = nullptr;
  std::vector<OverlayPiece*> m_overlays;
  Tovrin::Engine::Vec2 m_mouseDownPosition{0, 0};
  bool m_pushableFromQueue = false;
  std::vector<bool> m_isSolved;
  std::vector<PlacedPiece*> m_onBoardPieces;
  bool m_isBlurCorrectPieces = false;
  bool m_isPlaying = false;
  int m_size = 0;
  Tovrin::Engine::TexturePtr m_texture;
  GameplaySaveData m_gameplayData{std::nullopt};
  std::shared_ptr<ProgressSaveData> m_progressData;
  int m_rewardCompletedCoin = 0;
  int m_rewardCompletedStar = 0;
  float m_completionTime = 0;
  float m_secondsFromStarting = 0;
  bool m_askedRewardedInterstitial = false;
  bool m_wasMouseDown = false;
  bool m_isFinished = false;
  Tovrin::Engine::TweenPtr m_progressTween;
  Tovrin::Engine::RoutineHandle m_cutting;
  uint64_t m_loadGeneration = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle

#include "platform/engine/EngineCore.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// The first element of kind T under a screen point, front-most first. Nothing is found
// while the board's fader does not block raycasts.
template <typename T>
T* GameplaceController::GetComponentRaycast(Tovrin::Engine::Vec2 screenPos) {
  m_raycastResults.clear();
  auto* engine = Tovrin::Engine::EngineCore::CurrentOrNull();
  if (!engine) return nullptr;
  Tovrin::Engine::Node& root = raycaster ? *raycaster : engine->Root();
  if (!Tovrin::Engine::CanvasGroup::AllowsRaycasts(root)) return nullptr;
  m_raycastResults = engine->Events().RaycastAll(root, screenPos);
  for (Tovrin::Engine::Node* hit : m_raycastResults)
    if (T* found = hit->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
