// The tracing scene as shipped: what its start-up needs is there, the controls are large
// enough and bound, the row reads right to left, and a robot finger traces real words.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/autotrace/autotrace_command.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_cache.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/navigation/dialog.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/sound_keys.h"
#include "tracing/engine/joined_word.h"
#include "tracing/shapes/audio_sources.h"
#include "tracing/shapes/common_util.h"
#include "tracing/shapes/shapes_manager.h"
#include "tracing/timer/progress.h"
#include "tracing/timer/timer.h"
#include "tracing_scene_fixture.h"

namespace jejak::tracingscene {
namespace {

TEST_F(TracingSceneTest, StartsWithEverythingItNeedsAndDraws) {
  Load("sai", 1);  // saya
  GameManagerSukuKata& m = Manager();
  ASSERT_TRUE(m.shape);
  EXPECT_EQ(m.shape->GetTitle(), "sin");
  EXPECT_TRUE(m.gopanelTransition->ActiveSelf());
  EXPECT_FALSE(At("Scenery/Garden").ActiveSelf());
  EXPECT_TRUE(At("Scenery/Beach").ActiveSelf());
  EXPECT_GE(m.goPropsEnvironment.size(), 2u);
  EXPECT_TRUE(m.effectsAudioSource) << "the second source of AudioSources";
  EXPECT_GE(At("AudioSources").GetComponents<platform::AudioSource>().size(), 2u);
  EXPECT_TRUE(m.timer && m.timer->isRunning);
  ASSERT_TRUE(m.timer->progress);
  EXPECT_EQ(m.timer->progress->levelStars.size(), 3u);
  EXPECT_TRUE(m.currentPencil && m.currentPencil->GetNode().Child(0)->ActiveSelf());
  EXPECT_GE(At("Canvas/Colour Panel").ChildCount(), 5u);
  EXPECT_FALSE(m.goPanelColor->ActiveSelf());
  EXPECT_NE(At("ResetConfirmDialog").GetComponent<Dialog>(), nullptr);
  EXPECT_EQ(At("ResetConfirmDialog/Message").GetComponent<platform::Text>()->text,
            "Start the letter sin again?");
  EXPECT_NE(At("NextButton").GetComponent<platform::Animator>(), nullptr);
  EXPECT_FALSE(At("NextButton").GetComponent<platform::Animator>()->GetBool("Select"));
  EXPECT_FALSE(m.img->GetNode().ActiveSelf()) << "the fit probe is hidden after the fit";

  // Every control a child can press is big enough, and every button reaches its handler.
  EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{});
  Tap("Canvas/Colour Button");
  Tap("Canvas/Reset Button");  // the dialog's buttons are live now too
  EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{});
  for (platform::Button* b : world->FindComponents<platform::Button>(true))
    for (size_t i = 0; i < b->onClick.PersistentListenerCount(); ++i) {
      const platform::PersistentListener& l = b->onClick.PersistentListenerAt(i);
      EXPECT_TRUE(l.target && l.operation) << b->GetNode().Name() << " listener " << i;
    }
  Tap("ResetConfirmDialog/NoButton");

  // One frame drawn once the transition has faded, to look at.
  world->StepFrames(40);
  std::string error;
  auto renderer = platform::OffscreenRenderer::Create(1920, 1080, error);
  ASSERT_TRUE(renderer) << error;
  auto& graphics = world->Get<platform::Graphics>();
  graphics.SetRenderer(renderer.get());
  graphics.DrawFrame();
  EXPECT_GT(graphics.DrawCalls(), 30);
  EXPECT_TRUE(renderer->SaveScreenshot(
      (std::filesystem::path(JEJAK_BINARY_DIR) / "tracing-scene.png").string(), error))
      << error;
  graphics.SetRenderer(nullptr);
}

