// The finished word in the real tracing scene: the timeline of the celebration from the last stroke,
// the rating and the wallet, the praise pop-ups and a picture of the result panel.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "app/autotrace/catalogue_hand_off.h"
#include "audio/play_audio.h"
#include "award/play_particle_effect.h"
#include "content/handoff/word_pass_info.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/anim/animator.h"
#include "platform/random/random.h"
#include "platform/render/graphics.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/wallet_keys.h"
#include "support/content_files.h"
#include "tracing_scene_fixture.h"

namespace jejak::tracingscene {
namespace {

// Copies the surface row by row through its pitch, because a row in memory may be longer than its
// visible pixels. Each pixel is read as 32 bits, top row first, so the result has w * h entries.
// It is a copy, so a frame kept this way stays as it was when the renderer draws the next one.
std::vector<Uint32> Pixels(const platform::OffscreenRenderer& renderer) {
  SDL_Surface* s = renderer.Surface();
  std::vector<Uint32> pixels;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    pixels.insert(pixels.end(), row, row + s->w);
  }
  return pixels;
}

/// The largest difference of a colour channel between two frames, in 1/255.
int LargestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  // Frames of different sizes start at 255, the largest possible difference, so they can't pass
  // for a match; the loop still stops at the shorter one.
  int most = a.size() == b.size() ? 0 : 255;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      most = std::max(most, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
  return most;
}

// Sets up a finished word for the tests below. LoadCatalogueWord builds the world and the finger,
// the finger or TraceWordToItsLastFrame completes the word, and the test then steps the world and
// watches the celebration. The catalogue is kept in the fixture; Manager, At, Load and the data
// folder come from the base.
class CelebrationTest : public TracingSceneTest {
 protected:
  /// The tracing scene on a catalogue word, its carrier filled as a level button fills it.
  void LoadCatalogueWord(const std::string& rumi) {
    std::string error;
    catalogue = testsupport::LoadedCatalogue(content::WordCatalogueFile(content::AssetsRoot()));
    auto choice = autotrace::ChooseCatalogueWord(catalogue, atlas, rumi);
    ASSERT_TRUE(choice) << rumi;
    world = std::make_unique<platform::World>();
    world->SetBuildList({"tracing"});
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    // The word, the level and the carrier are all in place before the scene loads, since the scene
    // reads its level at start.
    world->Get<SettingsStore>().SetString(keys::kWordToTrace, choice->codes);
    world->Get<SettingsStore>().SetInt(keys::kCurrentLevelId, 0);
    autotrace::FillWordCarrier(*world, *choice);
    ASSERT_TRUE(world->LoadSceneNow("tracing", &error)) << error;
    world->StepFrames(6);
    // The finger works on one particular world, so each load makes a new one.
    finger = std::make_unique<autotrace::RobotFinger>(*world, atlas, options);
  }
  /// Traces the word as the robot does, the last letter frame by frame: the frame in which the
  /// word was completed.
  uint64_t TraceWordToItsLastFrame() {
    // Comparing i + 1 with the count leaves out the last letter and also holds for an empty word,
    // where letters - 1 would wrap round to a huge number.
    const size_t letters = Manager().word.size();
    for (size_t i = 0; i + 1 < letters; ++i) EXPECT_TRUE(finger->TraceCurrentLetter().completed);
    // Taken after the loop above, when the manager's current shape has become the last letter.
    Node& letter = Manager().shape->GetNode();
    const autotrace::RobotLetter& strokes = CurrentStrokes();
    // Zero means the word is not completed yet.
    uint64_t done = 0;
    // Performs one finger action, given as a pointer to a RobotFinger method, and then looks at
    // completionCount. Only the first sighting is kept, so the moves and the release that may
    // still follow don't shift the frame.
    auto step = [&](auto action, Vec3 p) {
      (finger.get()->*action)(p);
      if (!done && Manager().completionCount > 0) done = world->GetTime().frameCount;
    };
    // Whether the finger is on the screen; it carries over from one stroke to the next when
    // strokes are joined.
    bool down = false;
    for (size_t k = 0; k < strokes.strokes.size(); ++k) {
      auto path = finger->StrokeFrames(letter, strokes.strokes[k]);
      size_t i = 0;
      // A fresh touch moves to the first point, presses there and goes on from point 1. A joined
      // stroke skips this and drags from point 0, with the finger still down.
      if (!down) {
        step(&autotrace::RobotFinger::Move, path[0]);
        step(&autotrace::RobotFinger::Press, path[0]);
        down = true;
        i = 1;
      }
      for (; i < path.size(); ++i) step(&autotrace::RobotFinger::Move, path[i]);
      // The last stroke lifts the finger even if it is marked as joined to a next one.
      if (!strokes.strokes[k].combineWithNext || k + 1 == strokes.strokes.size()) {
        step(&autotrace::RobotFinger::Release, path.back());
        down = false;
      }
    }
    // Still 0 if the word never completed, so a caller that counts frames from this value should
    // check it first.
    return done;
  }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  // Gives -1 without a star manager, which can't be mistaken for an empty wallet.
  int Wallet() { return StarManager::instance ? StarManager::instance->totalStar : -1; }
  content::WordCatalogue catalogue;
};

// Notes the frame in which each step of the celebration first shows, compares it with a time
// worked out from the length of the word's clip, and then checks what the finished sequence leaves
// in the scene, the wallet and the settings.
TEST_F(CelebrationTest, TheSequenceKeepsItsTimelineFromTheLastStroke) {
  LoadCatalogueWord("ayam");  // three letters, each of one stroke or more
  // Taken before tracing, because the carrier that holds the clip is gone once the word is
  // completed.
  const auto clip = WordPassInfo::Find(*world)->clipWord;
  ASSERT_TRUE(clip);
  const uint64_t done = TraceWordToItsLastFrame();
  GameManagerSukuKata& m = Manager();
  ASSERT_EQ(m.completionCount, 1);
  ASSERT_GT(done, 0u);
  EXPECT_FALSE(m.timer->isRunning);

  // Frame of each step, counted from the completion at the fixed step of 1/60 s.
  std::map<std::string, int> at;
  // Keeps only the first frame in which a step is seen; later frames find the name in the map and
  // change nothing.
  auto note = [&](const std::string& what, bool now) {
    if (now && !at.count(what)) at[what] = int(world->GetTime().frameCount - done);
  };
  // Gives up after 720 frames, 12 seconds, so a sequence that hangs fails the test instead of
  // blocking it.
  for (int f = 0; f < 60 * 12 && !at.count("compliments"); ++f) {
    world->Step();
    // The word's sound is known by its clip and not only by the node's name, as other sounds may
    // play from a TempAudio node too.
    bool wordSounds = false;
    for (Node* root : world->Roots())
      if (root->Name() == "TempAudio")
        if (auto* s = root->GetComponent<platform::AudioSource>(); s && s->clip == clip) wordSounds = true;
    note("word sound", wordSounds);
    note("picture", Shown("Canvas/Word Picture"));
    note("panel", Shown("Canvas/Result Panel"));
    note("star 1", Shown("Canvas/Result Panel/Slot 1/Star"));
    note("star 3", Shown("Canvas/Result Panel/Slot 3/Star"));
    note("compliments", m.flagCelebrationDone);
  }
  ASSERT_TRUE(m.flagCelebrationDone);
  const double L = clip->Length();
  auto frames = [](double seconds) { return int(std::lround(seconds * 60)); };
  const int picture = frames(1 + L + 0.05);
  // The picture waits 1 s, the clip and 0.05 s; the later steps count from the picture. With a
  // clip of 1 s the sound comes at frame 60, the picture at 123, the panel at 183, star 1 at 243,
  // star 3 at 363 and the end at 123 + 348 = 471.
  const std::map<std::string, int> expected{
      {"word sound", frames(1)},       {"picture", picture},
      {"panel", picture + frames(1)},  {"star 1", picture + frames(2)},
      {"star 3", picture + frames(4)}, {"compliments", picture + frames(5 + 3 * 0.1 + 0.5)}};
  for (auto& [step, frame] : expected) {
    // Checked before at[step] is read, since the lookup would insert a missing step as frame 0.
    ASSERT_TRUE(at.count(step)) << step << " never came";
    EXPECT_NEAR(at[step], frame, 2) << step;
  }
  EXPECT_EQ(m.starsEarned, 3);
  EXPECT_EQ(m.additionalStarReceive, 3);
  // The three stars paid come on top of the 100 already in the wallet.
  EXPECT_EQ(Wallet(), 103);
  EXPECT_EQ(At("Canvas/Wallet/Star Count").GetComponent<platform::Text>()->text, "103");
  EXPECT_EQ(WordPassInfo::Find(*world), nullptr) << "the carrier goes with the completed word";
  EXPECT_EQ(At("Canvas/Word Picture/Rumi").GetComponent<platform::Text>()->text, "ayam");
  EXPECT_EQ(At("Canvas/Word Picture/Jawi").GetComponent<platform::Text>()->text, "ايم");
  EXPECT_TRUE(At("Canvas/Word Picture/Picture").GetComponent<platform::Image>()->sprite);
  EXPECT_EQ(At("Canvas/Word Picture/Template Holder").ChildCount(), 1u);
  EXPECT_TRUE(Shown("Canvas/NextButton/Bright"));
  EXPECT_FALSE(Shown("Canvas/NextButton/Dim"));
  EXPECT_TRUE(Shown("Canvas/Word Sound Button"));
  auto& settings = world->Get<SettingsStore>();
  EXPECT_EQ(settings.GetString(keys::LevelCompletedKey(0)), "true");
  // The word was traced as level 0, so finishing it opens level 1.
  EXPECT_EQ(settings.GetInt(keys::LevelKey(1)), 1);
  EXPECT_EQ(settings.GetInt(keys::LevelTotalStarKey(0)), 3);
  EXPECT_EQ(settings.GetInt(keys::kHighestLevel), 1) << "one level completed on all maps together";
}

TEST_F(CelebrationTest, TheResultPanelShowsThreeStarsThatFlewIntoTheWallet) {
  LoadCatalogueWord("kucing");
  // TraceWord gives one result for each letter.
  ASSERT_EQ(finger->TraceWord().size(), Manager().word.size());
  // Mid-flight: the stars have landed on the panel, the flying ones head for the counter.
  GameManagerSukuKata& m = Manager();
  // The frame count rises only while the star is missing, and the wait ends after 12 s at the
  // latest.
  int frames = 0;
  while (!Shown("Canvas/Result Panel/Slot 3/Star") && frames++ < 60 * 12) world->Step();
  // The flight starts about 1 s after the third star lands, so this is some 4 frames into it. A
  // flight of 0.3 s is 18 frames: the 8 steps below reach about frame 12, still in the air, and
  // the next 12 reach about 24, past the arrival.
  world->StepFrames(60 + 4);
  Node& flying = At("Canvas/Flying Stars");
  ASSERT_GE(flying.ChildCount(), 1u) << "stars on their way to the wallet";
  const Vec3 counter = At("Canvas/Wallet/Star Count").WorldPosition();
  // The reference turns empty when the node is destroyed, so the star can be asked after once it
  // is gone; a plain pointer would dangle.
  platform::Ref<Node> first(flying.Child(0));
  const Vec3 start = first->WorldPosition();
  world->StepFrames(8);
  ASSERT_TRUE(first) << "a flight lasts 0.3 s";
  EXPECT_LT(platform::Distance(first->WorldPosition(), counter), platform::Distance(start, counter) - 50);
  world->StepFrames(12);
  EXPECT_FALSE(first) << "gone when it arrives";
  ASSERT_TRUE(finger->WaitForCelebration());
  EXPECT_EQ(m.starsEarned, 3);

  world->StepFrames(30);
  std::string error;
  auto renderer = platform::OffscreenRenderer::Create(1920, 1080, error);
  ASSERT_TRUE(renderer) << error;
  auto& graphics = world->Get<platform::Graphics>();
  graphics.SetRenderer(renderer.get());
  graphics.DrawFrame();
  EXPECT_EQ(graphics.CompositesDrawn(), 0) << "the first frame draws every layer";
  // Copied now, because the frames drawn below go to the same surface.
  const std::vector<Uint32> layered = Pixels(*renderer);
  // The finished letters, still, are then drawn as one picture each: the frame looks the same.
  for (int i = 0; i < platform::Graphics::kStillFrames; ++i) graphics.DrawFrame();
  EXPECT_GE(graphics.CompositesDrawn(), 1);
  EXPECT_LE(LargestDifference(layered, Pixels(*renderer)), 6) << "in 1/255";
  EXPECT_TRUE(renderer->SaveScreenshot(
      (std::filesystem::path(JEJAK_BINARY_DIR) / "tracing-result-panel.png").string(), error))
      << error;
  // The renderer ends with this test body while the world lives on in the fixture, so the graphics
  // must let go of it first.
  graphics.SetRenderer(nullptr);
  EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{});
}

