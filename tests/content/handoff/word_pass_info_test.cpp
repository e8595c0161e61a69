#include "content/handoff/word_pass_info.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "shell/helpers/dont_destroy.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;

// Two scenes, "map" with a carrier node (kept by a DontDestroy beside it) and "game" without one.
class WordPassInfoTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_handoff"};
  platform::World world;
  // The scene builder reads this through its captured this at each build of "map", so a change
  // marks only carriers built by later loads.
  std::string carrierWord = "first";

  void SetUp() override {
    // The registration is static and outlives a test's world, so it is cleared before the first
    // scene loads.
    WordPassInfo::instance.Reset();
    world.SetBuildList({"map", "game"});
    world.SetSceneBuilder([this](platform::World& w, const std::string& name,
                                 std::vector<std::unique_ptr<Node>>& roots, std::string&) {
      if (name == "map") {
        roots.push_back(w.NewDetachedNode(WordPassInfo::kNodeName));
        roots.back()->AddComponent<WordPassInfo>().strWord = carrierWord;
        roots.back()->AddComponent<DontDestroy>();
      }
      roots.push_back(w.NewDetachedNode("Scenery " + name));
      return true;
    });
  }
  void Load(const std::string& scene) {
    ASSERT_TRUE(world.LoadSceneNow(scene));
    world.StepFrames(2);
  }
};

TEST_F(WordPassInfoTest, TheCarrierCrossesIntoTheGameAndTheFirstOneKeepsItsValues) {
  Load("map");
  WordPassInfo* carrier = WordPassInfo::Instance();
  ASSERT_TRUE(carrier);
  carrier->SetImageColor({10, 20, 30, 255});  // a level button fills it
  Load("game");
  ASSERT_EQ(WordPassInfo::Find(world), carrier);
  EXPECT_EQ(carrier->imageWordColor.g, 20);
  // Channels are bytes in the carrier and fractions of 1 after ToColor: 30 becomes about 0.118.
  EXPECT_FLOAT_EQ(carrier->imageWordColor.ToColor().b, 30 / 255.0f);

  carrierWord = "second";
  Load("map");  // back on the map while the earlier carrier lives: the newcomer goes
  EXPECT_EQ(WordPassInfo::Instance(), carrier);
  EXPECT_EQ(WordPassInfo::Find(world)->strWord, "first");
  int carriers = 0;
  // Find returns a single carrier, so a leftover second one shows only by counting the roots.
  for (Node* root : world.Roots()) carriers += root->Name() == WordPassInfo::kNodeName;
  EXPECT_EQ(carriers, 1);
}

TEST_F(WordPassInfoTest, AfterACompletedWordTheNextMapRegistersItsOwnCarrier) {
  Load("map");
  Load("game");
  world.Destroy(WordPassInfo::Find(world)->GetNode());  // the tracing scene, at completion
  // The node must be gone by the end of this step, which leaves the registration free for the
  // carrier of the next "map".
  world.Step();
  EXPECT_EQ(WordPassInfo::Find(world), nullptr);
  carrierWord = "second";
  Load("map");
  ASSERT_TRUE(WordPassInfo::Instance());
  EXPECT_EQ(WordPassInfo::Instance()->strWord, "second");
}

TEST_F(WordPassInfoTest, SetWordIndexStoresTheIndex) {
  auto& setter = world.CreateNode("Index").AddComponent<SetWordIndex>();
  EXPECT_EQ(SetWordIndex::instance.Get(), &setter);
  setter.SetIndex(3);
  EXPECT_EQ(world.Get<SettingsStore>().GetInt(keys::kWordsIndex), 3);
}

}  // namespace
}  // namespace jejak
