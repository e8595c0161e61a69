// The shop on the real home scene: one tab per item type, a card per catalogue item, what each card
// says and does by its rule, the owl beside the grid trying items on, the wallet and the store kept in
// step, and a store that holds nonsense.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "home_scene_fixture.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/skins/played_games.h"
#include "rewards/skins/player_skin_controller.h"
#include "rewards/skins/skin_shop_controller.h"
#include "rewards/skins/unlock_skin_button.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/wallet_keys.h"

namespace jejak::homescene {
namespace {

constexpr const char* kBox = "Canvas/Panel Shop/Box/";
const char* const kTabs[] = {"Owl", "Hat", "Hand"};

class ShopTest : public HomeSceneTest {
 protected:
  /// Home on a fresh store that holds `keys` (the makers' message is not up), the shop open.
  void OpenShop(const std::vector<std::pair<std::string, int>>& stored = {}) {
    Open("home");
    Settings().DeleteAll();
    Settings().SetInt(keys::kAlreadyShowMessage, 1);
    for (auto& [key, value] : stored) Settings().SetInt(key, value);
    Open("home");  // a new visit reads what is stored now
    Run(1);
    Tap("Canvas/Button Shop");
    Run(0.6f);
    ASSERT_TRUE(At("Canvas/Panel Shop").Child(0)->ActiveSelf());
  }
  void Tab(int type) {
    Tap(std::string(kBox) + "Tabs/Tab " + kTabs[type]);
    Run(0.1f);
  }
  UnlockSkinButton& Card(int type, int id) {
    auto& shop = *At(std::string(kBox) + "Grid " + kTabs[type]).GetComponent<SkinShopController>();
    return *shop.Cards().at(size_t(id));
  }
  /// The button the card shows now (its unlock rule's, or the status).
  Node& Shown(UnlockSkinButton& card) {
    for (auto* b : {card.btnFree.Get(), card.btnStar.Get(), card.btnLevel.Get(), card.btnWatchAds.Get(),
                    card.btnUnlockStatus.Get()})
      if (b->ActiveSelf()) return *b;
    throw std::runtime_error("no button shown");
  }
  /// What the owl beside the grid wears of `type` (its template's root name), after the short wait.
  std::string Worn(int type) {
    Run(0.1f);
    auto* owl = At(std::string(kBox) + "Owl Stand").GetComponent<PlayerSkinController>();
    Node* n = type == 0 ? owl->goOwl.Get() : type == 1 ? owl->goHat.Get() : owl->goHandItem.Get();
    return n ? n->Name() : "";
  }
  int Stars() { return Settings().GetInt(keys::kTotalStarCollected); }
  bool Owned(int type, int id) { return Settings().HasKey(keys::SkinIdKey(kTabs[type], id)); }
  int Current(int type) { return Settings().GetInt(keys::CurrentSkinIdKey(kTabs[type])); }
};

TEST_F(ShopTest, AFreshStoreWearsItemZeroAndEveryOtherFreeItemIsOneTapFromOwned) {
  OpenShop();
  Screenshot("shop");  // the README's picture of it (docs/shop.png)
  const char* const freeItem[] = {"Owl Putih", "Hat Topi", "Hand Bunga Raya"};
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(kTabs[type]);
    Tab(type);
    UnlockSkinButton& first = Card(type, 0);
    UnlockSkinButton& free = Card(type, 1);
    EXPECT_EQ(first.label, "Used");
    EXPECT_TRUE(first.goTick->ActiveInHierarchy());
    EXPECT_EQ(free.label, "Free");
    ASSERT_EQ(&Shown(free), free.btnFree.Get());
    EXPECT_TRUE(Owned(type, 0));
    EXPECT_FALSE(Owned(type, 1));
    Tap(*free.btnFree);
    world->Step();
    EXPECT_TRUE(Owned(type, 1));
    EXPECT_EQ(Current(type), 1);
    EXPECT_EQ(free.label, "Used");
    EXPECT_EQ(first.label, "Pick Me");
    EXPECT_FALSE(first.goTick->ActiveInHierarchy());
    EXPECT_NE(first.btnUnlockStatus->Parent()->GetComponent<platform::Image>()->color,
              free.btnUnlockStatus->Parent()->GetComponent<platform::Image>()->color);
    EXPECT_EQ(Worn(type), freeItem[type]);
    EXPECT_EQ(Stars(), 100);
  }
}

TEST_F(ShopTest, AStarItemIsBoughtOnlyWithTheStarsForIt) {
  struct Case {
    int stars;
    bool bought;
    int after;
  };
  for (Case c : {Case{49, false, 49}, Case{50, true, 0}, Case{120, true, 70}}) {
    SCOPED_TRACE(c.stars);
    platform::log::Clear();
    OpenShop({{std::string(keys::kTotalStarCollected), c.stars}});
    Tab(2);
    UnlockSkinButton& lolly = Card(2, 3);  // Gula-gula, 50 stars
    ASSERT_EQ(lolly.label, "50");
    Tap(*lolly.btnStar);
    EXPECT_EQ(Stars(), c.after);
    EXPECT_EQ(StarManager::instance->totalStar, c.after);
    EXPECT_EQ(Owned(2, 3), c.bought);
    EXPECT_EQ(platform::log::Contains("Not Enough Star"), !c.bought);
    EXPECT_EQ(platform::tweens::IsPlaying(At(std::string(kBox) + "Wallet"), "pulse"), !c.bought);
    world->Step();
    EXPECT_EQ(lolly.label, c.bought ? "Used" : "50");
    EXPECT_EQ(Card(2, 0).label, c.bought ? "Pick Me" : "Used");
    EXPECT_EQ(Worn(2), c.bought ? "Hand Gula-gula" : "Hand Tiada");
    EXPECT_EQ(At(std::string(kBox) + "Wallet/Total").GetComponent<platform::Text>()->text,
              std::to_string(c.after));
    EXPECT_EQ(At(std::string(kBox) + "Owl Stand/Sparkle").ActiveSelf(), c.bought);
  }
  // Bought for good: the next visit finds it owned and worn, home's owl too.
  Open("home");
  Run(1);
  EXPECT_EQ(Find("Canvas/Owl/Holder")->Child(0)->Find("body/hand_left/item")->Child(0)->Name(),
            "Hand Gula-gula");
}

TEST_F(ShopTest, ATryOnStoresNothingAndHomesOwlWearsTheStoredOutfitWhenTheShopCloses) {
  OpenShop();
  UnlockSkinButton& gold = Card(0, 6);  // Emas, 500 stars
  Tap(gold.GetNode());
  EXPECT_EQ(Worn(0), "Owl Emas");
  EXPECT_EQ(&Shown(gold), gold.btnStar.Get());
  EXPECT_FALSE(Settings().HasKey(keys::CurrentSkinIdKey("Owl")));
  EXPECT_FALSE(Owned(0, 6));
  EXPECT_EQ(Card(0, 0).label, "Used");
  Tap(std::string(kBox) + "Close Button");
  Run(0.5f);
  EXPECT_EQ(Find("Canvas/Owl/Holder")->Child(0)->Name(), "Owl Perang");
  Tap("Canvas/Button Shop");
  EXPECT_EQ(Worn(0), "Owl Perang");
}

TEST_F(ShopTest, LevelAndGamesItemsOpenByWhatTheChildHasDone) {
  // Hijau opens at 10 completed levels; Ungu after 5 finished games, two of them played before.
  OpenShop({{std::string(keys::kHighestLevel), 9}, {keys::RemainingPriceKey("Owl", 5), 2}});
  UnlockSkinButton& green = Card(0, 4);
  UnlockSkinButton& purple = Card(0, 5);
  EXPECT_EQ(green.label, "Level 10");
  EXPECT_EQ(purple.label, "2") << "the count goes on from the stored one";
  Tap(*green.btnLevel);
  EXPECT_TRUE(platform::tweens::IsPlaying(green.GetNode(), "shake"));
  Tap(*purple.btnWatchAds);
  EXPECT_FALSE(Owned(0, 4));
  EXPECT_FALSE(Owned(0, 5));
  purple.SuccessWatchAd();
  EXPECT_EQ(Settings().GetInt(keys::RemainingPriceKey("Owl", 5)), 1);
  purple.SuccessWatchAd();
  EXPECT_TRUE(Owned(0, 5));
  EXPECT_EQ(Worn(0), "Owl Ungu");
  Settings().SetInt(keys::kHighestLevel, 10);
  Tap(*green.btnLevel);
  EXPECT_TRUE(Owned(0, 4));
  EXPECT_EQ(Current(0), 4);
  EXPECT_EQ(Stars(), 100);
}

TEST_F(ShopTest, NonsenseInTheStoreDressesTheOwlInItemZeroAndBuysNothing) {
  platform::log::Clear();
  OpenShop({{keys::CurrentSkinIdKey("Owl"), 99},
            {keys::CurrentSkinIdKey("Hat"), -4},
            {std::string(keys::kTotalStarCollected), -50}});
  EXPECT_TRUE(platform::log::Contains("the stored item 99 is not in the catalogue"));
  EXPECT_EQ(Find("Canvas/Owl/Holder")->Child(0)->Name(), "Owl Perang");
  EXPECT_EQ(Worn(1), "Hat Tiada");
  EXPECT_EQ(At(std::string(kBox) + "Wallet/Total").GetComponent<platform::Text>()->text, "0");
  UnlockSkinButton& blue = Card(0, 2);  // Biru, 40 stars
  Tap(*blue.btnStar);
  EXPECT_TRUE(platform::log::Contains("Not Enough Star"));
  EXPECT_FALSE(Owned(0, 2));
  EXPECT_EQ(Card(0, 0).label, "Used");
}

// The shop hides most of home under its panel: the frame must come out the same whether what it
// hides is left out or drawn, in every tab, while the panel slides in (its picture between whole
// pixels) and when only what changed is drawn again.
TEST_F(ShopTest, WhatThePanelHidesIsLeftOutWithoutChangingAPixel) {
  OpenShop();
  std::string error;
  auto renderer = platform::OffscreenRenderer::Create(1920, 1080, error);
  ASSERT_TRUE(renderer) << error;
  auto& graphics = world->Get<platform::Graphics>();
  graphics.SetRenderer(renderer.get());
  auto frame = [&](bool leaveOut, bool changesOnly) {
    graphics.SetLeaveOutHidden(leaveOut);
    if (changesOnly)
      graphics.DrawChanges();
    else
      graphics.DrawFrame();
    SDL_Surface* s = renderer->ReadPixels({0, 0, 1920, 1080});
    std::vector<uint32_t> pixels;
    if (!s) return pixels;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      pixels.insert(pixels.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return pixels;
  };
  auto same = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<uint32_t> whole = frame(false, false), leftOut = frame(true, false);
    ASSERT_EQ(whole.size(), size_t(1920 * 1080));
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != leftOut[i];
    EXPECT_EQ(differ, 0u);
  };
  for (int type : {1, 2, 0}) {
    Tab(type);
    same(kTabs[type]);
  }
  // Only the changes drawn again, after a try-on, on the frame drawn with hidden parts left out.
  graphics.SetRedrawChangesOnly(true);
  frame(true, false);
  Tap(*Card(0, 3).btnStar);
  Run(0.2f);
  const std::vector<uint32_t> changes = frame(true, true), whole = frame(false, false);
  EXPECT_TRUE(changes == whole);
  graphics.SetRedrawChangesOnly(false);
  Tap(std::string(kBox) + "Close Button");
  Run(1);
  Tap("Canvas/Button Shop");
  for (int step = 0; step < 4; ++step) {
    world->Step();
    world->Step();
    same("sliding in");
  }
  graphics.SetRenderer(nullptr);
}

}  // namespace
}  // namespace jejak::homescene