// Errors in the word against the level's best so far: the stars earned, the best kept, the stars paid.
TEST_F(CelebrationTest, TheRatingKeepsTheBestAndPaysOnlyTheDifference) {
  struct Case {
    int errors, previous;
    int earned, best, paid;
  };
  // No error earns 3 stars, one to three errors earn 2 and four earn 1. The best is the larger of
  // earned and previous, and the pay is what earned exceeds previous by, never below zero: {0, 1}
  // earns 3 and pays 2, while {4, 3} earns 1, keeps 3 and pays 0.
  const Case cases[] = {{0, 0, 3, 3, 3}, {1, 0, 2, 2, 2}, {3, 0, 2, 2, 2}, {4, 0, 1, 1, 1},
                        {4, 3, 1, 3, 0}, {0, 1, 3, 3, 2}, {0, 3, 3, 3, 0}, {2, 2, 2, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.errors) + " errors, best " + std::to_string(c.previous));
    // This first load only opens the store so that the level and its earlier best can be written;
    // the second load starts the scene on them.
    Load("ba");
    auto& settings = world->Get<SettingsStore>();
    settings.SetInt(keys::kCurrentLevelId, 7);
    settings.SetInt(keys::LevelTotalStarKey(7), c.previous);
    Load("ba");  // the scene reads its level at start
    world->Get<SettingsStore>().SetInt(keys::kCurrentLevelId,
                                       7);  // handed over in this run, as a level button does
    // The wallet is compared with its value just before the rating, so stars from earlier cases
    // don't matter.
    const int before = Wallet();
    Manager().totalError = c.errors;
    Manager().CalculateStarCollected();
    EXPECT_EQ(Manager().starsEarned, c.earned);
    EXPECT_EQ(world->Get<SettingsStore>().GetInt(keys::LevelTotalStarKey(7)), c.best);
    EXPECT_EQ(Manager().additionalStarReceive, c.paid);
    EXPECT_EQ(Wallet(), before + c.paid);
  }
}