// The catalogue lists every letter, but only the word's letters are loaded, each when it is due.
TEST_F(TracingSceneTest, LoadsOnlyTheLettersItsWordNeeds) {
  Load("sai");  // saya: sin, alif, ya
  GameManagerSukuKata& m = Manager();
  ShapesManager* catalogue = ShapesManager::instance.Get();
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->shapes.size(), m.alphabets.size());
  auto loaded = [&] {
    std::string letters, placeholders;
    for (size_t i = 0; i < m.alphabets.size(); ++i) {
      EXPECT_TRUE(catalogue->shapes[i].gamePrefab) << "the list stays complete";
      if (catalogue->shapes[i].gamePrefab.IsLoaded()) letters += m.alphabets[i];
      if (i < m.dummyLetterGO.size() && m.dummyLetterGO[i].IsLoaded()) placeholders += m.alphabets[i];
    }
    return letters + "/" + placeholders;
  };
  EXPECT_EQ(loaded(), "s/ai") << "the letter being traced, and placeholders for the rest";
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  world->StepFrames(3);
  EXPECT_EQ(loaded(), "as/ai");
  // The next word's scene (the catalogue outlives it): the letters before are let go, and only the
  // new word's are loaded again. A letter dropped from the asset cache meanwhile comes back whole.
  world->Get<SettingsStore>().SetString(keys::kWordToTrace, "b");
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("tracing", &error)) << error;
  ASSERT_EQ(ShapesManager::instance.Get(), catalogue);
  platform::AssetCache::Global().SetKeptUnused(0, 0);
  platform::AssetCache::Global().Trim();
  platform::AssetCache::Global().SetKeptUnused(platform::AssetCache::kKeptUnused,
                                               platform::AssetCache::kKeptUnusedBytes);
  world->StepFrames(6);
  std::string letters;
  for (size_t i = 0; i < catalogue->shapes.size(); ++i)
    if (catalogue->shapes[i].gamePrefab.IsLoaded()) letters += Manager().alphabets[i];
  EXPECT_EQ(letters, "b");
  finger = std::make_unique<autotrace::RobotFinger>(*world, atlas, options);
  EXPECT_TRUE(finger->TraceCurrentLetter().completed);
}

TEST_F(TracingSceneTest, AFreshInstallSpeaksTheFirstLetterAtTheDefaultVolume) {
  ASSERT_FALSE(std::filesystem::exists(dataFolder / SettingsStore::kFileName));
  Load("saya");
  world->StepFrames(30);  // the letter's name comes half a second after the start
  auto& settings = world->Get<SettingsStore>();
  EXPECT_EQ(settings.GetInt(keys::kFirstTime), 1);
  EXPECT_FLOAT_EQ(settings.GetFloat(keys::kSfxVolume), keys::kDefaultSfxVolume);
  auto sources = At("AudioSources").GetComponents<platform::AudioSource>();
  ASSERT_GE(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->IsPlaying()) << "the music loop";
  EXPECT_FLOAT_EQ(sources[0]->volume, keys::kDefaultMusicVolume);
  EXPECT_TRUE(sources[1]->IsPlaying()) << "the letter's name, in the instruction to trace it";
  ASSERT_TRUE(Manager().speakInstruction);
  EXPECT_EQ(sources[1]->clip, Manager().shape->clipInstruction);
  EXPECT_FLOAT_EQ(sources[1]->volume, keys::kDefaultSfxVolume);
}

// Every clip of the scene, its own answers as well as the clip players', starts at the effects
// volume stored at that moment, so a change (from the home screen's slider) applies from the next
// clip on; the letter's name on the voice source too.
TEST_F(TracingSceneTest, EveryClipStartsAtTheEffectsVolumeStoredWhenItStarts) {
  Load("b");
  world->StepFrames(30);
  GameManagerSukuKata& m = Manager();
  auto& settings = world->Get<SettingsStore>();
  auto tryAgainVolumes = [&] {
    std::vector<float> out;
    for (platform::AudioSource* source : world->FindComponents<platform::AudioSource>())
      if (source->clip == m.clipTryAgain && source->GetNode().Name() == "TempAudio")
        out.push_back(source->volume);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto missTwice = [&] {
    for (int i = 0; i < 2; ++i) {
      finger->Press({-5.5f, 2.6f, 0});  // in the sky, off the letter and every control
      finger->Release({-5.5f, 2.6f, 0});
    }
  };
  settings.SetFloat(keys::kSfxVolume, 0.3f);
  missTwice();
  EXPECT_EQ(tryAgainVolumes(), std::vector<float>{0.3f});
  settings.SetFloat(keys::kSfxVolume, 0.6f);
  missTwice();
  EXPECT_EQ(tryAgainVolumes(), (std::vector<float>{0.3f, 0.6f})) << "the first keeps its volume";
  m.shape->Spell();
  auto sources = At("AudioSources").GetComponents<platform::AudioSource>();
  ASSERT_GE(sources.size(), 2u);
  EXPECT_EQ(sources[1]->clip, m.shape->clip);
  EXPECT_FLOAT_EQ(sources[1]->volume, 0.6f);
}

// Music starts at the stored music volume: not even the first moment sounds at the volume
// written in the scene file (0.8), which a parent who turned the music down would hear.
TEST_F(TracingSceneTest, TheMusicStartsAtTheStoredMusicVolume) {
  world = std::make_unique<platform::World>(std::make_unique<platform::FixedStepClock>());
  world->SetBuildList({"tracing"});
  world->SetSceneBuilder(platform::MakeSceneBuilder());
  auto& settings = world->Get<SettingsStore>();
  settings.SetString(keys::kWordToTrace, "b");
  settings.SetInt(keys::kFirstTime, 1);
  settings.SetFloat(keys::kMusicVolume, 0.25f);
  settings.SetFloat(keys::kSfxVolume, 1.0f);
  auto soundingVolumes = [] {
    std::vector<int> out;
    for (int i = 0, n = Mix_AllocateChannels(-1); i < n; ++i)
      if (Mix_Playing(i) && !Mix_Paused(i)) out.push_back(Mix_Volume(i, -1));
    return out;
  };
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("tracing", &error)) << error;
  auto music = At("AudioSources").GetComponents<platform::AudioSource>()[0];
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(soundingVolumes(), std::vector<int>{}) << "nothing sounds before the scene has started";
  world->Step();
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  EXPECT_EQ(soundingVolumes(), std::vector<int>{32});  // 0.25 of 128
}

