#pragma once
// The discover list: every puzzle, fetched once, keeping its scroll position between visits;
// with the panel that offers to continue the puzzle last played.
#include "screens/lists/PuzzleListBase.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class LastPlayedPuzzlePanel;

class DiscoverPuzzleListDataProvider : public PuzzleListBase {
 public:
  LastPlayedPuzzlePanel* lastPlayedPuzzlePanel = nullptr;

  std::optional<PuzzleList> GetPuzzles() override;
  bool ResetScrollOnEnable() const override { return false; }
  const PuzzleDataPtr& LastPlayedPuzzle() const { return m_lastPlayedPuzzleData; }
  bool LastPlayedShowed() const { return lastPlayedShowed; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnScroll();
  std::optional<PuzzleList> m_current;
  PuzzleDataPtr m_lastPlayedPuzzleData;
  bool lastPlayedShowed = false;
  int scrollListener_ = 0;
  Tovrin::Engine::WeakRef<Tovrin::Engine::RecyclingList> hooked_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
