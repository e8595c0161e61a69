// The single-letter scene: a letter chosen in the album is traced, timed, recorded in the
// album records, and followed by the next letter; the last one leads to the scene "Album".
#include <gtest/gtest.h>

#include "album_fixture.h"
#include "platform/assets/json.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "shell/settings/album_keys.h"
#include "support/wav_file.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/shapes/audio_sources.h"
#include "tracing/single_letter/game_manager.h"
#include "tracing/single_letter/singleton_manager.h"
#include "tracing/single_letter/stars_effect.h"
#include "tracing/timer/progress.h"

namespace jejak::testing {
namespace {

using Stars = TableShape::StarsNumber;

// Start builds a small scene by hand around a GameManager, and the tests then drive it with
// simulated presses and moves, button events and stepped frames. Results are read from the stored
// album records, the manager's current letter, the sounds playing and the scene names asked for.
// The chosen card is static state in TableShape, so it outlives any one manager and has to be set
// before the manager's first frames.
class SingleLetterTest : public AlbumTest {
 protected:
  // The WAV is written into the test's data folder and loaded back from there. A failed load is
  // reported with its error, but the function goes on and returns the null clip.
  std::shared_ptr<platform::AudioClip> Clip(const char* name, double seconds = 0.2) {
    data.Write(name, testsupport::WavBytes(seconds));
    std::string error;
    auto clip = platform::AudioClip::LoadAsset((folder / name).string(), error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  /// The scene on letter `id` of a three-letter album, the timer bands at 3 and 6 seconds.
  GameManager& Start(int id, float nextShapeDelay = 0) {
    // Scene loads build nothing: the name is noted and success reported, so a test can compare
    // loads with the exact sequence it expects.
    world->SetSceneBuilder([this](platform::World&, const std::string& name, auto&, std::string&) {
      loads.push_back(name);
      return true;
    });
    MakeAlbumCatalogue(3);
    for (auto& entry : AlbumCatalogue::instance->shapes) {
      // Short bands, so a slow trace is quick to make.
      std::string error;
      // Each entry's letter is rebuilt under the same root name, since the node names of the
      // letters are checked later. This has to happen before the manager instantiates one.
      Json file = AlbumLetterJson(entry.gamePrefab.Get()->RootName());
      for (auto& c : file["nodes"][0]["components"])
        if (c["type"] == "Shape") {
          // With these bands a trace finished at once earns three stars, and one finished after 7
          // s, past both limits, earns one.
          c["threeStarsTimePeriod"] = 3;
          c["twoStarsTimePeriod"] = 6;
        }
      entry.gamePrefab = MakeTemplate(file, entry.gamePrefab.Get()->RootName());
    }
    Node& sources = world->CreateNode("AudioSources");
    sources.AddComponent<AudioSources>();
    sources.AddComponent<platform::AudioSource>();
    sources.AddComponent<platform::AudioSource>().SetVolume(1);
    Node& next = world->CreateNode("NextButton");
    next.AddComponent<platform::Animator>();
    Node& timerNode = world->CreateNode("Timer");
    timerNode.AddComponent<platform::Text>();
    auto& timer = timerNode.AddComponent<Timer>();
    Node& bar = world->CreateNode("Bar");
    bar.AddComponent<platform::Image>();
    timer.progress = &bar.AddComponent<Progress>();
    Node& dialog = world->CreateNode("Win Dialog");
    auto& win = dialog.AddComponent<WinDialog>();
    Node& counter = world->CreateNode("Counter");
    auto& counterText = counter.AddComponent<platform::Text>();
    Node& hub = world->CreateNode("Managers");
    events = &hub.AddComponent<UIEvents>();
    Node& parent = world->CreateNode("Letter Parent");
    // The manager's fields are filled in below before any frame is stepped, so they are in place
    // when it starts and makes its first letter.
    auto& m = hub.AddComponent<GameManager>();
    m.shapeParent = &parent;
    m.timer = &timer;
    m.winDialog = &win;
    m.shapeOrder = &counterText;
    m.lockedSFX = lockedSFX = Clip("locked.wav");
    m.wrongSFX = wrongSFX = Clip("wrong.wav");
    m.nextShapeDelay = nextShapeDelay;
    // Overwrites any earlier choice, so a test that wants no chosen card must clear it after
    // Start.
    TableShape::selectedShape = AlbumCard{id};
    world->StepFrames(2);
    gm = &m;
    return m;
  }

  Path& StrokeOf(size_t k) { return *gm->shape->paths[k]; }
  Vec2 AtStroke(size_t k, Vec2 local) { return StrokeOf(k).GetNode().TransformPoint(local); }
  /// Both strokes of the current letter, lifting the finger after each.
  void TraceLetter() {
    // The manager and letter are checked again at each step because the last stroke can finish the
    // letter in the middle of a move. With no delay the next letter may already have taken its
    // place, or a scene load may have destroyed the manager.
    for (size_t k = 0; k < 2 && gm && gm->shape; ++k) {
      // The finger lands just inside the top of the stroke and goes down to local y -1 in steps,
      // with the points turned into world positions by the stroke's own node.
      Down(AtStroke(k, {0, 0.9f}));
      for (float y : {0.5f, 0.0f, -0.5f, -1.0f})
        if (gm && gm->shape && !gm->shape->completed) MoveTo(AtStroke(k, {0, y}));
      if (gm && gm->shape && !gm->shape->completed) Up(AtStroke(k, {0, -1}));
    }
  }
  /// A one-shot sound of `clip` is playing.
  bool Played(const std::shared_ptr<platform::AudioClip>& clip) {
    // One-shot sounds are recognised by their node's name, "TempAudio", together with the clip, so
    // a clip merely assigned to another source does not count.
    for (platform::AudioSource* s : world->FindComponents<platform::AudioSource>())
      if (s->GetNode().Name() == "TempAudio" && s->clip == clip) return true;
    return false;
  }

  platform::Ref<GameManager> gm;  // null once a scene load took it away
  std::vector<std::string> loads;
  std::shared_ptr<platform::AudioClip> lockedSFX, wrongSFX;
};

TEST_F(SingleLetterTest, FinishingALetterRecordsItAndShowsTheNextAtOnce) {
  // The delay is 0, so the move to letter 2 is over by the time TraceLetter returns.
  GameManager& m = Start(1);
  ASSERT_TRUE(m.shape);
  EXPECT_EQ(m.shapeOrder->text, "1/3");
  EXPECT_EQ(m.shape->GetNode().Name(), "letter1-test");
  TraceLetter();
  EXPECT_EQ(DataManager::GetShapeStars(Settings(), 1), Stars::THREE);
  // Finishing letter 1 also opens letter 2, which is what allows the manager to move on to it.
  EXPECT_FALSE(DataManager::IsShapeLocked(Settings(), 2));
  // A record is kept for each of the two strokes, under keys made from the letter's id and the
  // stroke's pair of numbers: 1 and 2, then 2 and 3.
  EXPECT_TRUE(Settings().HasKey(keys::ShapePathKey(1, 1, 2)));
  EXPECT_TRUE(Settings().HasKey(keys::ShapePathKey(1, 2, 3)));
  // The manager is the same but its shape is now another object, so the checks from here on
  // concern letter 2.
  ASSERT_TRUE(m.shape);
  EXPECT_EQ(m.shape->GetNode().Name(), "letter2-test");
  EXPECT_FALSE(m.shape->completed);
  EXPECT_EQ(m.shapeOrder->text, "2/3");
  EXPECT_EQ(world->FindComponents<Shape>().size(), 1u) << "the finished letter is gone";
  EXPECT_TRUE(m.timer->isRunning);
}

TEST_F(SingleLetterTest, TheLastLetterLeadsToTheAlbumScene) {
  // The returned reference is not kept, because the scene load at the end takes the manager away.
  Start(3);
  TraceLetter();
  // Gives the requested scene load frames in which to take place.
  world->StepFrames(2);
  EXPECT_EQ(loads, std::vector<std::string>{"Album"});
  EXPECT_EQ(DataManager::GetShapeStars(Settings(), 3), Stars::THREE);
  EXPECT_FALSE(Settings().HasKey(keys::ShapeIsLockedKey(4))) << "no letter 4 to open";
}

TEST_F(SingleLetterTest, PreviousOnLetterOneAndNextOnALockedLetterPlayTheLockedSound) {
  GameManager& m = Start(1);
  events->PreviousClickEvent();
  EXPECT_TRUE(Played(lockedSFX));
  EXPECT_EQ(m.shape->GetNode().Name(), "letter1-test");
  // The clip lasts 0.2 s and 30 frames are half a second. Without the wait, the first sound could
  // still satisfy the next check.
  world->StepFrames(30);  // the sound ends
  m.NextShape();
  EXPECT_TRUE(Played(lockedSFX)) << "letter 2 is still locked";
  // A refused move leaves the selection as it was; the sound is its only effect here.
  EXPECT_EQ(GameManager::SelectedId(), 1);

  // Opens letter 2 through the stored record alone, which shows that NextShape reads the lock at
  // the time of the call.
  DataManager::SaveShapeLockedStatus(Settings(), 2, false);
  m.NextShape();
  EXPECT_EQ(GameManager::SelectedId(), 2);
  EXPECT_EQ(m.shape->GetNode().Name(), "letter2-test");
  events->PreviousClickEvent();
  EXPECT_EQ(GameManager::SelectedId(), 1) << "earlier letters are never locked";
}

TEST_F(SingleLetterTest, ASlowTraceStoresOneStarOverAnEarlierThree) {
  // Stored first so that the test can tell the latest result from the best one: the slower trace
  // replaces the three stars.
  DataManager::SaveShapeStars(Settings(), 1, Stars::THREE);
  Start(1);
  // 420 frames are 7 s on the letter's timer, against a two-star limit of 6 s.
  world->StepFrames(int(7 * 60));  // past the two-star band
  TraceLetter();
  EXPECT_EQ(DataManager::GetShapeStars(Settings(), 1), Stars::ONE);
}

TEST_F(SingleLetterTest, LeavingTheLetterEmptiesTheStrokeWithASoundAndNothingElse) {
  GameManager& m = Start(1);
  Down(AtStroke(0, {0, 0.9f}));
  MoveTo(AtStroke(0, {0, 0.2f}));
  // Shows that there is some fill to lose; without it, the zero after leaving the letter would
  // prove nothing.
  EXPECT_GT(StrokeOf(0).FillImage()->fillAmount, 0.2f);
  MoveTo(AtStroke(0, {3, 0.2f}));  // off every collider
  EXPECT_TRUE(Played(wrongSFX));
  EXPECT_EQ(StrokeOf(0).FillImage()->fillAmount, 0);
  // The manager lets go of the stroke as well, so further moves of the same finger have no stroke
  // to fill.
  EXPECT_FALSE(m.path);
  EXPECT_FALSE(m.shape->completed);
}

TEST_F(SingleLetterTest, TheResultStaysUpForTheDelayAndNextDoesNotSkipALetter) {
  // A 2 s delay keeps the finished letter in place, unlike the other tests, where the next one
  // follows at once.
  GameManager& m = Start(1, 2.0f);
  TraceLetter();
  EXPECT_TRUE(m.shape->completed) << "the finished letter stays while its result shows";
  EXPECT_FALSE(m.timer->isRunning);
  m.NextShape();  // the child presses next before the delay ends
  EXPECT_EQ(GameManager::SelectedId(), 2);
  // 180 frames are 3 s, longer than the 2 s delay, so the pending move has had its turn before the
  // selection is checked again.
  world->StepFrames(3 * 60);
  EXPECT_EQ(GameManager::SelectedId(), 2) << "the delayed move sees that it was done";
}

TEST_F(SingleLetterTest, WithoutAChosenCardThereIsNoLetter) {
  TableShape::selectedShape.reset();
  GameManager& m = Start(1);
  m.CreateShape();
  // Start has chosen card 1, so the choice is cleared again here, just before the call that should
  // find none.
  TableShape::selectedShape.reset();
  m.CreateShape();
  // The letter made earlier is no longer held either: a failed creation leaves the manager without
  // a shape.
  EXPECT_FALSE(m.shape);
  EXPECT_TRUE(platform::log::Contains("----- Failed to create new shape ------"));
}

TEST_F(SingleLetterTest, TheResultDialogFadesInOneStarPerBandHalfASecondApart) {
  Start(1);
  WinDialog& win = *gm->winDialog;
  Node& stars = win.GetNode().CreateChild("Stars");
  std::vector<platform::Animator*> fading;
  for (const char* name : {"FirstStarFading", "SecondStarFading", "ThirdStarFading"})
    fading.push_back(&stars.CreateChild(name).AddComponent<platform::Animator>());
  win.firstStarFading = fading[0];
  win.secondStarFading = fading[1];
  win.thirdStarFading = fading[2];
  win.effectsAudioSource = gm->effectsAudioSource;
  // The count below looks at sounds still present. The test runs for 93 frames, about 1.55 s, so a
  // 3 s clip keeps the first one there to the end.
  win.starSoundEffect = Clip("star.wav", 3);  // long enough to count them all
  auto starSounds = [&] {
    int n = 0;
    for (platform::AudioSource* s : world->FindComponents<platform::AudioSource>())
      n += s->GetNode().Name() == "TempAudio" && s->clip == win.starSoundEffect;
    return n;
  };
  win.starsNumber = WinDialog::StarsNumber::TWO;
  win.FadeStars();
  // The first star starts within the FadeStars call itself, before any frame; the second waits for
  // its half second.
  EXPECT_TRUE(fading[0]->GetTrigger("Running"));
  EXPECT_FALSE(fading[1]->GetTrigger("Running"));
  EXPECT_EQ(starSounds(), 1);
  // 33 frames are 0.55 s, just after the second star is due at 0.5 s.
  world->StepFrames(33);  // a little past half a second
  EXPECT_EQ(starSounds(), 2);
  // A third star would be due at 1 s; stepping on to 1.55 s shows that it does not come.
  world->StepFrames(60);
  EXPECT_EQ(starSounds(), 2) << "two stars for band two";
}

TEST_F(SingleLetterTest, MissingKeptNodesAreMadeFromTemplatesAndABurstGoesWhereItIsAsked) {
  Start(1);
  // Loaded as part of a scene: its list is in place before it loads.
  std::unique_ptr<Node> holder = world->NewDetachedNode("Singletons");
  auto& singletons = holder->AddComponent<SingletonManager>();
  // One name is already present in the scene and the other is not, so both outcomes are covered:
  // the first is left alone and the second is made from its template.
  singletons.values = {PlaceholderTemplate("AudioSources", 1), PlaceholderTemplate("Word Library", 1)};
  world->Attach(std::move(holder));
  int sources = 0;
  for (Node* root : world->Roots()) sources += root->Name() == "AudioSources";
  EXPECT_EQ(sources, 1) << "the scene had one already";
  EXPECT_NE(world->FindByName("Word Library"), nullptr);

  Node& star = world->CreateNode("Star");
  star.SetWorldPosition({2, 3, 0});
  Node& parent = world->CreateNode("Effects");
  auto& effect = star.AddComponent<StarsEffect>();
  effect.CreateStarsEffect();  // no template: nothing
  EXPECT_EQ(parent.ChildCount(), 0u);
  effect.starsEffectPrefab = PlaceholderTemplate("Burst", 1);
  effect.starsEffectParent = &parent;
  effect.CreateStarsEffect();
  ASSERT_EQ(parent.ChildCount(), 1u);
  // The burst takes x and y from the star's world position, but its z is -5 whereas the star's is
  // 0.
  EXPECT_EQ(parent.Child(0)->WorldPosition(), (Vec3{2, 3, -5}));
  EXPECT_EQ(effect.tempPosition, (Vec3{2, 3, -5}));
}

}  // namespace
}  // namespace jejak::testing