TEST_F(TracingSceneTest, TheHandShrinksWhileAFingerIsDown) {
  Load("saya");
  world->StepFrames(2);
  GameManagerSukuKata& m = Manager();
  ASSERT_TRUE(m.hand);
  auto& input = world->Get<platform::Input>();
  input.QueuePointerDown({200, 700});  // the scene's PointerEvents hears presses anywhere
  world->Step();
  EXPECT_FLOAT_EQ(m.hand->LocalScale().x, m.cursorClickSize.x);
  input.QueuePointerUp({200, 700});
  world->Step();
  EXPECT_FLOAT_EQ(m.hand->LocalScale().x, m.cursorDefaultSize.x);
  EXPECT_NE(m.cursorClickSize.x, m.cursorDefaultSize.x);
}

TEST_F(TracingSceneTest, TheRowReadsRightToLeft) {
  Load("sai");  // saya
  Node& row = *Manager().shapeParent;
  ASSERT_EQ(row.ChildCount(), 3u);
  for (size_t i = 1; i < row.ChildCount(); ++i)
    EXPECT_LT(row.Child(i)->WorldPosition().x, row.Child(i - 1)->WorldPosition().x) << i;
  EXPECT_GT(row.Child(0)->WorldPosition().x, 0) << "the first letter stands at the right";

  // The second letter is traced where its placeholder stood, left of the first.
  Vec3 placeholder = row.Child(1)->WorldPosition();
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  ASSERT_EQ(row.ChildCount(), 4u);
  EXPECT_FALSE(row.Child(1)->ActiveSelf());
  EXPECT_EQ(Manager().shape->GetNode().Parent(), &row);
  EXPECT_NEAR(Manager().shape->GetNode().WorldPosition().x, placeholder.x, 0.05f);
}

TEST_F(TracingSceneTest, TheRobotTracesAWordWithoutAnError) {
  struct Case {
    bool sloppy, child;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (auto c : cases) {
    options.sloppy = c.sloppy;
    options.child = c.child;
    Load("sai");  // saya
    auto runs = finger->TraceWord();
    ASSERT_EQ(runs.size(), 3u) << "sloppy " << c.sloppy;
    const char* titles[] = {"sin", "alif", "ya"};
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].title, titles[i]);
      EXPECT_TRUE(runs[i].completed) << autotrace::FormatRun(runs[i]) << " sloppy " << c.sloppy;
      EXPECT_EQ(runs[i].errors, 0) << autotrace::FormatRun(runs[i]) << " sloppy " << c.sloppy;
    }
    EXPECT_EQ(Manager().totalError, 0);
    EXPECT_EQ(Manager().countLetterComplete, 3);
    // The strokes took the starting crayon's colour.
    platform::Color ink = At("Canvas/Colour Panel/Pencil Blue").GetComponent<platform::Image>()->color;
    Shape* first = Manager().shapeParent->Child(0)->GetComponent<Shape>();
    ASSERT_NE(first, nullptr);
    platform::Color fill = first->paths[0]->FillImage()->color;
    EXPECT_NEAR(fill.r, ink.r, 0.01f);
    EXPECT_NEAR(fill.g, ink.g, 0.01f);
    EXPECT_NEAR(fill.b, ink.b, 0.01f);
  }
}