// A word traced without a level button (a trial trace from the command line, a scene opened by
// name) is rated and paid for, but records no map progress: neither under level 0 nor under the
// level an earlier run left behind.
TEST_F(CelebrationTest, AWordNotOpenedFromALevelRecordsNoLevelProgress) {
  // -1 stands for no earlier run.
  for (const int leftByEarlierRun : {-1, 5}) {
    SCOPED_TRACE(leftByEarlierRun < 0 ? "fresh store" : "level 5 left by an earlier run");
    if (leftByEarlierRun >= 0) {
      Load("ba");
      world->Get<SettingsStore>().SetInt(keys::kCurrentLevelId, leftByEarlierRun);
    }
    Load("ba");
    const int before = Wallet();
    ASSERT_EQ(finger->TraceWord().size(), 2u);
    ASSERT_TRUE(finger->WaitForCelebration());
    EXPECT_EQ(Manager().starsEarned, 3);
    EXPECT_EQ(Wallet(), before + 3) << "the stars are the child's all the same";
    auto& settings = world->Get<SettingsStore>();
    // Level 0 is checked in both rounds, as a missing level must not be taken for the first one;
    // the -1 of the fresh store is skipped.
    for (int level : {0, leftByEarlierRun}) {
      if (level < 0) continue;
      EXPECT_FALSE(settings.HasKey(keys::LevelCompletedKey(level))) << level;
      EXPECT_FALSE(settings.HasKey(keys::LevelKey(level + 1))) << level;
      EXPECT_FALSE(settings.HasKey(keys::LevelTotalStarKey(level))) << level;
    }
    EXPECT_TRUE(platform::log::Contains("no level handed over"));
  }
}

