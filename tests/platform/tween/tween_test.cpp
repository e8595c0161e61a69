#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/tintable.h"
#include "platform/core/world.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"

using namespace platform;

namespace {

// The least a colour or fade tween needs to act on: a component that stores the tint it is given.
class Tinted : public Component, public Tintable {
 public:
  Color tint = Color::White();
  Color GetTint() const override { return tint; }
  void SetTint(Color c) override { tint = c; }
};

// Linear easing keeps the expected values simple: 10 units in 1 second is 5 after 30 frames. The
// tween does not start by itself; the caller plays it.
TweenAnimation& AddMove(Node& n, std::string id, Vec3 from, Vec3 to, float duration = 1) {
  auto& a = n.AddComponent<TweenAnimation>();
  a.id = std::move(id);
  a.kind = TweenKind::LocalMove;
  a.from = from;
  a.to = to;
  a.duration = duration;
  a.ease = Ease::Linear;
  return a;
}

// Loops of -1 never complete, so a pulse stops only when something pauses, rewinds or removes it.
TweenAnimation& AddPulse(Node& n, std::string id) {
  auto& a = n.AddComponent<TweenAnimation>();
  a.id = std::move(id);
  a.kind = TweenKind::Scale;
  a.from = {1, 1, 1};
  a.to = {1.2f, 1.2f, 1};
  a.duration = 0.5f;
  a.loops = -1;
  a.loopType = LoopType::Yoyo;
  return a;
}

struct TweenTest : ::testing::Test {
  // Declared first because node and service are references into it.
  World world;  // fixed step of 1/60 s
  Node& node = world.CreateNode("node");
  Tweens& service = world.Get<Tweens>();
};

TEST_F(TweenTest, AuthoredTweensArePlayedPausedAndRestartedByTheirId) {
  AddMove(node, "move in", {0, 0, 0}, {10, 0, 0});
  auto& rotate = node.AddComponent<TweenAnimation>();
  rotate.id = "rotate";
  rotate.kind = TweenKind::Rotate;
  rotate.to = {0, 0, 90};

  tweens::Play(node, "move in");
  world.StepFrames(30);
  EXPECT_NEAR(node.LocalPosition().x, 5, 1e-3);
  EXPECT_EQ(node.LocalRotation(), 0);  // the other id on the same node did not move
  EXPECT_TRUE(tweens::IsPlaying(node, "move in"));
  EXPECT_FALSE(tweens::IsPlaying(node, "rotate"));

  tweens::Pause(node, "move in");
  world.StepFrames(30);
  EXPECT_NEAR(node.LocalPosition().x, 5, 1e-3);
  EXPECT_FALSE(tweens::IsPlaying(node, "move in"));
  // With its only playing tween paused the service is idle, even though that tween can still be
  // resumed.
  EXPECT_FALSE(service.IsBusy());

  tweens::Play(node, "move in");  // resumes where it paused
  world.StepFrames(30);
  EXPECT_EQ(node.LocalPosition().x, 10);
  EXPECT_FALSE(tweens::IsPlaying(node, "move in"));

  node.SetLocalPosition({3, 0, 0});
  tweens::Play(node, "move in");  // a completed tween stays completed
  world.Step();
  EXPECT_EQ(node.LocalPosition().x, 3);

  // The start is the authored 0, not the 3 the node was moved to.
  tweens::Restart(node, "move in");  // shows its start at once
  EXPECT_EQ(node.LocalPosition().x, 0);
  world.StepFrames(60);
  EXPECT_EQ(node.LocalPosition().x, 10);

  // Rewind shows the start as Restart does, but leaves the tween stopped, as the ten frames after
  // it confirm.
  tweens::Rewind(node, "move in");
  EXPECT_EQ(node.LocalPosition().x, 0);
  world.StepFrames(10);
  EXPECT_EQ(node.LocalPosition().x, 0);
}

TEST_F(TweenTest, PauseAllByIdReachesEveryNodeAndLeavesOtherIds) {
  std::vector<Node*> levels;
  for (int i = 0; i < 3; ++i) {
    Node& level = world.CreateNode("level " + std::to_string(i));
    AddPulse(level, "in out").autoPlay = true;
    levels.push_back(&level);
  }
  auto& spin = levels[0]->AddComponent<TweenAnimation>();
  spin.id = "rotate";
  spin.kind = TweenKind::Rotate;
  spin.to = {0, 0, 360};
  spin.loops = -1;
  spin.autoPlay = true;
  Node& coded = world.CreateNode("coded");
  // A tween started from code with the same id; PauseAll must reach it as well as the authored
  // ones.
  tweens::ScaleTo(coded, {2, 2, 1}, 5).SetId("in out");
  world.StepFrames(5);
  for (Node* n : levels) ASSERT_TRUE(tweens::IsPlaying(*n, "in out"));

  tweens::PauseAll(world, "in out");
  Vec3 frozen = levels[1]->LocalScale();
  world.StepFrames(5);
  for (Node* n : levels) EXPECT_FALSE(tweens::IsPlaying(*n, "in out"));
  EXPECT_FALSE(tweens::IsPlaying(coded, "in out"));
  EXPECT_EQ(levels[1]->LocalScale(), frozen);
  // Shares its node with a paused pulse but has another id, so it keeps running.
  EXPECT_TRUE(tweens::IsPlaying(*levels[0], "rotate"));

  tweens::Restart(*levels[2], "in out");  // leaving the hovered node restarts only its own
  world.Step();
  EXPECT_TRUE(tweens::IsPlaying(*levels[2], "in out"));
  EXPECT_FALSE(tweens::IsPlaying(*levels[1], "in out"));
}

struct SpeedCase {
  float step;
  Vec3 target;
  float speed;
  int frames;  // distance / speed / step
};

TEST(TweenSpeed, MoveAtSpeedArrivesAfterDistanceOverSpeed) {
  // First case: from the origin to (3, 4) is 5 units, at 2.5 per second that is 2 seconds, or 120
  // frames of 1/60.
  for (SpeedCase c : {SpeedCase{1 / 60.f, {3, 4, 0}, 2.5f, 120}, SpeedCase{1 / 60.f, {0, -3, 0}, 3, 60},
                      SpeedCase{1 / 30.f, {6, 8, 0}, 5, 60}, SpeedCase{0.1f, {-1, 0, 0}, 2, 5},
                      SpeedCase{1 / 50.f, {0, 2, 0}, 1, 100}}) {  // a float step a hair short of 1/50
    World world(std::make_unique<FixedStepClock>(c.step));
    Node& player = world.CreateNode("player");
    bool arrived = false;
    tweens::MoveAtSpeed(player, c.target, c.speed).OnComplete([&] { arrived = true; });
    // Stops one frame early, so a move that arrives too soon and one that arrives too late both
    // fail.
    world.StepFrames(c.frames - 1);
    EXPECT_FALSE(arrived) << c.frames;
    // What is left must be less than one frame of travel, 2.5 / 60 or about 0.042 units in the
    // first case; the extra 1% allows for rounding.
    EXPECT_LT(Distance(player.WorldPosition(), c.target), c.speed * c.step * 1.01f) << c.frames;
    world.Step();
    EXPECT_TRUE(arrived) << c.frames;
    // Compared exactly: the last frame has to land on the target itself, not on a sum of small
    // steps.
    EXPECT_EQ(player.WorldPosition(), c.target) << c.frames;
  }
}

TEST_F(TweenTest, ANewMoveReplacesTheOneOnTheNode) {
  node.SetWorldPosition({0, 0, 0});
  tweens::MoveAtSpeed(node, {10, 0, 0}, 1);
  world.StepFrames(60);
  EXPECT_NEAR(node.WorldPosition().x, 1, 1e-3);

  tweens::Pause(node);                      // the earlier move stops where it is
  tweens::MoveAtSpeed(node, {1, 5, 0}, 5);  // from (1, 0): 5 units, 1 second
  world.StepFrames(60);
  EXPECT_NEAR(node.WorldPosition().x, 1, 1e-3);
  EXPECT_NEAR(node.WorldPosition().y, 5, 1e-3);
  EXPECT_FALSE(tweens::IsTweening(node));  // the paused one is not playing
  // KillAll must also remove the paused move, although it is not playing.
  tweens::KillAll(node);
  EXPECT_EQ(service.Count(), 0u);
}

TEST_F(TweenTest, LoopsRestartFromTheStartOrComeBackAndCompleteOnce) {
  Node& yoyo = world.CreateNode("yoyo");
  int restartDone = 0, yoyoDone = 0;
  tweens::MoveLocalTo(node, {10, 0, 0}, 1).SetLoops(3).OnComplete([&] { ++restartDone; });
  tweens::MoveLocalTo(yoyo, {10, 0, 0}, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++yoyoDone; });
  // The checks below fall on frames 30, 61, 120, 180 and 240. Two yoyo loops end at frame 120,
  // back at 0; three restarting loops end at frame 180, at 10.
  world.StepFrames(30);
  EXPECT_NEAR(node.LocalPosition().x, 5, 1e-3);
  world.StepFrames(31);  // one frame into the second loop
  EXPECT_NEAR(node.LocalPosition().x, 10 / 60.f, 1e-3);
  EXPECT_NEAR(yoyo.LocalPosition().x, 10 - 10 / 60.f, 1e-3);
  world.StepFrames(59);
  EXPECT_EQ(yoyo.LocalPosition().x, 0);
  EXPECT_EQ(yoyoDone, 1);
  EXPECT_EQ(restartDone, 0);
  world.StepFrames(60);
  EXPECT_EQ(node.LocalPosition().x, 10);
  EXPECT_EQ(restartDone, 1);
  // One more second, in which neither finished tween may call back again.
  world.StepFrames(60);
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(yoyoDone, 1);