TEST_F(TracingSceneTest, LeavingTheLetterMidStrokeCostsExactlyOneError) {
  Load("a");  // alif: one long stroke
  auto path = finger->StrokeFrames(Manager().shape->GetNode(), CurrentStrokes().strokes[0]);
  ASSERT_GT(path.size(), 12u);
  finger->Move(path[0]);
  finger->Press(path[0]);
  for (size_t i = 1; i < path.size() / 2; ++i) finger->Move(path[i]);
  ASSERT_TRUE(Manager().path) << "the stroke is under way";
  EXPECT_GT(Manager().fillAmount, 0.2f);
  // Off the letter into the sky for a while and back along the rest, finger still down.
  for (int i = 0; i < 10; ++i) finger->Move({-3.5f, 3.2f, 0});
  for (size_t i = path.size() / 2; i < path.size(); ++i) finger->Move(path[i]);
  finger->Release(path.back());
  EXPECT_EQ(Manager().totalError, 1);
  EXPECT_FALSE(Manager().shape->paths[0]->completed) << "the stroke was emptied, not finished";
  EXPECT_EQ(Manager().shape->paths[0]->FillImage()->fillAmount, 0);

  auto run = finger->TraceCurrentLetter();
  EXPECT_TRUE(run.completed) << autotrace::FormatRun(run);
  EXPECT_EQ(run.errors, 0);
  EXPECT_EQ(Manager().totalError, 1);
}

TEST_F(TracingSceneTest, TheResetDialogPausesFillingAndYesResetsOnlyTheCurrentLetter) {
  Load("aj");  // alif, then jim: its body in one touch, then its dot
  Shape* alif = Manager().shape.Get();
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  Shape* jim = Manager().shape.Get();
  ASSERT_NE(jim, alif);
  ASSERT_EQ(jim->paths.size(), 6u);
  TraceStrokes(0, 4);
  ASSERT_TRUE(jim->paths[0]->completed && jim->paths[4]->completed);

  auto* dialog = At("ResetConfirmDialog").GetComponent<Dialog>();
  Tap("Canvas/Reset Button");
  EXPECT_TRUE(dialog->visible);
  EXPECT_TRUE(At("ResetConfirmDialog/YesButton").ActiveInHierarchy());
  EXPECT_TRUE(At("Canvas/WhiteArea/Shade").ActiveInHierarchy());
  EXPECT_FALSE(Manager().isRunning);
  TraceStrokes(5, 5);  // the dialog is up: strokes start but do not fill
  EXPECT_FALSE(jim->paths[5]->completed);
  EXPECT_EQ(jim->paths[5]->FillImage()->fillAmount, 0);

  Tap("ResetConfirmDialog/NoButton");
  EXPECT_FALSE(dialog->visible);
  EXPECT_FALSE(At("ResetConfirmDialog/YesButton").ActiveInHierarchy());
  EXPECT_FALSE(At("Canvas/WhiteArea/Shade").ActiveInHierarchy());
  EXPECT_TRUE(Manager().isRunning);
  EXPECT_TRUE(jim->paths[4]->completed) << "No keeps the letter";

  Tap("Canvas/Reset Button");
  Tap("ResetConfirmDialog/YesButton");
  EXPECT_FALSE(dialog->visible);
  EXPECT_TRUE(Manager().isRunning);
  for (auto& p : jim->paths) EXPECT_FALSE(p->completed) << "Yes resets the current letter";
  EXPECT_TRUE(alif->completed) << "letters already traced stay complete";
  EXPECT_TRUE(alif->paths[0]->completed);
  EXPECT_EQ(Manager().shape.Get(), jim);
  EXPECT_TRUE(finger->TraceCurrentLetter().completed);
  EXPECT_EQ(Manager().totalError, 0);
}

// Before its first stroke the hand shows the whole letter once, stroke by stroke; the speaker button
// shows it again.
TEST_F(TracingSceneTest, TheDemonstrationPlaysEveryStrokeInOrder) {
  Load("j");  // jim: its body in five strokes, then its dot
  Shape& letter = *Manager().shape;
  ASSERT_TRUE(Manager().demonstrateWholeLetter);
  Node* hints = letter.GetNode().Find("Hints");
  ASSERT_NE(hints, nullptr);
  const size_t n = letter.paths.size();
  ASSERT_EQ(hints->ChildCount(), n);
  auto watch = [&](int frames) {
    std::vector<size_t> shown;
    for (int f = 0; f < frames; ++f) {
      world->Step();
      for (size_t k = 0; k < n; ++k)
        if (hints->Child(k)->ActiveSelf() && (shown.empty() || shown.back() != k)) shown.push_back(k);
    }
    return shown;
  };
  std::vector<size_t> inOrder(n);
  for (size_t k = 0; k < n; ++k) inOrder[k] = k;
  std::vector<size_t> shown = watch(60 * 12);
  ASSERT_GE(shown.size(), n);
  EXPECT_EQ(std::vector<size_t>(shown.begin(), shown.begin() + long(n)), inOrder);
  EXPECT_FALSE(Manager().IsDemonstrating());

  Tap("Canvas/Speech Button");
  EXPECT_TRUE(Manager().IsDemonstrating());
  shown = watch(60 * 12);
  ASSERT_GE(shown.size(), n);
  EXPECT_EQ(std::vector<size_t>(shown.begin(), shown.begin() + long(n)), inOrder);

  // Five seconds without a touch and the hand shows it again.
  Manager().DemonstrateWholeLetter();
  for (int f = 0; f < 60 * 10 && Manager().IsDemonstrating(); ++f) world->Step();
  ASSERT_FALSE(Manager().IsDemonstrating());
  int idle = 0;
  for (; idle < 60 * 8 && !Manager().IsDemonstrating(); ++idle) world->Step();
  EXPECT_NEAR(idle / 60.0, Manager().hesitationSeconds, 0.5);

  // A stroke start stops it: the finger takes over.
  Manager().DemonstrateWholeLetter();
  world->StepFrames(30);
  EXPECT_TRUE(Manager().IsDemonstrating());
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  EXPECT_FALSE(Manager().IsDemonstrating());
}

