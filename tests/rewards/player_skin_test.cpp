// The owl's catalogues and its dresser on a small scene built here: what the store says is owned and
// worn, the body replaced with the hat and the hand item kept, and the content a catalogue refuses.
#include "rewards/skins/player_skin.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/assets/json.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "rewards/skins/played_games.h"
#include "rewards/skins/player_skin_controller.h"
#include "shell/settings/completed_levels.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;

// Builds an owl template with the paths the dresser and the tests look up: body/hat and
// body/hand_left/item, both empty holders. Passing withHat = false leaves out the hat holder,
// which makes a template the catalogue refuses.
std::shared_ptr<platform::Template> Owl(const std::string& name, bool withHat = true) {
  platform::Json body = {{"name", "body"}, {"children", platform::Json::array()}};
  if (withHat) body["children"].push_back({{"name", "hat"}, {"position", {0, 0.4}}});
  body["children"].push_back(
      {{"name", "hand_left"}, {"position", {0.3, -0.1}}, {"children", {{{"name", "item"}}}}});
  std::string error;
  auto t = platform::Template::FromJson({{"nodes", {{{"name", name}, {"children", {body}}}}}},
                                        "templates/owl/" + name + ".json", error);
  EXPECT_TRUE(t) << error;
  return t;
}

// Packs a flat placement into one vector: x and y are the position, while z carries the rotation
// and not a depth.
std::shared_ptr<platform::Template> Item(const std::string& name, platform::Vec3 at) {
  std::string error;
  auto t = platform::Template::FromJson(
      {{"nodes", {{{"name", name}, {"position", {at.x, at.y}}, {"rotation", at.z}}}}}, name + ".json", error);
  EXPECT_TRUE(t) << error;
  return t;
}

class PlayerSkinTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_skins"};
  std::unique_ptr<platform::World> world;
  PlayerSkin* owls = nullptr;
  PlayerSkin* hats = nullptr;
  PlayerSkin* hands = nullptr;
  PlayerSkinController* dresser = nullptr;

  void SetUp() override { platform::log::Clear(); }

  SettingsStore& Settings() { return world->Get<SettingsStore>(); }

  // Gives each item a name and placement that depend on its index, so tests can tell them apart:
  // hat 2 is called "Hat 2" and sits at (0.2, 0.1) turned by 10. Owls instead get whole bodies
  // named owl0, owl1 and so on.
  PlayerSkin& Catalogue(Node& parent, ItemType type, int items) {
    Node& node = world->CreateNode(SkinTag(type), &parent);
    node.SetTag(SkinTag(type));
    auto& c = node.AddComponent<PlayerSkin>();
    c.itemType = type;
    for (int i = 0; i < items; ++i) {
      Skin s;
      s.name = std::string(TypeName(type)) + " " + std::to_string(i);
      s.goSkin = type == ItemType::Owl ? Owl("owl" + std::to_string(i))
                                       : Item(s.name, {0.1f * i, 0.05f * i, 5.0f * i});
      c.skin.push_back(s);
    }
    return c;
  }

  /// A scene with the three catalogues (5 items each) and the dresser, loaded and started.
  void Scene() {
    // Destroys the previous world, so node and component pointers kept from an earlier Scene call
    // are dead; the fixture's own are set again below.
    world = std::make_unique<platform::World>();
    Node& root = world->CreateNode("Scene");
    // Kept inactive until the references below are wired, so that the dresser first runs with its
    // parents and catalogues in place.
    root.SetActive(false);
    owls = &Catalogue(root, ItemType::Owl, 5);
    hats = &Catalogue(root, ItemType::Hat, 5);
    hands = &Catalogue(root, ItemType::Hand, 5);
    Node& holder = world->CreateNode("Holder", &root);
    Node& parked = world->CreateNode("Parked", &root);
    dresser = &world->CreateNode("Owl", &root).AddComponent<PlayerSkinController>();
    dresser->parentOwl = &holder;
    // Hats and hand items share one parking node, so an empty parentHat later means that neither
    // kind was left behind.
    dresser->parentHat = dresser->parentHandItem = &parked;
    dresser->skinOwl = owls;
    dresser->skinHat = hats;
    dresser->skinHand = hands;
    root.SetActive(true);
    world->Step();
  }
  void Wait() { world->StepFrames(3); }  // past the short wait, and the old body gone
  // Child 0 is the worn body only after the replaced one has gone, so call Wait before this.
  Node& Shown() { return *dresser->parentOwl->Child(0); }
  std::string HatOn() {
    Node* holder = Shown().Find("body/hat");
    return holder && holder->ChildCount() ? holder->Child(0)->Name() : "";
  }
  std::string HandOn() {
    Node* holder = Shown().Find("body/hand_left/item");
    return holder && holder->ChildCount() ? holder->Child(0)->Name() : "";
  }
};