  // An authored tween calls back once for every play it completes.
  auto& star = AddMove(node, "receive star", {0, 0, 0}, {1, 0, 0}, 0.25f);
  int starDone = 0;
  // Handle gives access to the authored tween before it is played, so the callback is in place for
  // the first play. Each play takes 15 frames, and the 20 stepped are enough.
  star.Handle().OnComplete([&] { ++starDone; });
  star.Play();
  world.StepFrames(20);
  star.Restart();
  world.StepFrames(20);
  EXPECT_EQ(starDone, 2);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatTime) {
  node.SetLocalScale({0, 0, 0});
  Tween pop = tweens::ScaleTo(node, {0.6f, 0.6f, 0.6f}, 0.3f).SetDelay(0.5f);
  // The delay is 30 frames, so after 29 the scale is untouched, yet the tween already counts as
  // playing.
  world.StepFrames(29);
  EXPECT_EQ(node.LocalScale().x, 0);
  EXPECT_TRUE(pop.IsPlaying());
  node.SetLocalScale({0.3f, 0.3f, 0.3f});
  // One frame ends the delay and 9 of the 18 tween frames follow. Halfway from the changed start
  // that is 0.3 + 0.3 / 2 = 0.45; from the old start of 0 it would be 0.3.
  world.StepFrames(1 + 9);
  EXPECT_NEAR(node.LocalScale().x, 0.45f, 1e-3);
  world.StepFrames(9);
  EXPECT_EQ(node.LocalScale().x, 0.6f);
  // The tween is gone once it completes, so its handle no longer refers to anything.
  EXPECT_FALSE(pop.IsValid());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  Node& other = world.CreateNode("other");
  std::vector<std::string> calls;
  Tween slow = tweens::MoveLocalTo(other, {10, 0, 0}, 1).OnComplete([&] { calls.push_back("slow"); });
  // Declared before it is assigned, so that the callback can capture it and kill the very tween it
  // belongs to.
  Tween fast;
  fast = tweens::MoveLocalTo(node, {1, 0, 0}, 0.5f).OnComplete([&] {
    calls.push_back("fast");
    slow.Kill();
    fast.Kill();  // itself, already completed: no effect
    // Adds twenty timers while the service is in the middle of its pass, so its collection grows
    // under it.
    for (int i = 0; i < 20; ++i) tweens::DelayedCall(world, 0.1f, [&] { calls.push_back("later"); });
  });
  world.StepFrames(30);
  float stoppedAt = other.LocalPosition().x;
  EXPECT_NEAR(stoppedAt, 5, 1e-3);
  world.StepFrames(60);
  EXPECT_EQ(other.LocalPosition().x, stoppedAt);
  // One "fast" and twenty "later". The killed "slow" must not appear, though enough frames passed
  // for it to finish.
  ASSERT_EQ(calls.size(), 21u);
  EXPECT_EQ(calls[0], "fast");
  EXPECT_EQ(calls[20], "later");

  // A callback starting a timer of no length: one per frame, not a loop within the frame.
  int chained = 0;
  std::function<void()> chain = [&] {
    ++chained;
    tweens::DelayedCall(world, 0, chain);
  };
  Tween first = tweens::DelayedCall(world, 0, chain);
  world.StepFrames(3);
  EXPECT_EQ(chained, 3);
  tweens::KillAll(node);
  // Each chained call leaves the next timer waiting, and it belongs to the world, not to the node,
  // so KillAll above does not reach it. Select without a node or id returns what is left.
  for (Tween& t : service.Select(nullptr, std::nullopt)) t.Kill();

  bool called = false;
  Tween killed = tweens::DelayedCall(world, 0.1f, [&] { called = true; });
  killed.Kill();
  world.StepFrames(10);
  EXPECT_FALSE(called);
  EXPECT_EQ(service.Count(), 0u);
}