// The speaker button says the letter being traced, also when earlier letters of the word are done.
TEST_F(TracingSceneTest, TheSpeakerSaysTheLetterBeingTraced) {
  Load("saya");
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  Shape& current = *Manager().shape;
  ASSERT_NE(current.clip, world->FindComponent<Shape>()->clip) << "the word's first letter is another";
  world->StepFrames(90);  // past the new letter's own introduction
  Tap("Canvas/Speech Button");
  auto sources = At("AudioSources").GetComponents<platform::AudioSource>();
  ASSERT_GE(sources.size(), 2u);
  EXPECT_EQ(sources[1]->clip, current.clip);
}

// A wrong press is answered without a word first, then with "cuba lagi" at the second miss in a row.
TEST_F(TracingSceneTest, MissesAreAnsweredByTheStartAndTheHandThenCubaLagi) {
  Load("b");
  world->StepFrames(30);
  GameManagerSukuKata& m = Manager();
  ASSERT_TRUE(m.answerMissesWithoutWords && m.clipTryAgain);
  auto tryAgainPlaying = [&] {
    for (platform::AudioSource* source : world->FindComponents<platform::AudioSource>())
      if (source->clip == m.clipTryAgain && source->GetNode().Name() == "TempAudio") return true;
    return false;
  };
  Node* firstHint = m.shape->GetNode().Find("Hints")->Child(0);
  // A tap in the sky, off the letter and every control.
  finger->Press({-5.5f, 2.6f, 0});
  finger->Release({-5.5f, 2.6f, 0});
  EXPECT_EQ(m.MissesInARow(), 1);
  EXPECT_TRUE(firstHint->ActiveSelf()) << "the hand shows the first stroke";
  EXPECT_FALSE(tryAgainPlaying());
  // A press on the letter's dot, which is not where it starts.
  const autotrace::RobotLetter* ba = atlas.ForEnumerator("ba");
  ASSERT_NE(ba, nullptr);
  Vec3 dot = m.shape->GetNode().LocalToWorld().Apply(ba->strokes.back().points[0]);
  finger->Press(dot);
  EXPECT_TRUE(tryAgainPlaying()) << "the second miss in a row";
  finger->Release(dot);
  EXPECT_EQ(m.MissesInARow(), 0);
  EXPECT_EQ(m.totalError, 0) << "a miss is not an error";
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
}

// Wau's head traced the wrong way round: nothing fills, and the start and the hand show the way.
TEST_F(TracingSceneTest, AStrokeTracedTheWrongWayIsAMiss) {
  Load("o");  // wau
  world->StepFrames(30);
  const autotrace::RobotLetter* wau = atlas.ForEnumerator("wau");
  ASSERT_NE(wau, nullptr);
  const auto& head = wau->strokes[0].points;
  const platform::Affine2& toWorld = Manager().shape->GetNode().LocalToWorld();
  auto at = [&](size_t i) { return Vec3(toWorld.Apply(head[i])); };
  finger->Move(at(0));
  finger->Press(at(0));
  for (size_t i = head.size() - 1; i > head.size() / 3; --i) finger->Move(at(i));
  EXPECT_EQ(Manager().MissesInARow(), 1);
  EXPECT_EQ(Manager().totalError, 0) << "the finger stayed on the letter";
  EXPECT_FALSE(Manager().shape->paths[0]->completed);
  finger->Release(at(head.size() / 3));
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
}

