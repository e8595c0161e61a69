// The album scenes as shipped: the album, the single-letter scene and the scene after the
// last letter start with what they need, their controls are big enough and bound, and the
// album robot plays them through at a child's pace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/autotrace/album_robot.h"
#include "maps/level_files/int_list_file.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/audio/audio_source.h"
#include "platform/input/pointer_router.h"
#include "platform/render/graphics.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/links/parent_gate.h"
#include "shell/navigation/dialog.h"
#include "shell/settings/album_keys.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/sound_keys.h"
#include "shell/settings/wallet_keys.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/data_manager.h"
#include "tracing/album/scroll_slider.h"
#include "tracing/album/shapes_table.h"
#include "tracing/engine/ui_events.h"
#include "tracing/single_letter/game_manager.h"
#include "tracing_scene_fixture.h"

namespace jejak::tracingscene {
namespace {

class AlbumSceneTest : public TracingSceneTest {
 protected:
  void Open(const std::string& scene, Vec2 screen = {1920, 1080}) {
    ShapesTable::shapes.clear();
    TableShape::selectedShape.reset();
    world = std::make_unique<platform::World>();
    world->SetScreenSize(screen);
    world->SetBuildList({"Album Suku Kata", "Game Suku Kata", "Album", "home"});
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow(scene, &error)) << error;
    world->StepFrames(6);
  }

  /// Every control big enough for a small finger, every button bound to an operation.
  void ExpectControlsUsable() {
    // Measures what can be touched at this moment, so the tests call this again after a page turn
    // or once a dialog is open.
    EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{});
    for (platform::Button* b : world->FindComponents<platform::Button>(true))
      for (size_t i = 0; i < b->onClick.PersistentListenerCount(); ++i) {
        const platform::PersistentListener& l = b->onClick.PersistentListenerAt(i);
        // A listener needs both an object and an operation; with one of them missing, a press of
        // the button would have nothing to run.
        EXPECT_TRUE(l.target && l.operation) << b->GetNode().Name() << " listener " << i;
      }
  }

  void PressBack() {
    world->Get<platform::Input>().QueueKey(platform::Key::Back, true);
    world->Step();
    world->Get<platform::Input>().QueueKey(platform::Key::Back, false);
    world->StepFrames(4);
  }

  /// Types the gate's answer on its digit pad and hands it in.
  void AnswerTheGate() {
    auto* gate = At("Canvas/Parent Gate/Gate").GetComponent<ParentGate>();
    for (char c : std::to_string(gate->Current().answer))
      Tap(std::string("Canvas/Parent Gate/Gate/Box/Key ") + c);
    Tap("Canvas/Parent Gate/Gate/Box/Key OK");
  }

  /// Opens the reset dialog the way a parent does: the gate's right answer first.
  Dialog& OpenResetDialog() {
    Tap("Canvas/Reset Button");
    AnswerTheGate();
    world->StepFrames(20);
    return *At("Canvas/Reset Dialog").GetComponent<Dialog>();
  }

  /// The single-letter scene on ba, the second card (opened first), with a robot finger.
  GameManager* OpenBa() {
    {
      platform::World first;
      DataManager::SaveShapeLockedStatus(first.Get<SettingsStore>(), 2, false);
      first.Get<SettingsStore>().Save();
    }
    Open("Album Suku Kata");
    Tap("Canvas/Album/Content/Group-01/Shape-2");
    world->StepFrames(4);
    EXPECT_EQ(world->ActiveSceneName(), "Game Suku Kata");
    finger = std::make_unique<autotrace::RobotFinger>(*world, atlas, options);
    return world->FindComponent<GameManager>();
  }

  void Screenshot(const std::string& name) {
    std::string error;
    auto renderer = platform::OffscreenRenderer::Create(1920, 1080, error);
    ASSERT_TRUE(renderer) << error;
    auto& graphics = world->Get<platform::Graphics>();
    graphics.SetRenderer(renderer.get());
    graphics.DrawFrame();
    // Keeps an almost empty picture from passing as a good screenshot.
    EXPECT_GT(graphics.DrawCalls(), 20);
    EXPECT_TRUE(renderer->SaveScreenshot((std::filesystem::path(JEJAK_BINARY_DIR) / name).string(), error))
        << error;
    // The renderer belongs to this function and dies at its end, so the graphics, which were given
    // a plain pointer to it, must let go first.
    graphics.SetRenderer(nullptr);
  }
};