TEST_F(TweenTest, ADestroyedOrSwitchedOffNodeStopsItsTweens) {
  Node& child = node.CreateChild("child");
  bool called = false;
  tweens::MoveTo(node, {10, 0, 0}, 1).OnComplete([&] { called = true; });
  AddPulse(child, "in out").Play();
  Node& keeper = world.CreateNode("keeper");
  AddMove(keeper, "move in", {0, 0, 0}, {1, 0, 0}).Play();

  world.StepFrames(10);
  world.DestroyNow(node);
  // Three tweens were running. Destroying the node takes its own and its child's; only the
  // keeper's remains.
  EXPECT_EQ(service.Count(), 1u);
  world.StepFrames(60);
  EXPECT_FALSE(called);

  // Switched off: frozen, and the screen may sleep; back on: it goes on.
  Tween t = tweens::MoveLocalTo(keeper, {0, 5, 0}, 1);
  world.StepFrames(30);
  keeper.SetActive(false);
  Vec3 at = keeper.LocalPosition();
  world.StepFrames(30);
  EXPECT_EQ(keeper.LocalPosition(), at);
  EXPECT_FALSE(service.IsBusy());
  keeper.SetActive(true);
  EXPECT_TRUE(service.IsBusy());
  // The 30 frames spent switched off do not count: 30 before and 30 now make up the full second.
  world.StepFrames(30);
  EXPECT_EQ(keeper.LocalPosition(), Vec3(0, 5, 0));

  // The component removed: its tween goes with it.
  auto& drop = AddMove(keeper, "move out", {0, 5, 0}, {0, 0, 0});
  drop.Play();
  world.StepFrames(30);
  // Tied to the component instead of the world. It is due after 6 frames, well within the 30
  // stepped below.
  tweens::DelayedCall(drop, 0.1f, [&] { called = true; });
  world.DestroyComponent(drop);
  at = keeper.LocalPosition();
  world.StepFrames(30);
  EXPECT_EQ(keeper.LocalPosition(), at);
  EXPECT_FALSE(tweens::IsPlaying(keeper, "move out"));
  EXPECT_FALSE(called);  // the timer ended with its owner
}