// The word above the row is the word as it is written, the letter being traced shown apart: for
// kuda (کودا) wau, dal and alif join nothing after them.
TEST_F(TracingSceneTest, TheJoinedWordFollowsTheLetterBeingTraced) {
  Load("koda");
  JoinedWord* word = Manager().joinedWord.Get();
  ASSERT_NE(word, nullptr);
  const std::string zwj = "\xE2\x80\x8D";
  struct Step {
    std::string current, done;
  } steps[] = {{"ک" + zwj, ""}, {"کو", "ک" + zwj}, {"کود", "کو"}, {"کودا", "کود"}};
  for (const Step& s : steps) {
    EXPECT_EQ(word->word->text, "کودا");
    ASSERT_EQ(word->word->leads.size(), 2u);
    EXPECT_EQ(word->word->leads[0].text, s.current);
    EXPECT_EQ(word->word->leads[1].text, s.done);
    EXPECT_EQ(word->current->text, "") << "the colours are cut from the one word";
    ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  }
  ASSERT_EQ(word->word->leads.size(), 1u);
  EXPECT_EQ(word->word->leads[0].text, "کودا");
  // It stands above the row, its right end (where the word begins) over the row's.
  Node& first = *Manager().shapeParent->Child(0);
  EXPECT_GT(word->GetNode().WorldPosition().y, first.WorldPosition().y + 0.5f);
}

// A long word's row on a phone whose edges are covered (a notch, rounded corners): both its ends stay
// within the uncovered part.
TEST_F(TracingSceneTest, ALongWordFitsTheScreensUncoveredPart) {
  world = std::make_unique<platform::World>();
  world->SetBuildList({"tracing"});
  world->SetSceneBuilder(platform::MakeSceneBuilder());
  world->SetSafeAreaInsets({260, 0, 260, 60});
  world->Get<SettingsStore>().SetString(keys::kWordToTrace, "tmbikaiy");  // tembikai
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("tracing", &error)) << error;
  world->StepFrames(6);
  Node& row = *Manager().shapeParent;
  const Vec2 screen = world->ScreenSize();
  for (size_t i = 0; i < row.ChildCount(); ++i) {
    const platform::Rect r = row.Child(i)->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, 260) << i;
    EXPECT_LE(r.x + r.width, screen.x - 260) << i;
  }
}

// A long word's row reaches under the sun: the word above it moves left onto plain sky, clear of the sun
// and the cloud beside it, in the garden and on the beach.
TEST_F(TracingSceneTest, ALongWordIsWrittenOnPlainSky) {
  for (const auto& [environment, place] : {std::pair{0, "Garden"}, std::pair{1, "Beach"}}) {
    Load("tmbikaiy", environment);  // tembikai
    const float right = Manager().joinedWord->GetNode().WorldPosition().x;
    for (const char* name : {"Sun", "Cloud Right"}) {
      Node& node = At(std::string("Scenery/") + place + "/" + name);
      ASSERT_TRUE(node.ActiveInHierarchy()) << place;
      const float left =
          node.WorldPosition().x -
          node.GetComponent<platform::SpriteRenderer>()->DrawSize().x * node.LossyScale().x / 2;
      EXPECT_LT(right, left) << place << " " << name;
    }
  }
}

// A reduplicated word (anak-anak, انق٢) shows its ٢ in the row too: after the last letter, so left of it
// as Jawi reads, clear of it and in view, and still there once every letter is traced.
TEST_F(TracingSceneTest, TheRepetitionSignStandsInTheRowAfterTheWord) {
  Load("anq2");
  Node& row = *Manager().shapeParent;
  ASSERT_EQ(Manager().word, "anq");
  ASSERT_EQ(row.ChildCount(), 4u);
  Node& sign = *row.Child(3);
  auto* text = sign.GetComponent<platform::TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "\xD9\xA2");
  Node& last = *row.Child(2);
  auto* rect = last.GetComponent<platform::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const float lastLeft = last.WorldPosition().x - rect->Width() / 2 * last.LossyScale().x;
  EXPECT_LT(sign.WorldPosition().x, lastLeft) << "after the last letter, as Jawi reads";
  auto* camera = platform::Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  const float halfWidth = camera->orthographicSize * 16.0f / 9.0f;
  EXPECT_GT(sign.WorldPosition().x, camera->GetNode().WorldPosition().x - halfWidth) << "in view";
  for (auto& run : finger->TraceWord()) EXPECT_TRUE(run.completed) << run.title;
  EXPECT_TRUE(sign.ActiveInHierarchy());
}