// The album's three scenes play their music at the stored music volume, as every scene does.
TEST_F(AlbumSceneTest, MusicPlaysAtTheStoredMusicVolume) {
  for (const char* scene : {"Album Suku Kata", "Game Suku Kata", "Album"}) {
    {
      // This world lives only in this block: Save puts the volume on disk, and the scene opened
      // afterwards has to read it from there.
      platform::World first;  // a parent turned the music down on an earlier day
      first.Get<SettingsStore>().SetFloat(keys::kMusicVolume, 0.3f);
      first.Get<SettingsStore>().SetInt(keys::kFirstTime, 1);
      first.Get<SettingsStore>().Save();
    }
    Open(scene);
    auto sources = At("AudioSources").GetComponents<platform::AudioSource>();
    ASSERT_FALSE(sources.empty()) << scene;
    EXPECT_TRUE(sources[0]->IsPlaying()) << scene;
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.3f) << scene;
    // Closed before the next pass writes the settings again through a world of its own.
    world.reset();
  }
}

TEST_F(AlbumSceneTest, TheAlbumShowsEveryLetterOnFourPages) {
  Open("Album Suku Kata");
  auto* album = world->FindComponent<ShapesTable>();
  ASSERT_TRUE(album);
  EXPECT_EQ(album->Cards().size(), 38u);
  // Three stars for each of the 38 letters make 114.
  EXPECT_EQ(album->collectedStarsText->text, "0/114");
  auto* slider = world->FindComponent<ScrollSlider>();
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->groups.size(), 4u);
  EXPECT_EQ(slider->pointers.size(), 4u);
  // With no progress stored, the first card is open and the second waits for it.
  EXPECT_FALSE(album->Cards()[0]->isLocked);
  EXPECT_TRUE(album->Cards()[1]->isLocked);
  ExpectControlsUsable();
  Tap("Canvas/Next Button");
  // Gives the page a second to slide into place, so that its cards are measured where they come to
  // rest.
  world->StepFrames(60);
  // Pages count from zero, so 1 is the second page.
  EXPECT_EQ(slider->currentGroupIndex, 1);
  ExpectControlsUsable();  // the second page's cards
  Screenshot("album-scene.png");
}

// Every letter stands inside its card, its dots and number badges too, beside the stars and the lock
// rather than over them, on a laptop, a wide phone and a tablet alike.
TEST_F(AlbumSceneTest, EveryLetterStaysInsideItsCardAtEveryAspect) {
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{2340, 1080}, Vec2{1440, 1080}}) {
    Open("Album Suku Kata", screen);
    auto* album = world->FindComponent<ShapesTable>();
    ASSERT_TRUE(album);
    ASSERT_EQ(album->Cards().size(), 38u);
    auto* slider = world->FindComponent<ScrollSlider>();
    ASSERT_TRUE(slider);
    for (size_t i = 0; i < album->Cards().size(); ++i) {
      if (i > 0 && i % size_t(album->shapesPerGroup) == 0) {  // the page's cards come out when it shows
        Tap("Canvas/Next Button");
        world->StepFrames(60);
      }
      ASSERT_EQ(slider->currentGroupIndex, int(i) / album->shapesPerGroup);
      Node& node = album->Cards()[i]->GetNode();
      Node* content = node.Find("Content");
      ASSERT_TRUE(content && content->ChildCount() == 1) << node.Name();
      platform::Rect box = content->GetComponent<platform::RectTransform>()->ScreenRect();
      platform::Rect whole = node.GetComponent<platform::RectTransform>()->ScreenRect();
      EXPECT_TRUE(box.x >= whole.x && box.y >= whole.y && box.x + box.width <= whole.x + whole.width &&
                  box.y + box.height <= whole.y + whole.height)
          << node.Name() << ": the letter's place leaves the card";
      int pictures = 0;
      for (auto* image : content->GetComponentsInChildren<platform::Image>()) {
        bool shows = image->Enabled() && image->color.a > 0;
        for (Node* n = &image->GetNode(); shows && n != content; n = n->Parent()) shows = n->ActiveSelf();
        if (!shows) continue;
        ++pictures;
        platform::Affine2 m;
        ASSERT_TRUE(image->GetNode().GetComponent<platform::RectTransform>()->LocalToScreen(m));
        platform::Rect r = platform::TransformedBounds(m, image->PictureRect());
        const float hair = 0.5f;
        EXPECT_TRUE(r.x >= box.x - hair && r.y >= box.y - hair && r.x + r.width <= box.x + box.width + hair &&
                    r.y + r.height <= box.y + box.height + hair)
            << screen.x << "x" << screen.y << " " << node.Name() << ": " << image->GetNode().Name() << " at "
            << r.x << "," << r.y << " " << r.width << "x" << r.height << " sticks out of " << box.x << ","
            << box.y << " " << box.width << "x" << box.height;
      }
      EXPECT_GE(pictures, 2) << node.Name();
    }
  }
}