TEST_F(TweenTest, ATweenPlayedByACallbackMovesInThatPassOnlyWhenMadeAfterTheCaller) {
  // Tweens advance in the order they were made: one played by a callback moves in the same pass
  // when its turn is still to come, and from the next frame when it has passed.
  Node& early = world.CreateNode("early");
  Node& late = world.CreateNode("late");
  auto& before = AddMove(early, "go", {0, 0, 0}, {60, 0, 0});  // one unit a frame
  // Called only to create the tween now, which fixes its place: this one first, then the timer,
  // then the one for `late`.
  before.Handle();
  TweenAnimation* after = nullptr;
  // Due at 0.05 s, the third frame. `after` is captured by reference and still null here; it is
  // set before any frame runs.
  tweens::DelayedCall(world, 0.05f, [&] {
    before.Play();
    after->Play();
  });
  after = &AddMove(late, "go", {0, 0, 0}, {60, 0, 0});
  after->Handle();
  world.StepFrames(3);
  // At the timer's turn in frame 3, the turn of `early` has passed and that of `late` is still to
  // come, so only `late` moves, by one unit. Frame 4 then moves both.
  EXPECT_NEAR(early.LocalPosition().x, 0, 1e-4);
  EXPECT_NEAR(late.LocalPosition().x, 1, 1e-4);
  world.Step();
  EXPECT_NEAR(early.LocalPosition().x, 1, 1e-4);
  EXPECT_NEAR(late.LocalPosition().x, 2, 1e-4);
}