TEST_F(PlayerSkinTest, TheStoreSaysWhatIsWornAndOwnedAndABadStoredItemFallsBackToItemZero) {
  struct Case {
    int storedOwl;  // "Current Owl Skin Id"; -100 leaves it absent
    int worn;
    bool logged;
  };
  // With five items the valid ids are 0 to 4, so 4 and 5 sit on either side of the upper limit and
  // -1 just below the lower one. An absent key also gives item 0, but without a log line, because
  // nothing stored was wrong.
  for (Case c : {Case{-100, 0, false}, Case{3, 3, false}, Case{4, 4, false}, Case{5, 0, true},
                 Case{-1, 0, true}, Case{std::numeric_limits<int>::max(), 0, true}}) {
    SCOPED_TRACE(c.storedOwl);
    platform::log::Clear();
    world = std::make_unique<platform::World>();
    Settings().DeleteAll();
    if (c.storedOwl != -100) Settings().SetInt(keys::CurrentSkinIdKey("Owl"), c.storedOwl);
    Settings().SetInt(keys::SkinIdKey("Owl", 0), 1);
    Settings().SetInt(keys::SkinIdKey("Owl", 3), 1);
    Settings().SetInt(keys::SkinIdKey("Hat", 3), 1);  // another type's key owns nothing of the owl's
    // Closes this world before the next is built: the assignment in Scene would otherwise
    // construct the new one while the old one still existed.
    world.reset();
    Scene();
    EXPECT_EQ(owls->currentSkinId, c.worn);
    EXPECT_EQ(hats->currentSkinId, 0);
    EXPECT_EQ(platform::log::Contains("item 0 is worn"), c.logged);
    // Ownership comes from the per-item keys alone: with 4 stored as the current item, item 4 is
    // worn and still not owned.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(owls->skin[size_t(i)].unlockable, i == 0 || i == 3) << i;
    Wait();
    EXPECT_EQ(Shown().Name(), "owl" + std::to_string(c.worn));
    EXPECT_EQ(HatOn(), "Hat 0");
    EXPECT_EQ(HandOn(), "Hand 0");
  }
}

TEST_F(PlayerSkinTest, ANewBodyKeepsTheHatAndTheHandItemWhereTheyWere) {
  Scene();
  Wait();
  dresser->Hat(hats->skin[2].goSkin);
  dresser->Hand(hands->skin[4].goSkin);
  world->Step();
  const platform::Vec3 hatAt = dresser->goHat->LocalPosition(), itemAt = dresser->goHandItem->LocalPosition();
  const float itemTurn = dresser->goHandItem->LocalRotation();
  dresser->Owl(owls->skin[1].goSkin);
  EXPECT_TRUE(platform::log::Contains("reassign hat"));
  EXPECT_TRUE(platform::log::Contains("reassign hand item"));
  Wait();
  ASSERT_EQ(dresser->parentOwl->ChildCount(), 1u) << "the old body is gone";
  EXPECT_EQ(Shown().Name(), "owl1");
  EXPECT_EQ(HatOn(), "Hat 2");
  EXPECT_EQ(HandOn(), "Hand 4");
  EXPECT_EQ(dresser->goHat->LocalPosition(), hatAt);
  EXPECT_EQ(dresser->goHandItem->LocalPosition(), itemAt);
  EXPECT_FLOAT_EQ(dresser->goHandItem->LocalRotation(), itemTurn);
  // Hand item 4 was built with a rotation of 5 * 4 = 20, so the comparison above is not merely
  // zero against zero.
  EXPECT_FLOAT_EQ(itemTurn, 20);  // the template's own turn
}