// The same rule on a file-based map: the best ratings live in the level-unlock store's star list.
TEST_F(CelebrationTest, TheRatingOnAFileBasedMapUsesTheStoresStarList) {
  struct Case {
    std::vector<int32_t> stars;
    int level, errors;
    int earned, best, paid;
  };
  // A level beyond the end of the list counts as 0 stars and the list grows to hold it: {2, 1} at
  // level 5 pays the full 3 and must end with at least six entries. {0, 1} at level 1 had 1 star,
  // so earning 3 pays 2.
  const Case cases[] = {
      {{2, 1}, 5, 0, 3, 3, 3}, {{0, 1}, 1, 0, 3, 3, 2}, {{3}, 0, 4, 1, 3, 0}, {{}, 0, 2, 2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.errors) + " errors");
    Load("ba");
    Node& node = world->CreateNode("Level Selection Unlock");
    // Kept inactive while the component is added and named, because on an active node it would be
    // loaded before its fields are set.
    node.SetActive(false);
    auto& store = node.AddComponent<LevelSelectionUnlock>();
    store.fileName = "test_map";
    store.playerPrefName = "test_map Question Index";
    node.SetActive(true);
    // Filled in after activation, so this list is the one the rating finds.
    store.starLevelUnlockData = c.stars;
    world->Get<SettingsStore>().SetInt(store.playerPrefName, c.level);  // as the map's level button
    GameManagerSukuKata& m = Manager();
    m.isNewUnlockStructure = true;
    m.currentLevelId = c.level;
    m.totalError = c.errors;
    const int before = Wallet();
    m.CalculateStarCollected();
    EXPECT_EQ(m.starsEarned, c.earned);
    // Stops here if the list did not grow, before the next line indexes it.
    ASSERT_GT(store.starLevelUnlockData.size(), size_t(c.level));
    EXPECT_EQ(store.starLevelUnlockData[size_t(c.level)], c.best);
    EXPECT_EQ(m.additionalStarReceive, c.paid);
    EXPECT_EQ(Wallet(), before + c.paid);
    world->DestroyNow(node);
  }
}