TEST_F(TweenTest, AFrozenTweenWaitsForItsNodeAndKeepsWhatWasDoneMeanwhile) {
  Node& parent = world.CreateNode("parent");
  Node& child = parent.CreateChild("child");
  // 60 units in 1 second is one unit a frame, so the position shows how many frames the tween
  // really ran.
  Tween t = tweens::MoveLocalTo(child, {0, 60, 0}, 1);
  // Keeps playing throughout, so the service never runs empty while the other tween is frozen.
  Tween other = tweens::MoveLocalTo(node, {0, 60, 0}, 1);
  world.StepFrames(10);
  parent.SetActive(false);  // an ancestor switched off freezes it
  world.StepFrames(10);
  EXPECT_NEAR(child.LocalPosition().y, 10, 1e-3);
  t.Pause();  // paused while frozen: stays paused when the node comes back
  parent.SetActive(true);
  world.StepFrames(5);
  EXPECT_NEAR(child.LocalPosition().y, 10, 1e-3);
  t.Play();
  world.StepFrames(5);
  EXPECT_NEAR(child.LocalPosition().y, 15, 1e-3);

  parent.SetActive(false);
  world.StepFrames(2);
  t.Kill();  // killed while frozen: never comes back
  parent.SetActive(true);
  world.StepFrames(5);
  EXPECT_NEAR(child.LocalPosition().y, 15, 1e-3);
  EXPECT_FALSE(t.IsValid());
  other.Kill();  // and one killed while playing
  world.Step();
  EXPECT_EQ(service.Count(), 0u);
  EXPECT_FALSE(service.IsBusy());
}

TEST_F(TweenTest, ARelativePulseRestartedMidwayDoesNotDrift) {
  node.SetLocalScale({2, 2, 1});
  auto& pulse = node.AddComponent<TweenAnimation>();
  pulse.id = "select";
  pulse.kind = TweenKind::Scale;
  pulse.isRelative = true;
  pulse.to = {0.5f, 0.5f, 0};
  pulse.duration = 0.25f;
  pulse.loops = 2;
  pulse.loopType = LoopType::Yoyo;
  // Each pass stops 10 frames into the 15 of the upward half, so every restart comes while the
  // scale is above 2. Taking that scale as the new base would push the pulse higher each time.
  for (int i = 0; i < 3; ++i) {
    tweens::Restart(node, "select");
    world.StepFrames(10);
  }
  EXPECT_GT(node.LocalScale().x, 2.1f);
  // Together with the 10 frames already run this covers both loops of 15, which must end on the
  // original scale.
  world.StepFrames(30);
  EXPECT_EQ(node.LocalScale(), Vec3(2, 2, 1));
}