TEST_F(AlbumSceneTest, TappingCardOneOpensItsLetterWithEveryControl) {
  Open("Album Suku Kata");
  Tap("Canvas/Album/Content/Group-01/Shape-1");
  world->StepFrames(4);
  ASSERT_EQ(world->ActiveSceneName(), "Game Suku Kata");
  auto* manager = world->FindComponent<GameManager>();
  ASSERT_TRUE(manager && manager->shape);
  EXPECT_EQ(manager->shape->GetTitle(), "alif");
  EXPECT_EQ(manager->shapeOrder->text, "1/38");
  EXPECT_TRUE(manager->timer && manager->timer->isRunning);
  EXPECT_TRUE(manager->effectsAudioSource);
  EXPECT_EQ(At("ResetConfirmDialog/Message").GetComponent<platform::Text>()->text,
            "Start the letter alif again?");
  ExpectControlsUsable();
  Tap("Canvas/Colour Button");
  EXPECT_TRUE(At("Canvas/Colour Panel").ActiveSelf());
  Tap("Canvas/Colour Panel/Pencil Red");
  Tap("Canvas/Reset Button");
  EXPECT_FALSE(manager->isRunning) << "the reset dialog waits for an answer";
  ExpectControlsUsable();  // the dialog's buttons and the pencils are live now too
  Tap("ResetConfirmDialog/NoButton");
  EXPECT_TRUE(manager->isRunning);
  world->StepFrames(40);
  Screenshot("single-letter-scene.png");
}

// The single-letter scene helps a child who cannot read as the word scene does: the letter is
// introduced by its spoken instruction, and the hand shows it whole, stroke by stroke, before the first
// stroke, again on the speaker button and after five seconds without a touch.
TEST_F(AlbumSceneTest, TheSingleLetterIsIntroducedAndDemonstratedWhole) {
  GameManager* manager = OpenBa();
  ASSERT_TRUE(manager && manager->shape);
  Shape& letter = *manager->shape;
  EXPECT_EQ(letter.GetTitle(), "ba");
  auto sources = At("AudioSources").GetComponents<platform::AudioSource>();
  ASSERT_GE(sources.size(), 2u);
  ASSERT_TRUE(letter.clipInstruction);
  EXPECT_EQ(sources[1]->clip, letter.clipInstruction) << "surih huruf ba";

  ASSERT_EQ(letter.GetNode().Find("Hints")->ChildCount(), letter.paths.size());
  std::vector<size_t> inOrder(letter.paths.size());
  for (size_t k = 0; k < inOrder.size(); ++k) inOrder[k] = k;
  EXPECT_TRUE(manager->IsDemonstrating());
  std::vector<size_t> shown = HintsShown(letter, 60 * 4);
  ASSERT_GE(shown.size(), inOrder.size());
  EXPECT_EQ(std::vector<size_t>(shown.begin(), shown.begin() + long(inOrder.size())), inOrder);
  for (int f = 0; f < 60 * 10 && manager->IsDemonstrating(); ++f) world->Step();
  ASSERT_FALSE(manager->IsDemonstrating());

  int idle = 0;
  for (; idle < 60 * 8 && !manager->IsDemonstrating(); ++idle) world->Step();
  EXPECT_NEAR(idle / 60.0, manager->hesitationSeconds, 0.5) << "five seconds without a touch";
  for (int f = 0; f < 60 * 10 && manager->IsDemonstrating(); ++f) world->Step();

  Tap("Canvas/Speech Button");
  EXPECT_TRUE(manager->IsDemonstrating());
  ASSERT_TRUE(finger->TraceLetter(manager->shape).completed);
  EXPECT_FALSE(manager->IsDemonstrating()) << "the finger took over";
}

