#pragma once
// One board's list on the leaderboard screen: a recycling list of up to 100 players ranked by
// stars, and the fixed row of the local player with their own rank. Opening fetches the board
// and, once the player has at least 10 stars for it, writes the player's record.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "leaderboard/Leaderboard.h"
#include "leaderboard/UserInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/widgets/RecyclingList.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class LeaderboardListBase : public Tovrin::Engine::Component,
                            public Tovrin::Engine::IRecyclingRowSource,
                            public Tovrin::Engine::IRecyclingDataSource {
 public:
  using Element = LeaderboardElement;
  static constexpr int k_LimitLeaderboard = 100;
  static constexpr std::int64_t kPostFromScore = 10;
  static constexpr Tovrin::Engine::Color kPlayerRowColor{0.306f, 0.537f, 0.87f, 1};

  // The board's name (empty: none yet) and the player's score on it.
  virtual std::string LeaderboardName() const = 0;
  virtual std::int64_t Score() const = 0;

  // --- set with the scene ---
  Tovrin::Engine::RecyclingList* scrollList = nullptr;
  // Makes a row (the template) under the given parent.
  std::function<UserInfo&(Tovrin::Engine::Node& parent)> rowTemplate;
  Tovrin::Engine::Color firstColor, secondColor, thirdColor, oddColor, evenColor;
  UserInfo* playerInfo = nullptr;

  void LoadLeaderboard();
  // Made on first use with the database root and the board's name at that moment; kept.
  Leaderboard& CurrentLeaderboard();

  const std::vector<Element>& Rows() const { return m_data; }
  Tovrin::Engine::Color RowColor(int index) const;

  Tovrin::Engine::Node& GetObject(int index) override;
  void ReturnObject(Tovrin::Engine::Node& cell) override;
  void ProvideData(Tovrin::Engine::Node& cell, int index) override;

 protected:
  void Awake() override;

 private:
  void OnLoaded(const UserIndex& playerUser, const std::optional<std::vector<UserIndex>>& list);
  void ShowPlayerRow(std::int32_t rank, const std::string& name);
  void ReportFailure();

  std::vector<Tovrin::Engine::WeakRef<Tovrin::Engine::Node>> m_pool;
  std::vector<Element> m_data;
  std::unique_ptr<Leaderboard> m_leaderboard;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
