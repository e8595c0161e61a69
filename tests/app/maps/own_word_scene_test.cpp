// The own-word map as shipped: its keys are big enough for a finger and on screen at every planned
// aspect, a tap on a Jawi key says the letter and spells it on the board, and the Rumi keys type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_registration.h"
#include "content/content_paths.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/own_word/peta_perkataan_sendiri.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

using platform::Node;
using platform::Vec2;

// Opening the scene is left to the tests, because they choose the screen size and some open it
// more than once. The data folder belongs to the fixture, so it outlives the worlds opened within
// one test.
class OwnWordSceneTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_own_word_scene"};

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(content::LocateDataFolders(error)) << error;
    platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
    RegisterGameComponents(platform::ComponentRegistry::Global());
    platform::log::SetEcho(false);
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }
  // Drops the old World before building the next, so no two exist at once. A failed ASSERT here
  // returns from Open alone and does not end the calling test.
  void Open(Vec2 screen = {1920, 1080}) {
    world.reset();
    world = std::make_unique<platform::World>();
    world->SetScreenSize(screen);
    std::vector<std::string> list;
    std::string error;
    ASSERT_TRUE(platform::LoadBuildList(list, error)) << error;
    world->SetBuildList(list);
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    world->Get<SettingsStore>();
    ASSERT_TRUE(world->LoadSceneNow("Peta Perkataan Sendiri", &error)) << error;
    world->StepFrames(30);
  }
  // The part before the first slash is looked up by name in the whole world, the rest below that
  // node: "Canvas/Rumi Keys/Key g" finds Canvas, then "Rumi Keys/Key g" under it. Hidden keyboards
  // must be found too, since tests read their ActiveSelf. A missing node throws, so the failure
  // names the path.
  Node& At(const std::string& path) {
    size_t slash = path.find('/');
    Node* node = world->FindByName(path.substr(0, slash));
    if (node && slash != std::string::npos) node = node->Find(path.substr(slash + 1));
    if (!node) throw std::runtime_error("no node " + path);
    return *node;
  }
  // Needs a node with a RectTransform, as it taps the centre of the screen rectangle. Down and up
  // fall in different frames, and two frames pass after the up before the caller looks at the
  // result.
  void Tap(const std::string& path) {
    Vec2 centre = At(path).GetComponent<platform::RectTransform>()->ScreenRect().Center();
    auto& input = world->Get<platform::Input>();
    input.QueuePointerMove(centre);
    input.QueuePointerDown(centre);
    world->Step();
    input.QueuePointerUp(centre);
    world->StepFrames(2);
  }
  std::string Board() { return At("Board Word").GetComponent<platform::TextMesh>()->text; }
  // The word in letter codes, as the level button gets it, where Board() gives the Jawi text:
  // "goro" here is "ݢورو" there.
  std::string Traces() { return world->FindComponent<PetaPerkataanSendiri>()->ButtonWord(); }
  /// The clips playing on the temporary sound nodes.
  std::vector<std::string> Playing() {
    // A snapshot of the present frame. To hear a sequence, call it after every Step, as the board
    // test does.
    std::vector<std::string> clips;
    for (auto* source : world->FindComponents<platform::AudioSource>())
      if (source->GetNode().Name() == "TempAudio" && source->clip) clips.push_back(source->clip->AssetPath());
    return clips;
  }

  std::unique_ptr<platform::World> world;
};

