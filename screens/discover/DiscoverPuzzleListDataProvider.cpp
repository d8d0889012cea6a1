/*
 * Feeds the discover list and decides when the continue panel is offered. Enabling lets the base
 * class fill or redraw the list, then looks up the last played puzzle and offers it if its saved
 * game is unfinished. From then on scrolling shows or hides the panel, with lastPlayedShowed
 * recording which of the two was asked for last.
 */
#include "screens/discover/DiscoverPuzzleListDataProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/PuzzleManager.h"
#include "save/SaveSystem.h"
#include "screens/discover/LastPlayedPuzzlePanel.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

std::optional<PuzzleList> DiscoverPuzzleListDataProvider::GetPuzzles() {
  if (!m_current) m_current = PuzzleManager::GetAllPuzzles();
  // Returned as a copy, so the base class can move from it without emptying the cached list.
  return m_current;
}

void DiscoverPuzzleListDataProvider::OnEnable() {
  PuzzleListBase::OnEnable();

  PuzzleDataPtr found;
  const auto& lastId = SaveSystem::App().LastPlayedPuzzleId;
  if (lastId) {
    for (const auto& puzzle : PuzzleManager::GetAllPuzzles())
      if (puzzle->PuzzleId() == *lastId) {
        found = puzzle;
        break;
      }
  }
  // The old offer is withdrawn before the checks, so an early return leaves OnScroll with nothing
  // to show.
  if (lastPlayedPuzzlePanel) lastPlayedPuzzlePanel->node().SetActive(false);
  m_lastPlayedPuzzleData.reset();
  lastPlayedShowed = false;
  if (!found) return;
  auto progress = SaveSystem::LoadPuzzleProgress(found->PuzzleId());
  if (!progress || progress->IsCompleted() || !lastPlayedPuzzlePanel) return;
  // Remembered only when offered: scrolling would otherwise bring back a panel that was never
  // filled for it, still showing an earlier puzzle's or a deleted game's percentage.
  m_lastPlayedPuzzleData = found;
  lastPlayedPuzzlePanel->node().SetActive(true);
  // Set comes before ShowAnim because it clears an earlier dismissal, which would make ShowAnim
  // return at once.
  lastPlayedPuzzlePanel->Set(found, progress);
  lastPlayedPuzzlePanel->ShowAnim();
  lastPlayedShowed = true;
}

void DiscoverPuzzleListDataProvider::Start() {
  if (!recyclingList) return;
  // Remembers which list got the listener, so OnDestroy removes it from that one and skips a list
  // already gone.
  hooked_ = recyclingList;
  scrollListener_ = recyclingList->onValueChanged.AddListener([this](Vec2) { OnScroll(); });
}

void DiscoverPuzzleListDataProvider::OnDestroy() {
  if (RecyclingList* list = hooked_.Get()) list->onValueChanged.RemoveListener(scrollListener_);
}

void DiscoverPuzzleListDataProvider::OnScroll() {
  if (!node().ActiveInHierarchy() || !m_lastPlayedPuzzleData || !recyclingList || !lastPlayedPuzzlePanel) return;
  const float v = recyclingList->velocity().y;
  // Filters out a list at rest: v = 0 is below the tolerance of about 1.1e-44 and returns, while v
  // = -0.01 gives 1e-8 and goes on.
  const float tolerance = std::max(1e-6f * std::abs(v), 8 * std::numeric_limits<float>::denorm_min());
  if (std::abs(v) < tolerance) return;
  // The player is back at the end, or heading back up: offer it again.
  if (recyclingList->verticalNormalizedPosition() <= 0 || v < 0) {
    if (!lastPlayedShowed) {
      lastPlayedPuzzlePanel->ShowAnim();
      lastPlayedShowed = true;
    }
  } else if (lastPlayedShowed) {
    lastPlayedPuzzlePanel->HideAnim();
    lastPlayedShowed = false;
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