// A miss in the single-letter scene is answered as in the word scene: the start pulses and the hand
// shows the stroke, and the second miss in a row says "cuba lagi". A miss is not an error.
TEST_F(AlbumSceneTest, SingleLetterMissesAreAnsweredByThePulsingStartThenCubaLagi) {
  GameManager* manager = OpenBa();
  ASSERT_TRUE(manager && manager->shape);
  world->StepFrames(26);
  ASSERT_TRUE(manager->answerMissesWithoutWords && manager->clipTryAgain);
  auto tryAgainPlaying = [&] {
    for (platform::AudioSource* source : world->FindComponents<platform::AudioSource>())
      if (source->clip == manager->clipTryAgain && source->GetNode().Name() == "TempAudio") return true;
    return false;
  };
  auto startPulses = [&] {
    for (const auto& number : manager->shape->paths[0]->GetNode().Find("Numbers")->Children())
      if (platform::tweens::IsPlaying(*number, "attention")) return true;
    return false;
  };
  const autotrace::RobotLetter* ba = atlas.ForEnumerator("ba");
  ASSERT_NE(ba, nullptr);
  const platform::Affine2& toWorld = manager->shape->GetNode().LocalToWorld();
  // A press on the letter's dot, which is not where it starts (its body comes first).
  const Vec3 dot = toWorld.Apply(ba->strokes.back().points[0]);
  EXPECT_FALSE(startPulses());
  finger->Press(dot);
  finger->Release(dot);
  EXPECT_EQ(manager->MissesInARow(), 1);
  EXPECT_TRUE(startPulses()) << "the start calls";
  EXPECT_TRUE(manager->shape->GetNode().Find("Hints")->Child(0)->ActiveSelf()) << "the hand shows the stroke";
  EXPECT_FALSE(tryAgainPlaying());
  // The body traced the wrong way round: nothing fills, the second miss in a row.
  const auto& body = ba->strokes[0].points;
  finger->Move(toWorld.Apply(body.back()));
  finger->Press(toWorld.Apply(body.back()));
  for (size_t i = body.size() - 1; i > body.size() / 3; --i) finger->Move(toWorld.Apply(body[i]));
  EXPECT_TRUE(tryAgainPlaying()) << "the second miss in a row";
  EXPECT_EQ(manager->MissesInARow(), 0);
  finger->Release(toWorld.Apply(body[body.size() / 3]));
  EXPECT_FALSE(manager->shape->paths[0]->completed);
  EXPECT_EQ(manager->totalError, 0) << "a miss is not an error";
  ASSERT_TRUE(finger->TraceLetter(manager->shape).completed);
}

TEST_F(AlbumSceneTest, TheRobotTracesLettersAtAChildsPaceForThreeStarsEach) {
  Open("Album Suku Kata");
  autotrace::AlbumRobot robot(*world, atlas);
  // Asks for three letters in a row from a fresh album, so the robot can reach the second and
  // third only if finishing a letter opens the next card.
  autotrace::AlbumRun run = robot.Run(3);
  EXPECT_EQ(run.problem, "");
  ASSERT_EQ(run.letters.size(), 3u);
  for (const auto& letter : run.letters) {
    EXPECT_TRUE(letter.completed) << letter.title;
    EXPECT_EQ(letter.stars, 3) << letter.title << " took " << letter.seconds << " s";
    EXPECT_TRUE(letter.nextOpen) << letter.title;
  }
  // Three letters at three stars each give 9 of the 114.
  EXPECT_EQ(run.starCounter, "9/114");
  auto* album = world->FindComponent<ShapesTable>();
  EXPECT_FALSE(album->Cards()[3]->isLocked) << "the fourth card is open";
  // Index 4 is the fifth card: finishing three letters opens the fourth and no more.
  EXPECT_TRUE(album->Cards()[4]->isLocked);
}

