/*
 * Shows one board as a recycled list plus a fixed row for the local player. LoadLeaderboard clears
 * the old rows, opens the loading overlay and asks the Leaderboard for records; OnLoaded closes
 * the overlay, turns the records into ranked elements and tells the scroll list to refill. The
 * list gets its rows and their contents back through GetObject and ProvideData, so m_data must be
 * filled before the refill. Failures end in a toast and the closing of the screen.
 */
#include "leaderboard/LeaderboardListBase.h"

#include "leaderboard/LeaderboardTexts.h"
#include "leaderboard/LeaderboardView.h"
#include "leaderboard/PlayerName.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"
#include "shell/navigation/ViewManager.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

constexpr float kFailureToastSeconds = 4;
constexpr std::int32_t kPlayerAvatar = 2;
constexpr std::int32_t kRankWhenEmpty = -100;

// The manager's popup is preferred; the fallback may be null, so callers test the result.
LoadingPopup* Overlay() {
  if (PopupManager* popups = PopupManager::Instance(); popups && popups->LoadingPopup()) return popups->LoadingPopup();
  return LoadingPopup::Instance();
}

std::string LocalPlayerName() { return PlayerName::Clean(SaveSystem::App().Username.value_or("")); }

}  // namespace

void LeaderboardListBase::Awake() {
  if (scrollList) {
    scrollList->rowSource = this;
    scrollList->dataSource = this;
  }
}

Leaderboard& LeaderboardListBase::CurrentLeaderboard() {
  // LoadLeaderboard turns an empty name away before coming here, as the name is fixed once the
  // board is made.
  if (!m_leaderboard)
    m_leaderboard = std::make_unique<Leaderboard>(Tovrin::Platform::Services::Database().RootReference(), LeaderboardName());
  return *m_leaderboard;
}

void LeaderboardListBase::LoadLeaderboard() {
  if (LeaderboardName().empty()) {
    // A frame later, like any answer: this runs while the screen is still being opened, and
    // closing it from inside its opening would be undone by the opening.
    Tweens::DelayedCall(0, [this] { ReportFailure(); }, true)->SetLifeToken(LifeToken());
    return;
  }
  const std::string name = LocalPlayerName();
  UserIndex player{Tovrin::Platform::Services::Device().UniqueIdentifier(), User::Make(Score(), name, kPlayerAvatar)};
  m_data.clear();
  if (scrollList) scrollList->ClearCells();
  // Rank 0 shows as 00 until the answer brings the real place.
  ShowPlayerRow(0, name);
  if (LoadingPopup* overlay = Overlay()) overlay->Open();
  WeakRef<Node> alive(&node());
  CurrentLeaderboard().LoadLeaderboard(
      std::move(player),
      [this, alive](const UserIndex& playerUser, const std::optional<std::vector<UserIndex>>& list) {
        if (alive) OnLoaded(playerUser, list);
      },
      k_LimitLeaderboard, Score() >= kPostFromScore);
}

void LeaderboardListBase::OnLoaded(const UserIndex& playerUser, const std::optional<std::vector<UserIndex>>& list) {
  if (LoadingPopup* overlay = Overlay()) overlay->Close();
  if (!list) {
    ReportFailure();
    return;
  }
  m_data.clear();
  // Stays only if no entry has the player's key, and shows as 100+.
  std::int32_t rank = kRankWhenEmpty;
  const auto count = static_cast<std::int32_t>(list->size());
  for (std::int32_t i = 0; i < count; ++i) {
    const UserIndex& entry = (*list)[static_cast<size_t>(i)];
    // The last place is negated, which UserInfo shows with a plus: three entries get 1, 2 and -3,
    // so 01, 02 and 03+.
    const std::int32_t rate = i + 1 == count ? -(i + 1) : i + 1;
    m_data.push_back(Element{rate, entry.value.Username(), entry.value.score, entry.value.Type()});
    if (entry.key == playerUser.key) rank = rate;
  }
  ShowPlayerRow(rank, playerUser.value.Username());
  if (scrollList) {
    scrollList->SetTotalCount(count);
    scrollList->RefillCells(0);
    scrollList->vertical = count > 0;
  }
}

void LeaderboardListBase::ShowPlayerRow(std::int32_t rank, const std::string& name) {
  if (playerInfo) playerInfo->Set(Element{rank, name, Score(), kPlayerAvatar}, kPlayerRowColor);
}

void LeaderboardListBase::ReportFailure() {
  Toast::Show(LeaderboardTexts::LoadLeaderboardFailed(), kFailureToastSeconds, true);
  LeaderboardView* view = node().GetComponentInParent<LeaderboardView>();
  if (!view)
    if (ViewManager* views = ViewManager::Instance()) view = views->LeaderboardView;
  if (view) view->CloseLeaderboard();
}

Color LeaderboardListBase::RowColor(int index) const {
  switch (index) {
    case 0: return firstColor;
    case 1: return secondColor;
    case 2: return thirdColor;
    // Indexes start at 0, so an odd index is an even place: index 3 is fourth place and takes
    // evenColor.
    default: return index % 2 == 1 ? evenColor : oddColor;
  }
}

Node& LeaderboardListBase::GetObject(int) {
  // Pooled rows are held weakly; ones destroyed meanwhile are discarded until a live one turns up,
  // else a new row is made.
  while (!m_pool.empty()) {
    Node* row = m_pool.back().Get();
    m_pool.pop_back();
    if (!row) continue;
    row->SetActive(true);
    return *row;
  }
  Node& parent = scrollList && scrollList->content ? *scrollList->content : node();
  return rowTemplate(parent).node();
}

void LeaderboardListBase::ReturnObject(Node& cell) {
  cell.SetActive(false);
  // The row rests under this node, away from the list's content, until GetObject wakes it.
  cell.SetParent(node(), false);
  m_pool.emplace_back(&cell);
}

void LeaderboardListBase::ProvideData(Node& cell, int index) {
  if (index < 0 || index >= static_cast<int>(m_data.size())) return;
  if (auto* info = cell.GetComponent<UserInfo>()) info->Set(m_data[static_cast<size_t>(index)], RowColor(index));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