TEST_F(OwnWordSceneTest, EveryKeyIsBigEnoughAndOnScreenAtEveryAspect) {
  // In turn 16:9, 19.5:9, 4:3 and 16:9 again at half the size, where the keys have the fewest
  // pixels.
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{2340, 1080}, Vec2{1440, 1080}, Vec2{960, 540}}) {
    for (const char* keys : {"", "Canvas/Button Rumi Keys", "Canvas/Button Jawi Keys"}) {
      SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " " + keys);
      Open(screen);
      if (*keys) Tap(keys);
      // Comparing with an empty list, not asking empty(), makes a failure print the targets that
      // are too small.
      EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{});
      size_t live = 0;
      for (auto* button : world->FindComponents<platform::Button>()) {
        // Buttons that are not live, such as those of a closed keyboard, count neither for the
        // bounds nor for the total.
        if (!button->IsLive()) continue;
        ++live;
        platform::Rect r = button->GetNode().GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0) << button->GetNode().Name();
        EXPECT_GE(r.y, 0) << button->GetNode().Name();
        EXPECT_LE(r.x + r.width, screen.x + 0.5f) << button->GetNode().Name();
        EXPECT_LE(r.y + r.height, screen.y + 0.5f) << button->GetNode().Name();
      }
      // The pencil and the shelf's six places in view of the camera (a 4:3 tablet sees the least).
      platform::Camera* camera = platform::Camera::Main(*world);
      ASSERT_TRUE(camera);
      Node& go = At("Levels/Go Button");
      // Two opposite corners for each area: a square of 2.2 units around the pencil, and a box
      // 12.8 wide and 2 high for the shelf.
      for (platform::Vec3 corner : {go.WorldPosition() + platform::Vec3{-1.1f, -1.1f, 0},
                                    go.WorldPosition() + platform::Vec3{1.1f, 1.1f, 0},
                                    platform::Vec3{-7, -2.3f, 0}, platform::Vec3{5.8f, -0.3f, 0}}) {
        Vec2 p = camera->WorldToScreen(corner);
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y)
            << corner.x << "," << corner.y;
      }
      // The back button, two keyboard buttons; 38 letters, delete and close; 27 letters, the hyphen, delete,
      // close and the space bar.
      EXPECT_EQ(live, std::string(keys).find("Jawi") != std::string::npos   ? 3u + 40u
                      : std::string(keys).find("Rumi") != std::string::npos ? 3u + 31u
                                                                            : 3u);
    }
  }
}

TEST_F(OwnWordSceneTest, TheJawiKeysSayTheirLetterAndSpellTheWordThatIsTraced) {
  Open();
  // The word the level traces before anything is typed.
  EXPECT_EQ(Traces(), "sai");
  Tap("Canvas/Button Jawi Keys");
  ASSERT_TRUE(At("Canvas/Jawi Keys").ActiveSelf());
  EXPECT_FALSE(At("Canvas/Rumi Keys").ActiveSelf());
  Tap("Canvas/Jawi Keys/Key nga");
  EXPECT_EQ(Playing(), std::vector<std::string>{"audio/letters/nga.ogg"});
  for (const char* key : {"alif", "ba", "ya", "sin"}) Tap(std::string("Canvas/Jawi Keys/Key ") + key);
  // Takes off sin, the last letter, so nun follows ya: the codes go from "Nabis" to "Nabin".
  Tap("Canvas/Jawi Keys/Delete");
  Tap("Canvas/Jawi Keys/Key nun");
  EXPECT_EQ(Board(), "ڠابين");  // ngabin: each letter as the keys spelled it
  EXPECT_EQ(Traces(), "Nabin");
  Tap("Canvas/Jawi Keys/Close");
  EXPECT_FALSE(At("Canvas/Jawi Keys").ActiveSelf());
  EXPECT_EQ(Traces(), "Nabin");
}

// A parent's correction by real taps: kept when the Jawi keys close, not at each key, and shown the next
// time the word is typed, after the game is opened again.
TEST_F(OwnWordSceneTest, ACorrectionIsKeptWhenTheJawiKeysClose) {
  Open();
  Tap("Canvas/Button Rumi Keys");
  for (const char* key : {"Key p", "Key e", "Key r", "Key a", "Key n", "Key g"})
    Tap(std::string("Canvas/Rumi Keys/") + key);
  EXPECT_EQ(Board(), "ڤرڠ");  // perang, war: e pepet
  Tap("Canvas/Button Jawi Keys");
  // The two deletes take off nga and ro and leave pa; ya, ro and nga then spell the word anew with
  // the ya in it.
  for (const char* key : {"Delete", "Delete", "Key ya", "Key ro", "Key nga"})
    Tap(std::string("Canvas/Jawi Keys/") + key);
  EXPECT_EQ(Board(), "ڤيرڠ");  // the colour the parent meant
  // The correction is stored under the Rumi word as typed, so typing "perang" again finds it.
  const std::string kept = keys::OwnWordSpellingKey("perang");
  EXPECT_FALSE(world->Get<SettingsStore>().WrittenThisRun(kept)) << "no key tap stores it";
  Tap("Canvas/Jawi Keys/Close");
  EXPECT_EQ(world->Get<SettingsStore>().GetString(kept), "pirN");

  // A new World with its own SettingsStore on the same data folder: the spelling has to outlast
  // the first World to show up below.
  Open();
  Tap("Canvas/Button Rumi Keys");
  for (const char* key : {"Key p", "Key e", "Key r", "Key a", "Key n", "Key g"})
    Tap(std::string("Canvas/Rumi Keys/") + key);
  EXPECT_EQ(Board(), "ڤيرڠ");
  EXPECT_EQ(Traces(), "pirN");
}

