/*
 * Checks that a wallet's star total agrees in three places: the component's field, the stored
 * setting and the counter text. Scene builds a started wallet in a fresh world, and the data
 * folder outlives those worlds, so a total stored through one scene is what the next begins from.
 * A test that needs an unusual stored total writes it in a bare world before calling Scene.
 */
#include "rewards/wallet/star_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

class StarManagerTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_wallet"};
  std::unique_ptr<platform::World> world;

  /// A scene with a wallet and its counter text, started.
  StarManager& Scene() {
    world = std::make_unique<platform::World>();
    platform::Node& node = world->CreateNode("Wallet");
    node.SetActive(false);
    auto& text = world->CreateNode("Counter", &node).AddComponent<platform::Text>();
    auto& wallet = node.AddComponent<StarManager>();
    wallet.textStar = &text;
    node.SetActive(true);
    world->Step();
    return wallet;
  }
  std::string Shown(StarManager& wallet) { return wallet.textStar->text; }
  int Stored() { return world->Get<SettingsStore>().GetInt(keys::kTotalStarCollected); }
};

TEST_F(StarManagerTest, ANewPlayerStartsWithOneHundred) {
  StarManager& wallet = Scene();
  EXPECT_EQ(wallet.totalStar, 100);
  EXPECT_EQ(Stored(), 100);
  EXPECT_EQ(Shown(wallet), "100");
  EXPECT_EQ(StarManager::instance.Get(), &wallet);
}

TEST_F(StarManagerTest, ChangesAreStoredAndShownAtOnce) {
  struct Case {
    int total;
    bool increase;
    int num;
    int after;
  };
  // Totals stay between 0 and 2147483647: 5 minus 8 gives 0, and 2147483646 plus 3 stops at the
  // largest int. The smallest int, written as -2147483647 - 1, cannot be negated within an int;
  // adding it to 5 gives 0, and subtracting it leaves 5.
  for (Case c : {Case{100, true, 3, 103}, Case{5, false, 8, 0}, Case{5, false, 5, 0}, Case{7, true, 0, 7},
                 Case{3, false, 2147483647, 0}, Case{2147483646, true, 3, 2147483647},
                 Case{5, true, -2147483647 - 1, 0}, Case{5, false, -2147483647 - 1, 5}}) {
    SCOPED_TRACE(std::to_string(c.total) + (c.increase ? " + " : " - ") + std::to_string(c.num));
    StarManager& wallet = Scene();
    // Setting the field directly frees each case from the total the previous one left in the
    // store.
    wallet.totalStar = c.total;
    if (c.increase)
      wallet.IncreaseStar(c.num);
    else
      wallet.DecreaseStar(c.num);
    EXPECT_EQ(wallet.totalStar, c.after);
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(Shown(wallet), std::to_string(c.after));
  }
}

TEST_F(StarManagerTest, TheNextScenesWalletShowsTheStarsEarnedAndAnExplicitTotalCountsFromThen) {
  Scene().IncreaseStar(2);
  StarManager& next = Scene();
  EXPECT_EQ(Shown(next), "102");
  next.SaveStar(40);  // stored, but the wallet in memory keeps its total
  EXPECT_EQ(next.totalStar, 102);
  EXPECT_EQ(Shown(next), "102");
  EXPECT_EQ(Stored(), 40);
  EXPECT_EQ(Scene().totalStar, 40);
}

TEST_F(StarManagerTest, AStoredTotalBelowZeroStartsAtZero) {
  world = std::make_unique<platform::World>();
  world->Get<SettingsStore>().SetInt(keys::kTotalStarCollected, -2147483647 - 1);
  EXPECT_EQ(Scene().totalStar, 0);
}

// Leaves textStar unset. The step starts the wallet at 100, so one more star stores 101.
TEST_F(StarManagerTest, AWalletWithoutACounterStillKeepsTheTotal) {
  world = std::make_unique<platform::World>();
  auto& wallet = world->CreateNode("Wallet").AddComponent<StarManager>();
  world->Step();
  wallet.IncreaseStar(1);
  EXPECT_EQ(Stored(), 101);
}

}  // namespace
}  // namespace jejak