// A touch starts on a target of 48 dp at least (144 canvas units, the canvas being 1080 units tall):
// every letter alone, and the first letter of long words, whose row is shrunk to fit the view.
// The start targets and the order numbers on them stay large in a long word's shrunk row: a target at
// least 48 dp across, a number at least 64 px across at 1080 lines.
TEST_F(TracingSceneTest, EveryStartTargetIsAtLeast48DpAndItsNumber64Px) {
  std::vector<std::string> words{"matahari", "kociN", "tmbikaiy"};  // matahari, kucing, tembikai
  for (char c : std::string(GameManagerSukuKata::kDefaultAlphabets)) words.push_back(std::string(1, c));
  for (const std::string& word : words) {
    Load(word);
    Shape& letter = *Manager().shape;
    auto* camera = platform::Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    const float canvasUnitsPerWorld = 1080.0f / (2 * camera->orthographicSize);
    for (auto& path : letter.paths) {
      Node* start = path->GetNode().Find("Start");
      Node* numbers = path->GetNode().Find("Numbers");
      ASSERT_TRUE(start && numbers && numbers->Child(0));
      if (!numbers->Child(0)->GetComponent<platform::Image>()) continue;  // carries on a touch
      auto* circle = start->GetComponent<platform::CircleCollider2D>();
      ASSERT_NE(circle, nullptr);
      float across = 2 * circle->Radius() * start->LossyScale().x * canvasUnitsPerWorld;
      EXPECT_GE(across, 144) << word << " " << letter.GetTitle() << " " << path->GetNode().Name();
      Node& number = *numbers->Child(0);
      float badge = number.GetComponent<platform::RectTransform>()->Width() * number.LossyScale().x *
                    canvasUnitsPerWorld;
      EXPECT_GE(badge, 63.9f) << word << " " << letter.GetTitle() << " " << path->GetNode().Name();
    }
  }
}

TEST_F(TracingSceneTest, EveryLetterOfTheAlphabetTracesCleanly) {
  // What --autotrace-all runs: each letter as a one-letter word, the scene loaded anew for each; a
  // young child's finger three times over, each time with its own pace, wobble, lifts and pauses: it
  // finishes every letter, now and then after a slip and a second try.
  struct Case {
    bool sloppy, child;
    uint32_t seed;
  } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 1}, {false, true, 2}, {false, true, 3}};
  for (auto c : cases) {
    Load("a");
    TraceOptions all;
    all.autotraceAll = true;
    all.sloppy = c.sloppy;
    all.child = c.child;
    all.seed = c.seed;
    TraceRun run(all);
    std::ostringstream out;
    std::string label = std::string(c.sloppy  ? "sloppy"
                                    : c.child ? "child"
                                              : "clean") +
                        " seed " + std::to_string(c.seed) + "\n";
    EXPECT_EQ(run.Run(*world, out), 0) << label << out.str();
    if (!c.child) {
      EXPECT_NE(out.str().find("38 of 38 letters completed, 0 error(s)"), std::string::npos)
          << label << out.str();
      continue;
    }
    int errors = -1;
    const size_t at = out.str().find("38 of 38 letters completed, ");
    ASSERT_NE(at, std::string::npos) << label << out.str();
    std::istringstream(out.str().substr(at + 28)) >> errors;
    EXPECT_GE(errors, 0) << label << out.str();
    EXPECT_LE(errors, 6) << "a slip in at most one letter in six\n" << label << out.str();
  }
}

}  // namespace
}  // namespace jejak::tracingscene

namespace jejak::tracingscene {
namespace {

// Next is lit only once the word is done: a tap on it before that keeps every traced letter and
// only shows where to start; the reset question is asked in Malay with its English beneath.
TEST_F(TracingSceneTest, AGreyNextOnlyShowsTheStartAndTheResetAsksInMalay) {
  Load("sai");
  world->StepFrames(30);
  GameManagerSukuKata& m = Manager();
  EXPECT_EQ(At("ResetConfirmDialog/Message Malay").GetComponent<platform::Text>()->text,
            "Mula semula huruf sin?");
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  world->StepFrames(10);
  const std::string second = m.shape->GetTitle();
  ASSERT_NE(second, "sin");
  Path* stroke = m.shape->paths[size_t(m.shape->GetCurrentPathIndex())].Get();
  Node* number = CommonUtil::FindChildrenByTag(stroke->GetNode().Find("Numbers"), "Number").at(0);
  platform::tweens::Rewind(*number, "attention");
  Tap("Canvas/NextButton");
  world->StepFrames(10);
  EXPECT_EQ(world->ActiveSceneName(), "tracing");
  EXPECT_EQ(m.shape->GetTitle(), second) << "the word goes on where it was";
  EXPECT_EQ(m.countLetterComplete, 1) << "the letter traced stays traced";
  EXPECT_TRUE(platform::tweens::IsPlaying(*number, "attention")) << "the start calls";
  EXPECT_EQ(m.MissesInARow(), 0) << "not a miss";
}

// The way back on screen (a child has no back key): the map the level came from, or home.
TEST_F(TracingSceneTest, TheBackButtonLeadsToTheMapTheLevelCameFromOrHome) {
  for (const char* map : {"", "Peta Abc Kecil"}) {
    Load("sai");
    world->SetBuildList({"tracing", "home", "Peta Abc Kecil"});
    world->Get<SettingsStore>().SetString(keys::kCurrentScene, map);
    EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{});
    Tap("Canvas/Back Button");
    world->StepFrames(30);
    EXPECT_EQ(world->ActiveSceneName(), *map ? map : "home");
  }
}

}  // namespace
}  // namespace jejak::tracingscene