TEST_F(OwnWordSceneTest, TheRumiKeysTypeAWordThatIsShownInJawi) {
  Open();
  Tap("Canvas/Button Rumi Keys");
  for (const char* key : {"Key g", "Key u", "Key r", "Key u"}) Tap(std::string("Canvas/Rumi Keys/") + key);
  EXPECT_EQ(At("Canvas/Input Field").GetComponent<platform::InputField>()->text, "guru");
  EXPECT_EQ(Board(), "ݢورو");
  EXPECT_EQ(Traces(), "goro");
  // Delete works on the Rumi text: "guru" becomes "gur", and the board follows with its last wau
  // gone.
  Tap("Canvas/Rumi Keys/Delete");
  EXPECT_EQ(Board(), "ݢور");

  // A catalogue word takes its spoken word and picture to the celebration.
  for (int i = 0; i < 3; ++i) Tap("Canvas/Rumi Keys/Delete");
  // The field is empty by now: of the four letters of "guru", one was deleted above and three in
  // the loop.
  for (const char* key : {"Key k", "Key u", "Key c", "Key i", "Key n", "Key g"})
    Tap(std::string("Canvas/Rumi Keys/") + key);
  EXPECT_EQ(Board(), "کوچيڠ");
  auto& go = *At("Levels/Go Button").GetComponent<ButtonLevelSelectionClick>();
  EXPECT_TRUE(go.clipWord && go.imageWordPrefab && go.svgWord);
}

TEST_F(OwnWordSceneTest, ATapOnTheBoardSaysItsLettersInTurn) {
  Open();
  Tap("Canvas/Button Rumi Keys");
  for (const char* key : {"Key i", "Key b", "Key u"}) Tap(std::string("Canvas/Rumi Keys/") + key);
  Tap("Canvas/Rumi Keys/Close");
  EXPECT_EQ(Board(), "ايبو");
  platform::Camera* camera = platform::Camera::Main(*world);
  // The board stands in the world and not on the canvas, so its spot comes from the camera and Tap
  // is not used.
  Vec2 board = camera->WorldToScreen(At("Scenery/Board").WorldPosition());
  auto& input = world->Get<platform::Input>();
  input.QueuePointerMove(board);
  input.QueuePointerDown(board);
  world->Step();
  input.QueuePointerUp(board);
  std::vector<std::string> heard;
  // Six seconds at 60 frames a second. The first Step also handles the release queued above, so
  // listening starts with that very frame. A clip heard over many frames is noted once; a letter
  // doubled in the word would be merged as well, but "ايبو" has no such pair.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    world->Step();
    for (const std::string& clip : Playing())
      if (clip.rfind("audio/letters/", 0) == 0 && (heard.empty() || heard.back() != clip))
        heard.push_back(clip);
  }
  // Three Rumi keys give four sounds, because the opening i is written with alif and ya.
  EXPECT_EQ(heard, (std::vector<std::string>{"audio/letters/alif.ogg", "audio/letters/ya.ogg",
                                             "audio/letters/ba.ogg", "audio/letters/wau.ogg"}));
}

TEST_F(OwnWordSceneTest, TheBackKeyClosesOpenKeysBeforeItLeavesTheMap) {
  Open();
  // Down and up are queued in separate frames, so one call is one full press of the key.
  auto back = [&] {
    auto& input = world->Get<platform::Input>();
    input.QueueKey(platform::Key::Back, true);
    world->Step();
    input.QueueKey(platform::Key::Back, false);
    world->StepFrames(3);
  };
  for (const char* keys : {"Rumi Keys", "Jawi Keys"}) {
    SCOPED_TRACE(keys);
    Tap(std::string("Canvas/Button ") + keys);
    ASSERT_TRUE(At(std::string("Canvas/") + keys).ActiveSelf());
    back();
    EXPECT_FALSE(At(std::string("Canvas/") + keys).ActiveSelf());
    // Half a second more, so that a scene change begun by the same press would show before the
    // name is checked.
    world->StepFrames(30);
    EXPECT_EQ(world->ActiveSceneName(), "Peta Perkataan Sendiri");
  }
  // With both keyboards closed, the same key now leaves the map.
  back();
  world->StepFrames(30);
  EXPECT_EQ(world->ActiveSceneName(), "home");
}

}  // namespace
}  // namespace jejak