// The word's second sound: both replay buttons, the second clip 0.1 s after the first ends, the
// sequence going on 0.05 s after it.
TEST_F(CelebrationTest, ASecondWordSoundFollowsTheFirstAndTheSequenceDoesNotWaitForIt) {
  LoadCatalogueWord("ayam");
  GameManagerSukuKata& m = Manager();
  std::string error;
  auto second = platform::AssetCache::Global().Load<platform::AudioClip>("audio/praise/bagus.ogg", error);
  ASSERT_TRUE(second) << error;
  m.clipSecondWord = second;
  Node& both = world->CreateNode("Both Sounds Button");
  // Hidden at first, so that finding it active at the end shows the sequence turned it on.
  both.SetActive(false);
  m.goAudioButtonHurufandWord = &both;
  const auto first = WordPassInfo::Find(*world)->clipWord;
  const uint64_t done = TraceWordToItsLastFrame();
  int firstAt = -1, secondAt = -1, pictureAt = -1;
  // Runs until both the second sound and the picture have been seen, for 6 s at most.
  for (int f = 0; f < 60 * 6 && (secondAt < 0 || pictureAt < 0); ++f) {
    world->Step();
    const int now = int(world->GetTime().frameCount - done);
    for (Node* root : world->Roots())
      if (root->Name() == "TempAudio")
        if (auto* s = root->GetComponent<platform::AudioSource>()) {
          if (s->clip == first && firstAt < 0) firstAt = now;
          if (s->clip == second && secondAt < 0) secondAt = now;
        }
    if (pictureAt < 0 && Shown("Canvas/Word Picture")) pictureAt = now;
  }
  const double L = first->Length();
  EXPECT_NEAR(firstAt, 60, 2);
  EXPECT_NEAR(secondAt, std::lround(60 * (1 + L + 0.1)), 2);
  // Both waits count from the end of the first clip, so the picture comes ahead of the second
  // sound: with a first clip of 1 s the picture is due at frame 123 and the sound at 126.
  EXPECT_NEAR(pictureAt, std::lround(60 * (1 + L + 0.05)), 2);
  EXPECT_TRUE(both.ActiveSelf());
  EXPECT_TRUE(Shown("Canvas/Word Sound Button"));
}

