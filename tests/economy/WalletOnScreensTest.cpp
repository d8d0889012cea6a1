// The coin counters of the real main scene (the main screen's top bar and the victory screen)
// follow every change of the wallet: counting while in sight, taking the total at once while
// out of sight, and showing the saved total after a restart.
#include "economy/CoinText.h"
#include "economy/FreeCoinPack.h"
#include "economy/Wallet.h"
#include "game/victory/VictoryView.h"
#include "platform/widgets/text/Text.h"
#include "screens/main/BottomNavigationBar.h"
#include "tests/play/GameSceneFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using Tovrin::Engine::Node;

class WalletOnScreens : public GameSceneFixture {
 protected:
  Node& MainCounter() { return *m_engine->Root().Find("Game/Screens/Main/TopBand/TopBar/CoinCounter"); }
  Node& VictoryCounter() { return *Views().VictoryView->coinObj; }
  static std::string Shown(Node& counter) { return counter.Find("Total")->GetComponent<Tovrin::Engine::Text>()->text(); }
};

TEST_F(WalletOnScreens, MainAndVictoryCountersFollowEachChangeAndTheSavedTotal) {
  BuildGame();
  ASSERT_TRUE(MainCounter().ActiveInHierarchy());
  ASSERT_NE(MainCounter().Parent()->Find("FreeCoinPack")->GetComponent<FreeCoinPack>(), nullptr);
  EXPECT_EQ(Shown(MainCounter()), "150") << "a new player's wallet";

  Wallet::GrantCoins(70, nullptr);  // 220
  StepSeconds(0.5f);
  const int halfway = std::stoi(Shown(MainCounter()));
  EXPECT_GT(halfway, 150);
  EXPECT_LT(halfway, 220) << "the counter in sight counts";
  StepSeconds(0.6f);
  EXPECT_EQ(Shown(MainCounter()), "220");

  // Out of sight (the play or victory screen over it), a change is taken at once.
  Views().MainView->node().SetActive(false);
  ASSERT_TRUE(Wallet::BuyHints(3, 45));  // 175
  EXPECT_EQ(Shown(MainCounter()), "175");
  Views().VictoryView->node().SetActive(true);  // first shown after the change
  Step();
  EXPECT_EQ(Shown(VictoryCounter()), "175");
  Views().VictoryView->node().SetActive(false);
  Wallet::GrantCoins(5, nullptr);  // 180, both out of sight
  EXPECT_EQ(Shown(VictoryCounter()), "180");
  Views().MainView->node().SetActive(true);
  Step();
  EXPECT_EQ(Shown(MainCounter()), "180");

  m_engine->Root().DestroyChildren();
  Step();
  OpenStore();  // as the next start reads the store
  BuildGame();
  EXPECT_EQ(Shown(MainCounter()), "180");
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
