// The parent's language, on the real home screen: the button in the settings panel changes the
// stored choice and every text a parent reads on screen at once, and the choice outlives the scene;
// the child's texts stay Malay and Jawi.
#include "home_scene_fixture.h"
#include "platform/ui/text.h"
#include "shell/links/parent_gate.h"
#include "shell/locale/translations.h"
#include "shell/settings/language_keys.h"
#include "shell/settings/prompt_keys.h"

namespace jejak::homescene {
namespace {

class LanguageSceneTest : public HomeSceneTest {
 protected:
  std::string TextOf(const std::string& path) { return At(path).GetComponent<platform::Text>()->text; }
};

TEST_F(LanguageSceneTest, TheSettingsButtonSwitchesTheParentsTextsAtOnceAndKeepsTheChoice) {
  constexpr const char* kLabel = "Canvas/Panel Settings/Box/Language Button/Label";
  constexpr const char* kNote = "Canvas/Panel Message/Box/Rumi Note";
  constexpr const char* kReview = "Canvas/Panel Review/Box/Rumi";
  constexpr const char* kChild = "Canvas/Panel Message/Box/Rumi";  // the makers' thanks, for the child
  Open("home");
  Settings().SetInt(keys::kAlreadyShowMessage, 1);
  Run(0.2f);
  EXPECT_EQ(TextOf(kNote), "Permainan ini tidak menghantar apa-apa ke mana-mana.") << "Malay first";
  EXPECT_EQ(TextOf(kReview), "Suka Jejak Jawi? Beri kami ulasan.");
  const std::string child = TextOf(kChild);

  Tap("Canvas/Button Settings");
  Run(1);
  EXPECT_EQ(TextOf(kLabel), "Bahasa: BM");
  Tap("Canvas/Panel Settings/Box/Language Button");
  EXPECT_EQ(Settings().GetString(keys::kLanguage), "en");
  EXPECT_EQ(TextOf(kLabel), "Language: EN");
  // The panels not up yet show it when they come up.
  At("Canvas/Panel Message").SetActive(true);
  At("Canvas/Panel Review").SetActive(true);
  EXPECT_EQ(TextOf(kNote), "This game sends nothing anywhere.");
  EXPECT_EQ(TextOf(kReview), "Enjoying Jejak Jawi? Leave us a review.");
  EXPECT_EQ(TextOf(kChild), child) << "the child's texts stay as they are";
  At("Canvas/Panel Message").SetActive(false);
  At("Canvas/Panel Review").SetActive(false);
  Run(0.5f);
  Screenshot("home_settings_english");

  // The parent gate asks in English too, its numbers in English words.
  auto* gate = world->FindComponent<ParentGate>(true);
  ASSERT_TRUE(gate);
  gate->GetNode().SetActive(true);
  gate->Ask();
  EXPECT_EQ(gate->questionText->text.rfind("What is ", 0), 0u) << gate->questionText->text;
  EXPECT_EQ(TextOf("Canvas/Parent Gate/Gate/Box/Title"), "For parents");

  // A new visit of home (the scene built again) shows the stored choice; the button goes back.
  ASSERT_TRUE(world->LoadSceneNow("home"));
  Run(0.2f);
  Tap("Canvas/Button Settings");
  Run(1);
  EXPECT_EQ(TextOf(kLabel), "Language: EN");
  Tap("Canvas/Panel Settings/Box/Language Button");
  EXPECT_EQ(Settings().GetString(keys::kLanguage), "ms");
  EXPECT_EQ(TextOf(kLabel), "Bahasa: BM");
  At("Canvas/Panel Review").SetActive(true);
  EXPECT_EQ(TextOf(kReview), "Suka Jejak Jawi? Beri kami ulasan.");
}

}  // namespace
}  // namespace jejak::homescene