TEST_F(TweenTest, ColourAndFadeDriveTheTintAndSkipNodesWithout) {
  auto& tinted = node.AddComponent<Tinted>();
  tinted.tint = {1, 0, 0, 1};
  tweens::ColorTo(node, {0, 0, 1, 1}, 1);
  Node& plain = world.CreateNode("plain");
  bool plainDone = false;
  tweens::FadeTo(plain, 0, 0.5f).OnComplete([&] { plainDone = true; });
  world.StepFrames(30);
  EXPECT_NEAR(tinted.tint.r, 0.5f, 1e-3);
  EXPECT_NEAR(tinted.tint.b, 0.5f, 1e-3);
  // A node without a tint gives the fade nothing to change, but it still runs its time and calls
  // back, so code waiting for it is not left hanging.
  EXPECT_TRUE(plainDone);
  world.StepFrames(30);
  EXPECT_EQ(tinted.tint, (Color{0, 0, 1, 1}));

  auto& fade = node.AddComponent<TweenAnimation>();
  fade.id = "fade";
  fade.kind = TweenKind::Fade;
  fade.fromAlpha = 1;
  fade.toAlpha = 0.3f;
  fade.duration = 0.5f;
  fade.Restart();
  world.StepFrames(30);
  // The fade changes only the alpha; the blue left by the colour tween stays.
  EXPECT_EQ(tinted.tint, (Color{0, 0, 1, 0.3f}));
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (size_t i = 0; i < EnumNames<Ease>::names.size(); ++i) {
    // The index is cast straight to the enum, so the names must be listed in the order of the
    // enum's values, counted from 0.
    Ease e = Ease(i);
    EXPECT_EQ(Evaluate(e, 0), 0) << EnumNames<Ease>::names[i];
    EXPECT_EQ(Evaluate(e, 1), 1) << EnumNames<Ease>::names[i];
    // Input beyond 1 stays at the end value, so a frame that overshoots the duration still ends
    // exactly on the target.
    EXPECT_EQ(Evaluate(e, 1.5f), 1) << EnumNames<Ease>::names[i];
  }
  struct Mid {
    Ease ease;
    float t, value;
  };
  // Hand-computed points: InQuad 0.5 * 0.5 = 0.25, OutQuad 1 - 0.25 = 0.75, InOutQuad at a quarter
  // 2 * 0.0625 = 0.125.
  for (Mid m : {Mid{Ease::Linear, 0.3f, 0.3f}, Mid{Ease::InQuad, 0.5f, 0.25f},
                Mid{Ease::OutQuad, 0.5f, 0.75f}, Mid{Ease::InOutQuad, 0.25f, 0.125f},
                Mid{Ease::InOutSine, 0.5f, 0.5f}, Mid{Ease::OutBounce, 0.5f, 0.765625f}})
    EXPECT_NEAR(Evaluate(m.ease, m.t), m.value, 1e-4) << int(m.ease);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);  // overshoots
  // Dips below zero after the start. Between the two ends a curve may leave the range 0 to 1, so
  // code using the result cannot rely on it.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);
}

}  // namespace

namespace {

// A pulse with a step rate moves only when the world's time crosses a step of its rate: between
// them the world needs no frame, the time a window sleeps counts towards the next step, and two
// pulses of one rate step in the same frame (a screen at rest wakes once a step, not once a pulse).
TEST_F(TweenTest, ASteppedPulseMovesAtItsRateAndLetsTheWorldSleepBetween) {
  auto& pulse = AddMove(node, "pulse", {0, 0, 0}, {1, 0, 0}, 1);
  pulse.loops = -1;
  pulse.stepRate = 10;
  Node& late = world.CreateNode("late");
  auto& second = AddMove(late, "pulse", {0, 0, 0}, {1, 0, 0}, 1);
  second.loops = -1;
  second.stepRate = 10;
  tweens::Restart(node, "pulse");
  world.StepFrames(2);  // its first step at once, then none until the world's time reaches 0.1 s
  const float first = node.LocalPosition().x;
  EXPECT_NEAR(first, 1.0f / 60, 1e-4);
  EXPECT_FALSE(service.IsBusy());
  EXPECT_NEAR(world.NextWake(), 0.1 - 2.0 / 60, 1e-4);
  tweens::Restart(late, "pulse");
  world.StepFrames(3);  // t = 5/60
  EXPECT_FLOAT_EQ(node.LocalPosition().x, first);
  world.Step();  // t = 0.1: both step together
  EXPECT_NEAR(node.LocalPosition().x, 0.1f, 1e-4);
  EXPECT_GT(late.LocalPosition().x, 0.0f);
  world.PassIdleTime(0.1);  // a window asleep until the next step
  world.Step();
  EXPECT_NEAR(node.LocalPosition().x, 0.1f + 0.1f + 1.0f / 60, 1e-4);
  auto& smooth = AddMove(world.CreateNode("other"), "move", {0, 0, 0}, {1, 0, 0}, 1);
  tweens::Restart(smooth.GetNode(), "move");
  EXPECT_TRUE(service.IsBusy()) << "an ordinary tween still wants every frame";
  EXPECT_EQ(world.NextWake(), 0);
}

}  // namespace