TEST_F(AlbumSceneTest, TheLastLetterLeadsToAnAlbumSceneThatLeadsBack) {
  Open("Album Suku Kata");
  auto& settings = world->Get<SettingsStore>();
  // Opens the last card directly in the records, which spares the test from tracing the 37 letters
  // before it. The false means not locked.
  DataManager::SaveShapeLockedStatus(settings, 38, false);
  // The album, rebuilt from the records, on its last page.
  world->FindComponent<ShapesTable>()->CreateShapes();
  world->StepFrames(2);
  // Stands in for a tap on the last card: the game scene learns its letter from this static
  // choice, so it must be set before LoadGameScene.
  TableShape::selectedShape = AlbumCard{38};
  world->FindComponent<UIEvents>()->LoadGameScene();
  world->StepFrames(4);
  auto* manager = world->FindComponent<GameManager>();
  ASSERT_TRUE(manager && manager->shape);
  EXPECT_EQ(manager->shapeOrder->text, "38/38");
  autotrace::RobotFinger childFinger(*world, atlas, autotrace::ChildPace());
  EXPECT_TRUE(childFinger.TraceLetter(manager->shape).completed);
  // Four seconds for the celebration to end and the next scene to load by itself.
  world->StepFrames(4 * 60);
  ASSERT_EQ(world->ActiveSceneName(), "Album");
  ExpectControlsUsable();
  Screenshot("album-end-scene.png");
  Tap("Canvas/Album Button");
  world->StepFrames(4);
  EXPECT_EQ(world->ActiveSceneName(), "Album Suku Kata");
  // The settings belong to the world and not to a scene, so the reference taken at the start still
  // holds after several scene changes.
  EXPECT_EQ(DataManager::GetShapeStars(settings, 38), TableShape::StarsNumber::THREE);
}

TEST_F(AlbumSceneTest, TheProgressResetStandsBehindTheParentGateAndAConfirmation) {
  Open("Album Suku Kata");
  auto& settings = world->Get<SettingsStore>();
  DataManager::SaveShapeStars(settings, 1, TableShape::StarsNumber::THREE);
  Tap("Canvas/Reset Button");
  ASSERT_TRUE(At("Canvas/Parent Gate/Gate").ActiveSelf()) << "a question for the parent first";
  ExpectControlsUsable();
  world->StepFrames(2);
  Screenshot("album-parent-gate.png");
  AnswerTheGate();
  EXPECT_FALSE(At("Canvas/Parent Gate/Gate").ActiveSelf());
  auto* confirm = At("Canvas/Reset Dialog").GetComponent<Dialog>();
  ASSERT_TRUE(confirm->visible) << "then the question whether to delete everything";
  ExpectControlsUsable();
  Tap("Canvas/Reset Dialog/NoButton");
  EXPECT_FALSE(confirm->visible);
  EXPECT_TRUE(settings.HasKey(keys::ShapeStarsKey(1))) << "no keeps everything";

  Tap("Canvas/Reset Button");
  AnswerTheGate();
  Tap("Canvas/Reset Dialog/YesButton");
  world->StepFrames(4);
  EXPECT_FALSE(settings.HasKey(keys::ShapeStarsKey(1)));
  ASSERT_EQ(world->ActiveSceneName(), "Album Suku Kata");
  EXPECT_EQ(world->FindComponent<ShapesTable>()->collectedStarsText->text, "0/114")
      << "the album starts again";
}

}  // namespace
}  // namespace jejak::tracingscene

namespace jejak::tracingscene {
namespace {

// A phone's back button leads out of each album scene as its on-screen button does, and
// closes whatever panel is open over it before that.
TEST_F(AlbumSceneTest, TheBackKeyLeavesEachAlbumSceneAndClosesAnOpenPanelFirst) {
  const struct {
    const char* scene;
    const char* back;
  } cases[] = {
      {"Album Suku Kata", "home"}, {"Game Suku Kata", "Album Suku Kata"}, {"Album", "Album Suku Kata"}};
  for (const auto& c : cases) {
    Open(c.scene);
    PressBack();
    EXPECT_EQ(world->ActiveSceneName(), c.back) << c.scene;
    world.reset();
  }

  Open("Album Suku Kata");
  Tap("Canvas/Reset Button");
  ASSERT_TRUE(At("Canvas/Parent Gate/Gate").ActiveSelf());
  PressBack();
  EXPECT_FALSE(At("Canvas/Parent Gate/Gate").ActiveSelf()) << "the gate closes";
  EXPECT_EQ(world->ActiveSceneName(), "Album Suku Kata");
  Dialog& dialog = OpenResetDialog();
  ASSERT_TRUE(dialog.visible);
  PressBack();
  EXPECT_FALSE(dialog.visible) << "the dialog closes";
  EXPECT_EQ(world->ActiveSceneName(), "Album Suku Kata");
  world.reset();

  Open("Game Suku Kata");
  auto* manager = world->FindComponent<GameManager>();
  Tap("Canvas/Reset Button");
  ASSERT_FALSE(manager->isRunning);
  PressBack();
  EXPECT_TRUE(manager->isRunning) << "back is the dialog's no";
  EXPECT_EQ(world->ActiveSceneName(), "Game Suku Kata");
}

// While a dialog is open a tap anywhere lands on the dialog or its backdrop: nothing behind it
// (an album card, a page button) can be pressed.
TEST_F(AlbumSceneTest, AnOpenDialogTakesEveryTap) {
  for (const char* scene : {"Album Suku Kata", "Game Suku Kata"}) {
    Open(scene);
    for (Dialog* dialog : world->FindComponents<Dialog>(true)) {
      dialog->Show();
      world->StepFrames(30);
      Node* backdrop = world->FindByName("WhiteArea");
      ASSERT_TRUE(backdrop) << scene;
      auto& router = world->Get<platform::PointerRouter>();
      Vec2 size = world->ScreenSize();
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 6; ++j) {
          Vec2 point{size.x * (0.02f + 0.96f * float(i) / 8), size.y * (0.02f + 0.96f * float(j) / 6)};
          Node* hit = router.HitTest(point);
          EXPECT_TRUE(hit && (hit == &dialog->GetNode() || hit->IsChildOf(&dialog->GetNode()) ||
                              hit->IsChildOf(backdrop)))
              << scene << ": a tap at " << point.x << "," << point.y << " reaches "
              << (hit ? hit->Name() : "nothing");
        }
      dialog->Hide();
      world->StepFrames(30);
    }
    world.reset();
  }
  Open("Album Suku Kata");
  OpenResetDialog();
  Tap("Canvas/Album/Content/Group-01/Shape-1");
  EXPECT_EQ(world->ActiveSceneName(), "Album Suku Kata") << "the card behind the dialog stays shut";
}

}  // namespace
}  // namespace jejak::tracingscene

