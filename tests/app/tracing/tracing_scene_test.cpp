// The tracing scene as shipped: what its start-up needs is there, the controls are large
// enough and bound, the row reads right to left, and a robot finger traces real words.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/autotrace/autotrace_command.h"
#include "platform/anim/animator.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/navigation/dialog.h"
#include "tracing/shapes/audio_sources.h"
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
  EXPECT_EQ(At("ResetConfirmDialog/Message").GetComponent<platform::Text>()->text, "Reset letter sin ?");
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
  EXPECT_TRUE(sources[1]->IsPlaying()) << "the letter's name";
  EXPECT_EQ(sources[1]->clip, Manager().shape->clip);
  EXPECT_FLOAT_EQ(sources[1]->volume, keys::kDefaultSfxVolume);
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
    bool sloppy;
  } cases[] = {{false}, {true}};
  for (auto c : cases) {
    options.sloppy = c.sloppy;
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
  Load("aH");  // alif, then hah: two combinations of two strokes
  Shape* alif = Manager().shape.Get();
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  Shape* hah = Manager().shape.Get();
  ASSERT_NE(hah, alif);
  ASSERT_EQ(hah->paths.size(), 4u);
  TraceStrokes(0, 1);
  ASSERT_TRUE(hah->paths[0]->completed && hah->paths[1]->completed);

  auto* dialog = At("ResetConfirmDialog").GetComponent<Dialog>();
  Tap("Canvas/Reset Button");
  EXPECT_TRUE(dialog->visible);
  EXPECT_TRUE(At("ResetConfirmDialog/YesButton").ActiveInHierarchy());
  EXPECT_TRUE(At("Canvas/WhiteArea/Shade").ActiveInHierarchy());
  EXPECT_FALSE(Manager().isRunning);
  TraceStrokes(2, 3);  // the dialog is up: strokes start but do not fill
  EXPECT_FALSE(hah->paths[2]->completed);
  EXPECT_EQ(hah->paths[2]->FillImage()->fillAmount, 0);

  Tap("ResetConfirmDialog/NoButton");
  EXPECT_FALSE(dialog->visible);
  EXPECT_FALSE(At("ResetConfirmDialog/YesButton").ActiveInHierarchy());
  EXPECT_FALSE(At("Canvas/WhiteArea/Shade").ActiveInHierarchy());
  EXPECT_TRUE(Manager().isRunning);
  EXPECT_TRUE(hah->paths[1]->completed) << "No keeps the letter";

  Tap("Canvas/Reset Button");
  Tap("ResetConfirmDialog/YesButton");
  EXPECT_FALSE(dialog->visible);
  EXPECT_TRUE(Manager().isRunning);
  for (auto& p : hah->paths) EXPECT_FALSE(p->completed) << "Yes resets the current letter";
  EXPECT_TRUE(alif->completed) << "letters already traced stay complete";
  EXPECT_TRUE(alif->paths[0]->completed);
  EXPECT_EQ(Manager().shape.Get(), hah);
  EXPECT_TRUE(finger->TraceCurrentLetter().completed);
  EXPECT_EQ(Manager().totalError, 0);
}

TEST_F(TracingSceneTest, EveryLetterOfTheAlphabetTracesCleanly) {
  // What --autotrace-all runs: each letter as a one-letter word, the scene loaded anew for each.
  for (bool sloppy : {false, true}) {
    Load("a");
    TraceOptions all;
    all.autotraceAll = true;
    all.sloppy = sloppy;
    TraceRun run(all, false);
    std::ostringstream out;
    EXPECT_EQ(run.Run(*world, out), 0) << (sloppy ? "sloppy\n" : "") << out.str();
    EXPECT_NE(out.str().find("38 of 38 letters completed, 0 error(s)"), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace jejak::tracingscene