// Only the last letter is reset and traced again, which is enough to complete the word a second
// time. The level's best is already 3, so earning 3 again pays 3 - 3 = 0.
TEST_F(CelebrationTest, AWordFinishedAgainInTheSceneRunsWithoutACarrierAndPaysNothingTwice) {
  LoadCatalogueWord("ayam");
  finger->TraceWord();
  ASSERT_TRUE(finger->WaitForCelebration());
  EXPECT_EQ(Wallet(), 103);
  Manager().ResetShape();  // the reset button on the finished last letter
  world->StepFrames(10);
  ASSERT_FALSE(Manager().shape->completed);
  ASSERT_TRUE(finger->TraceCurrentLetter().completed);
  EXPECT_EQ(Manager().completionCount, 2);
  ASSERT_TRUE(finger->WaitForCelebration());
  EXPECT_EQ(Manager().additionalStarReceive, 0);
  EXPECT_EQ(Wallet(), 103);
  EXPECT_EQ(At("Canvas/Word Picture/Template Holder").ChildCount(), 1u) << "the picture is not made twice";
}

TEST_F(CelebrationTest, PraisePopUpsNeverRepeatWhileShowingAndAFullSetDropsTheRequest) {
  Load("ba");
  GameManagerSukuKata& m = Manager();
  ASSERT_EQ(m.goComplimentAnimation.size(), 4u);
  // A fixed seed makes the random picks the same on each run.
  platform::random::Seed(3);
  m.ShowRandomCompliment();
  world->StepFrames(30);  // a second stroke within 1.5 s
  m.ShowRandomCompliment();
  std::set<int> showing;
  for (size_t i = 0; i < m.flagComplimentIsPlaying.size(); ++i)
    if (m.flagComplimentIsPlaying[i]) showing.insert(int(i));
  // Two different indices are up, so the second request did not pick the pop-up still showing from
  // the first.
  EXPECT_EQ(showing.size(), 2u);
  m.ShowRandomCompliment();
  m.ShowRandomCompliment();
  m.ShowRandomCompliment();  // all four are up: this one is dropped, nothing waits
  EXPECT_EQ(std::count(m.flagComplimentIsPlaying.begin(), m.flagComplimentIsPlaying.end(), true), 4);
  // 96 frames is a little over the 1.5 s a pop-up lasts, so even the latest ones have ended. A
  // request that had been queued would still be showing here.
  world->StepFrames(int(1.6 * 60));
  EXPECT_EQ(std::count(m.flagComplimentIsPlaying.begin(), m.flagComplimentIsPlaying.end(), true), 0);
  for (const auto& popUp : m.goComplimentAnimation) {
    // Each carries its praise in Jawi and in Rumi, and a picture.
    EXPECT_FALSE(popUp->Find("Jawi")->GetComponent<platform::Text>()->text.empty());
    EXPECT_FALSE(popUp->Find("Rumi")->GetComponent<platform::Text>()->text.empty());
    EXPECT_TRUE(popUp->Find("Picture")->GetComponent<platform::Image>()->sprite);
  }
}

TEST_F(CelebrationTest, TheThreeEffectsAreAuthoredWithLifetimesAndSounds) {
  Load("ba");
  PlayParticleEffect* effects = PlayParticleEffect::instance.Get();
  ASSERT_TRUE(effects);
  ASSERT_EQ(effects->ParticleEffectPrefabs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(effects->ParticleEffectLifetimes[size_t(i)], 0);
    EXPECT_TRUE(effects->ParticleEffectClip[size_t(i)]);
    Node* copy = effects->SpawnParticleEffect({1, 2, 0}, i);
    ASSERT_TRUE(copy);
    // Watches the copy without owning it, and turns empty once the effect is removed.
    platform::Ref<Node> ref(copy);
    EXPECT_EQ(copy->WorldPosition().y, 2);
    // One step lets the emitter put out its first particles.
    world->Step();
    EXPECT_GT(copy->GetComponentsInChildren<platform::ParticleEmitter>().front()->ParticleCount(), 0u);
    // The lifetime in frames, with two more to allow for rounding.
    world->StepFrames(int(effects->ParticleEffectLifetimes[size_t(i)] * 60) + 2);
    EXPECT_FALSE(ref) << "removed after its lifetime";
  }
  // Index 3 is one past the last effect and gives null instead of a copy.
  EXPECT_EQ(effects->SpawnParticleEffect({0, 0, 0}, 3), nullptr);
}

}  // namespace
}  // namespace jejak::tracingscene