namespace jejak::tracingscene {
namespace {

// "Delete all progress" starts the whole game again: the album, the stars, the owl's outfits, every
// map's levels (the syllables map keeps its own in two files) and the own words go; the sound a
// parent set, the prompts' counters, the window's size and the caches stay.
TEST_F(AlbumSceneTest, TheResetClearsEveryKindOfProgressAndNothingElse) {
  Open("Album Suku Kata");
  auto& settings = world->Get<SettingsStore>();
  const std::vector<std::string> progress{keys::ShapeStarsKey(1),     keys::ShapeIsLockedKey(2),
                                          keys::LevelCompletedKey(3), keys::LevelTotalStarKey(3),
                                          keys::OwnWordKey(5000),     std::string(keys::kTotalStarCollected),
                                          keys::SkinIdKey("Hat", 2),  keys::CurrentSkinIdKey("Hat")};
  for (const std::string& key : progress) settings.SetInt(key, 2);
  settings.SetFloat(keys::kMusicVolume, 0.3f);
  settings.SetString(keys::kReviewClicked, keys::kReviewDoneMarker);
  settings.SetInt(keys::kReviewCounter, 7);
  settings.Save();
  std::string error;
  for (const char* file : {"PetaAbcKecil.dat", "PetaAbcKecilStar.dat"})
    ASSERT_TRUE(WriteIntListFile(dataFolder / file, {0, 1, 2}, error)) << error;
  for (const char* file : {"window.txt", "notes.txt"}) std::ofstream(dataFolder / file) << "1280 720\n";

  OpenResetDialog();
  Tap("Canvas/Reset Dialog/YesButton");
  world->StepFrames(4);
  ASSERT_EQ(world->ActiveSceneName(), "Album Suku Kata");
  for (const std::string& key : progress) EXPECT_FALSE(settings.HasKey(key)) << key;
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "PetaAbcKecil.dat"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "PetaAbcKecilStar.dat"));
  EXPECT_FLOAT_EQ(settings.GetFloat(keys::kMusicVolume), 0.3f);
  EXPECT_EQ(settings.GetString(keys::kReviewClicked), keys::kReviewDoneMarker);
  EXPECT_EQ(settings.GetInt(keys::kReviewCounter), 7);
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "window.txt"));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "notes.txt"));

  // The syllables map, opened afterwards, has its first level to play and none done.
  world->SetBuildList({"Peta Abc Kecil", "tracing store", "home"});
  ASSERT_TRUE(world->LoadSceneNow("Peta Abc Kecil", &error)) << error;
  world->StepFrames(4);
  auto* store = LevelSelectionUnlock::Instance();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->levelUnlockData.empty());
  EXPECT_TRUE(store->starLevelUnlockData.empty() || store->starLevelUnlockData[0] == 0);
}

}  // namespace
}  // namespace jejak::tracingscene