namespace jejak::tracingscene {
namespace {

// The word above the row, coloured as the child traces, shows each letter once, joined as the word
// joins it: the colours add no ink of their own (no second dot under ba, no second sin). Three words
// whose letters do not all join on: ba alif (با), sin alif ya (ساي), kaf wau dal alif (کودا).
TEST_F(TracingSceneTest, TheColouredWordDrawsNoLetterTwice) {
  std::string error;
  auto renderer = platform::OffscreenRenderer::Create(1920, 1080, error);
  ASSERT_TRUE(renderer) << error;
  auto frame = [&] {
    auto& graphics = world->Get<platform::Graphics>();
    graphics.SetRenderer(renderer.get());
    graphics.DrawFrame();
    graphics.SetRenderer(nullptr);
    SDL_Surface* surface = renderer->Surface();
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
  };
  auto differs = [](Uint32 a, Uint32 b, int by = 24) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > by) return true;
    return false;
  };
  for (const char* codes : {"ba", "sai", "koda"}) {
    Load(codes);
    world->StepFrames(40);
    JoinedWord& joined = *Manager().joinedWord;
    platform::TextMesh& word = *joined.word;
    // The word alone, as it is written: only its own text, nothing drawn over it.
    auto alone = [&](bool on) {
      joined.current->GetNode().SetActive(!on);
      joined.done->GetNode().SetActive(!on);
    };
    for (size_t traced = 0; traced <= std::string(codes).size(); ++traced) {
      const std::vector<platform::TextLead> leads = word.leads;
      const std::string text = word.text;
      std::vector<Uint32> coloured = frame();
      word.leads.clear();
      alone(true);
      std::vector<Uint32> plain = frame();
      word.text.clear();
      std::vector<Uint32> none = frame();
      alone(false);
      word.text = text;
      word.leads = leads;
      // The plain word's ink, grown by a pixel for the edges; the colours may change only that.
      const int w = renderer->Surface()->w;
      std::vector<bool> ink(plain.size(), false);
      size_t inkPixels = 0, colouredPixels = 0, outside = 0;
      for (size_t i = 0; i < plain.size(); ++i)
        if (differs(plain[i], none[i], 2)) {  // its faintest edges too: a colour may darken them
          ++inkPixels;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              long j = long(i) + dy * w + dx;
              if (j >= 0 && size_t(j) < ink.size()) ink[size_t(j)] = true;
            }
        }
      // Only near the word: the rest of the scene (the row's still layers) may settle between draws.
      size_t left = plain.size(), right = 0, top = plain.size(), bottom = 0;
      for (size_t i = 0; i < plain.size(); ++i)
        if (differs(plain[i], none[i])) {
          left = std::min(left, i % size_t(w)), right = std::max(right, i % size_t(w));
          top = std::min(top, i / size_t(w)), bottom = std::max(bottom, i / size_t(w));
        }
      for (size_t i = 0; i < plain.size(); ++i)
        if (i % size_t(w) + 20 >= left && i % size_t(w) <= right + 20 && i / size_t(w) + 20 >= top &&
            i / size_t(w) <= bottom + 20 && differs(coloured[i], plain[i])) {
          ++colouredPixels;
          if (!ink[i]) {
            ++outside;
            if (std::getenv("JEJAK_DEBUG_INK"))
              std::printf("%s %zu: outside at %zu,%zu %08x vs %08x\n", codes, traced, i % size_t(w),
                          i / size_t(w), coloured[i], plain[i]);
          }
        }
      EXPECT_GT(inkPixels, 200u) << codes << ": the word is drawn";
      if (traced > 0) {
        EXPECT_GT(colouredPixels, 50u) << codes << " after " << traced << ": the traced part is coloured";
      }
      EXPECT_EQ(outside, 0u) << codes << " after " << traced << " letters: ink where the word has none";
      if (traced < std::string(codes).size()) {
        ASSERT_TRUE(finger->TraceCurrentLetter().completed) << codes;
      }
      world->StepFrames(10);
    }
  }
}

}  // namespace
}  // namespace jejak::tracingscene
