/*
 * Calls the pointer handlers of level nodes directly and checks what a click leaves behind:
 * settings keys, the WordPassInfo carrier, the scene name and the transition panel. A click takes
 * a press, a hover and a release on the same node, so the tests call OnPointerDown, OnPointerOver
 * and OnPointerUp in that order and then vary one step to see the click refused. Progress keys go
 * into the settings before OpenMap, because the map opens its levels from them.
 */
#include <gtest/gtest.h>

#include "content/content_paths.h"
#include "key_map_fixture.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "platform/assets/json.h"
#include "shell/settings/scene_keys.h"

namespace jejak::testing {
namespace {

const platform::PointerEvent kAt{};

// EXPECT is used because ASSERT needs a function returning void; a failed load is therefore
// reported here and the null clip is still returned to the caller.
std::shared_ptr<platform::AudioClip> AClip() {
  std::string error;
  EXPECT_TRUE(content::LocateDataFolders(error)) << error;
  auto clip =
      platform::AudioClip::LoadAsset((content::GeneratedRoot() / "audio/sfx/click.ogg").string(), error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

// Parsed from an inline string, so the test gets a distinct template pointer to compare without
// needing an asset file.
std::shared_ptr<platform::Template> ATemplate() {
  std::string error;
  auto t = platform::Template::FromJson(platform::Json::parse(R"({"nodes": [{"name": "Picture"}]})"),
                                        "p.json", error);
  EXPECT_TRUE(t) << error;
  return t;
}

class LevelButtonTest : public KeyMapFixture {
 protected:
  // The component pointer is dereferenced unchecked, so the map must be open and level i must
  // carry this kind of button.
  ButtonLevelSelectionClick& Button(int i) { return *Level(i).GetComponent<ButtonLevelSelectionClick>(); }
  platform::Vec3 Scale(int i) { return Level(i).LocalScale(); }
  bool Loading() { return Panel().ActiveSelf(); }
};

TEST_F(LevelButtonTest, AClickOnAnOpenLevelHandsItsWordToTheGameAndStartsTheTransition) {
  OpenMap();
  auto clip = AClip();
  auto& b = Button(0);
  b.goPanelTransition = &Panel();
  b.clipWord = clip;
  // Differs from the level's own id on purpose: the id stored below is 0, so it does not come from
  // this index.
  b.setQuestionIndex = 7;
  b.OnPointerDown(kAt);
  b.OnPointerOver(kAt);
  b.OnPointerUp(kAt);
  EXPECT_EQ(Settings().GetString(keys::kWordToTrace), "w0");
  EXPECT_EQ(Settings().GetInt(keys::kCurrentLevelId), 0);
  EXPECT_EQ(WordPassInfo::Instance()->clipWord, clip);
  EXPECT_EQ(LoadScene::instance->sceneName, "game");
  EXPECT_TRUE(Loading());
  EXPECT_TRUE(b.flagMouseDown && b.flagMouseOver);  // the scene is about to change
}

TEST_F(LevelButtonTest, ReleasesThatAreNoClickLoadNothing) {
  struct Case {
    const char* name;
    bool over;     // the pointer is over the node at the release
    bool dragged;  // the press panned the map
    bool flagsCleared;
  };
  // In the first case the exit takes the hover away before the release. In the second the pointer
  // is still over the node, so the drag alone must turn the click down.
  const std::vector<Case> cases = {
      {"pressed, dragged off and released", false, false, true},
      {"a press that panned the map", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMap();
    auto& b = Button(0);
    b.goPanelTransition = &Panel();
    b.OnPointerDown(kAt);
    b.OnPointerOver(kAt);
    if (!c.over) b.OnPointerExit(kAt);
    // The button already has its flags from the direct calls; the queued input is there for the
    // camera controller. It moves 200 units, from x 100 to 300, and the frames let the controller
    // process it, which the assertion confirms before the release is tested.
    if (c.dragged) {
      auto& input = world->Get<platform::Input>();
      input.QueuePointerDown({100, 100});
      world->StepFrames(1);
      input.QueuePointerMove({300, 100});
      world->StepFrames(2);
      ASSERT_TRUE(
          world->FindByName("Main Camera")->GetComponent<platform::CameraController2D>()->LastPressWasDrag());
    }
    b.OnPointerUp(kAt);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Settings().HasKey(keys::kWordToTrace));
    EXPECT_FALSE(b.flagMouseDown || b.flagMouseOver);
    // Holds in the first case too, although OnPointerExit ran before the release.
    EXPECT_FLOAT_EQ(Scale(0).x, b.scaleX + b.scaleOffsetX);  // left at the hovered size
  }
}

TEST_F(LevelButtonTest, ALockedLevelIgnoresTheReleaseBeforeItIsTestedAsAClick) {
  OpenMap();
  auto& b = Button(2);
  b.goPanelTransition = &Panel();
  b.OnPointerDown(kAt);
  b.OnPointerOver(kAt);
  // Taken before the release, to show that a locked level returns without touching the scale.
  platform::Vec3 hovered = Scale(2);
  b.OnPointerUp(kAt);
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(Settings().HasKey(keys::kWordToTrace));
  EXPECT_FALSE(Settings().HasKey(keys::kCurrentLevelId));
  // The refused release leaves both flags set, which is why the second OnPointerUp below can open
  // the level without a new press.
  EXPECT_TRUE(b.flagMouseDown && b.flagMouseOver);
  EXPECT_EQ(Scale(2), hovered);
  // Without the existence test the same node opens.
  b.checkLevelExist = false;
  b.OnPointerUp(kAt);
  EXPECT_TRUE(Loading());
}

TEST_F(LevelButtonTest, PressOnOneLevelAndReleaseOverAnotherIsNoClick) {
  // Opens level 1 as well, so a refusal cannot be put down to a locked node.
  Settings().SetInt("Level 1", 1);
  OpenMap();
  Button(0).OnPointerDown(kAt);
  Button(0).OnPointerOver(kAt);
  Button(0).OnPointerExit(kAt);
  Button(1).OnPointerOver(kAt);
  Button(0).OnPointerUp(kAt);  // the release goes to the node the press began on
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(Button(1).flagMouseDown);
}

TEST_F(LevelButtonTest, HoveringThePulsingLevelPausesEveryPulseAndLeavingRestartsOnlyItsOwn) {
  // Level 0 is open without a key, and level 1 stays locked. An open level pulses here when the
  // next one is not open, which is true of both 0 and 2.
  Settings().SetInt("Level 2", 1);  // a gap: levels 0 and 2 both pulse
  OpenMap();
  ASSERT_TRUE(Pulsing(0) && Pulsing(2));
  Button(2).OnPointerOver(kAt);
  EXPECT_FALSE(Pulsing(0));
  EXPECT_FALSE(Pulsing(2));
  Button(2).OnPointerExit(kAt);
  // Level 0 stays still after the pointer has left level 2, since leaving restarts the pulse of
  // the node that was left and no other.
  EXPECT_FALSE(Pulsing(0));
  EXPECT_TRUE(Pulsing(2));
  // A level that does not pulse pauses nothing.
  Button(1).OnPointerOver(kAt);
  EXPECT_TRUE(Pulsing(2));
}

TEST_F(LevelButtonTest, TheCarrierKeepsWhatAButtonHasNoValueFor) {
  OpenMap();
  auto second = AClip();
  auto prefab = ATemplate();
  auto* carrier = WordPassInfo::Instance();
  // Seeded on the carrier while the button is given neither value, so a release that copied its
  // unset fields would replace these two with null.
  carrier->clipSecondWord = second;
  carrier->imageWordPrefab = prefab;
  auto& b = Button(0);
  b.OnPointerDown(kAt);
  b.OnPointerOver(kAt);
  b.OnPointerUp(kAt);
  EXPECT_EQ(carrier->clipSecondWord, second);
  EXPECT_EQ(carrier->imageWordPrefab, prefab);
}

TEST_F(KeyMapFixture, AReadingLevelStoresItsIdAndAnEmptyWordCountsAsAWord) {
  reading = true;
  Settings().SetInt("Membaca Level 1", 1);
  OpenMap();
  auto* carrier = WordPassInfo::Instance();
  // Seeded so that the check after the click shows the button's word replacing it, unlike the
  // unset clip and template of the test above.
  carrier->strWord = "earlier";
  auto& b = *Level(1).GetComponent<MembacaButtonLevelSelectionClick>();
  b.word = "";
  b.goPanelTransition = &Panel();
  b.OnPointerDown(kAt);
  b.OnPointerOver(kAt);
  b.OnPointerUp(kAt);
  EXPECT_EQ(carrier->strWord, "");
  EXPECT_EQ(Settings().GetInt(keys::kCurrentMembacaLevelId), 1);
  // A reading level stores its id under its own key and leaves the tracing word alone.
  EXPECT_FALSE(Settings().HasKey(keys::kWordToTrace));
  EXPECT_TRUE(Panel().ActiveSelf());
  // A locked reading level refuses.
  Panel().SetActive(false);
  auto& locked = *Level(3).GetComponent<MembacaButtonLevelSelectionClick>();
  locked.OnPointerDown(kAt);
  locked.OnPointerOver(kAt);
  locked.OnPointerUp(kAt);
  EXPECT_FALSE(Panel().ActiveSelf());
}

}  // namespace
}  // namespace jejak::testing