// Makes three calls with no step between them: the second body must replace the first without
// losing the hat chosen in between.
TEST_F(PlayerSkinTest, AHatChosenInTheFrameOfANewBodyGoesOnTheNewBody) {
  Scene();
  Wait();
  dresser->Owl(owls->skin[2].goSkin);
  dresser->Hat(hats->skin[3].goSkin);  // before the wait: replaces the parked hat
  dresser->Owl(owls->skin[4].goSkin);  // and a second body in the same frame
  Wait();
  ASSERT_EQ(dresser->parentOwl->ChildCount(), 1u);
  EXPECT_EQ(Shown().Name(), "owl4");
  EXPECT_EQ(HatOn(), "Hat 3");
  EXPECT_EQ(Shown().Find("body/hat")->ChildCount(), 1u);
  EXPECT_EQ(HandOn(), "Hand 0");
  EXPECT_EQ(dresser->parentHat->ChildCount(), 0u) << "nothing left parked";
}

TEST_F(PlayerSkinTest, AnOwlTemplateWithoutItsHoldersIsRefusedNamingTheTemplate) {
  world = std::make_unique<platform::World>();
  Node& node = world->CreateNode("Owl Skin");
  node.SetActive(false);
  auto& c = node.AddComponent<PlayerSkin>();
  EXPECT_NE(c.CheckContent({}).find("empty"), std::string::npos);
  Skin good, bad;
  good.goSkin = Owl("owl_good");
  bad.goSkin = Owl("owl_bald", false);
  c.skin = {good};
  EXPECT_EQ(c.CheckContent({}), "");
  // Items are counted from 0, so the second entry is reported as item 1. An empty result, as for
  // the good template alone, means the content is accepted.
  c.skin = {good, bad};
  EXPECT_EQ(c.CheckContent({}),
            "PlayerSkin Owl: the template templates/owl/owl_bald.json of item 1 has no \"body/hat\" to hang "
            "the hat on");
  c.skin = {good, Skin{}};
  EXPECT_EQ(c.CheckContent({}), "PlayerSkin Owl: item 1 has no goSkin template");
}

TEST_F(PlayerSkinTest, CompletedLevelsOnlyGrow) {
  world = std::make_unique<platform::World>();
  struct Case {
    int stored;  // -100: absent
    int after;
  };
  // An absent or negative count is taken as 0 before adding, so -3 becomes 1 and not -2. The
  // largest int stays as it is, because one more would overflow.
  for (Case c : {Case{-100, 1}, Case{5, 6}, Case{-3, 1},
                 Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
    SCOPED_TRACE(c.stored);
    Settings().DeleteAll();
    if (c.stored != -100) Settings().SetInt(keys::kHighestLevel, c.stored);
    CountCompletedLevel(Settings());
    EXPECT_EQ(Settings().GetInt(keys::kHighestLevel), c.after);
  }
}

TEST_F(PlayerSkinTest, FinishedGamesCountTowardsTheirItemsAcrossScenesAndTypesKeepTheirOwnCounts) {
  Scene();
  owls->skin[3].unlockType = UnlockType::WatchAds;
  owls->skin[3].price = 3;
  hats->skin[3].unlockType = UnlockType::WatchAds;
  hats->skin[3].price = 2;
  // Each call counts one game towards both priced items. After two, the owl's 3 is down to 1,
  // while the hat's 2 has run out, which stores it as owned and makes it the worn hat.
  SuccessWatchAdForPlayedGame(*world);
  SuccessWatchAdForPlayedGame(*world);
  EXPECT_EQ(Settings().GetInt(keys::RemainingPriceKey("Owl", 3)), 1);
  EXPECT_TRUE(Settings().HasKey(keys::SkinIdKey("Hat", 3))) << "two games: the hat is earned";
  EXPECT_EQ(hats->currentSkinId, 3);
  EXPECT_EQ(Settings().GetInt(keys::CurrentSkinIdKey("Hat")), 3);
  EXPECT_FALSE(Settings().HasKey(keys::SkinIdKey("Owl", 3)));
  // A scene later the owl's count goes on from where it was.
  Scene();
  // The new scene's catalogues were built without the prices set above, so the 1 left comes from
  // the store. The hand has no stored count and gives the full 3 passed in.
  EXPECT_EQ(RemainingGames(Settings(), ItemType::Owl, 3, 3), 1);
  EXPECT_EQ(RemainingGames(Settings(), ItemType::Hand, 3, 3), 3) << "nothing counted for another type";
  // Counting returns what remains afterwards: 1 left becomes 0.
  EXPECT_EQ(CountPlayedGame(Settings(), ItemType::Owl, 3, 3), 0);
}

}  // namespace
}  // namespace jejak
