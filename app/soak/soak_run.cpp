/*
 * Plays the game until the time is up, a stop signal arrives or a scene reload fails, and tallies
 * what happened. RunSoak owns the report and a Player that writes into it; its loop samples memory
 * when due, lets Player::Act carry out one action, then reloads the start scene if the game asked
 * to quit. Act either hands the current letter to the robot finger or queues input and steps the
 * world itself. The random hand draws from one generator, so adding or reordering a draw changes
 * the rest of a seeded run.
 */
#include "app/soak/soak_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>

#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "app/stop_signals.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/shapes/shape.h"

namespace jejak {

using platform::Key;
using platform::Vec2;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  // The first field of statm is read only to reach the second, the resident size in pages. With
  // 4096-byte pages the factor below is 4, so 13000 pages give 52000.
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

namespace {

// The random hand and the robot finger, one action at a time.
class Player {
 public:
  Player(platform::World& world, const SoakOptions& options, SoakReport& report)
      : world_(world), input_(world.Get<platform::Input>()), random_(options.seed), report_(report) {
    std::string error;
    haveStrokes_ = atlas_.Load(error);
    if (!haveStrokes_) platform::log::Write("soak: no stroke data, random input only (" + error + ")");
    autotrace::RobotOptions robot;
    robot.settleFrames = 2;
    robot.seed = options.seed;
    // Built even without stroke data, because CountWords still asks it for the current manager.
    finger_ = std::make_unique<autotrace::RobotFinger>(world, atlas_, robot);
  }

  void Act() {
    CountWords();
    GameManagerSukuKata* manager = haveStrokes_ ? finger_->Manager() : nullptr;
    bool letterUp = manager && manager->shape && !manager->shape->completed;
    // One roll of 0 to 99 picks the action. With an unfinished letter up, 0-44 traces it and 45-59
    // taps a button; without one, the whole of 0-59 goes to buttons. The later bands do not depend
    // on the letter: 18 in 100 tap a point, 12 drag, 6 press a key, 3 wait and 1 presses Back.
    int choice = Uniform(0, 99);
    if (letterUp && choice < 45) {
      // The robot's frames are played unwatched (drawing is most of a frame's cost); the
      // random hand's are all drawn.
      auto& graphics = world_.Get<platform::Graphics>();
      graphics.SetDrawStage(false);
      autotrace::LetterRun run = finger_->TraceCurrentLetter();
      graphics.SetDrawStage(true);
      report_.events += uint64_t(run.frames) + 2;
      if (run.completed) ++report_.lettersFinished;
    } else if (choice < 60) {
      TapAButton();
    } else if (choice < 78) {
      Tap(RandomPoint());
    } else if (choice < 90) {
      Drag();
    } else if (choice < 96) {
      static constexpr Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Space};
      Press(keys[Uniform(0, 5)]);
    } else if (choice < 99) {
      Frames(Uniform(10, 60));
    } else {
      Press(Key::Back);
    }
  }

 private:
  // Both ends are included, so callers pass size - 1 as the upper bound, and `low` must not exceed
  // `high`.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  Vec2 RandomPoint() {
    Vec2 size = world_.ScreenSize();
    return {float(Uniform(0, int(size.x) - 1)), float(Uniform(0, int(size.y) - 1))};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Step();
  }
  // Press and release are queued for separate frames, so the world steps once in between. The
  // three events counted are move, down and up.
  void Tap(Vec2 p) {
    input_.QueuePointerMove(p);
    input_.QueuePointerDown(p);
    world_.Step();
    input_.QueuePointerUp(p);
    world_.Step();
    report_.events += 3;
  }
  // The path is a straight line of equal steps and is not clamped to the screen: 40 steps of 30
  // end 1200 away along an axis. Events are the moves plus one press and one release, so 10 steps
  // count as 12.
  void Drag() {
    Vec2 p = RandomPoint();
    input_.QueuePointerDown(p);
    world_.Step();
    int steps = Uniform(5, 40);
    Vec2 step{float(Uniform(-30, 30)), float(Uniform(-30, 30))};
    for (int i = 0; i < steps; ++i) {
      p = p + step;
      input_.QueuePointerMove(p);
      world_.Step();
    }
    input_.QueuePointerUp(p);
    world_.Step();
    report_.events += uint64_t(steps) + 2;
  }
  void Press(Key key) {
    input_.QueueKey(key, true);
    world_.Step();
    input_.QueueKey(key, false);
    world_.Step();
    report_.events += 2;
  }
  // Random points rarely meet a button; children press them all the time.
  void TapAButton() {
    std::vector<platform::Button*> buttons;
    for (platform::Button* b : world_.FindComponents<platform::Button>())
      if (b->interactable && b->IsLive() && b->GetNode().GetComponent<platform::RectTransform>())
        buttons.push_back(b);
    // An empty list must leave here, since the draw below would get an upper bound of -1.
    if (buttons.empty()) return Tap(RandomPoint());
    platform::Button* b = buttons[size_t(Uniform(0, int(buttons.size()) - 1))];
    Tap(b->GetNode().GetComponent<platform::RectTransform>()->ScreenRect().Center());
  }
  // A word is finished when its manager starts a completion sequence.
  void CountWords() {
    GameManagerSukuKata* manager = finger_->Manager();
    if (manager != lastManager_.Get()) {
      lastManager_ = manager;
      lastCompletions_ = manager ? manager->completionCount : 0;
    } else if (manager && manager->completionCount > lastCompletions_) {
      report_.wordsFinished += uint64_t(manager->completionCount - lastCompletions_);
      lastCompletions_ = manager->completionCount;
    }
  }

  platform::World& world_;
  platform::Input& input_;
  std::mt19937 random_;
  SoakReport& report_;
  autotrace::StrokeAtlas atlas_;
  bool haveStrokes_ = false;
  std::unique_ptr<autotrace::RobotFinger> finger_;
  platform::Ref<GameManagerSukuKata> lastManager_;
  int lastCompletions_ = 0;
};

}  // namespace

SoakReport RunSoak(platform::World& world, const std::string& startScene, const SoakOptions& options,
                   std::ostream& out) {
  using Clock = std::chrono::steady_clock;
  SoakReport report;
  report.rssStartKb = report.rssPeakKb = ResidentKb();
  auto loads = std::make_shared<uint64_t>(0);  // the listener outlives this call
  world.OnSceneLoaded([weak = std::weak_ptr<uint64_t>(loads)](const std::string&) {
    if (auto count = weak.lock()) ++*count;
  });
  const uint64_t firstFrame = world.GetTime().frameCount;
  Player player(world, options, report);
  const auto start = Clock::now();
  const auto end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  // Due at once, so the first memory line comes before the first action.
  auto nextSample = start;
  auto sample = [&] {
    long kb = ResidentKb();
    report.rssPeakKb = std::max(report.rssPeakKb, kb);
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    char line[160];
    std::snprintf(line, sizeof line, "soak %s: %.0f s frames %llu rss %ld kB", startScene.c_str(), elapsed,
                  (unsigned long long)(world.GetTime().frameCount - firstFrame), kb);
    out << line << std::endl;
  };
  // Both conditions are tested between actions, so one already begun runs to its end even past the
  // time limit.
  while (Clock::now() < end && !StopSignalled()) {
    if (Clock::now() >= nextSample) {
      sample();
      nextSample +=
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.sampleEvery));
    }
    player.Act();
    if (world.QuitRequested()) {  // the hand pressed back on the first screen: play on
      world.CancelQuit();
      // Counted before the reload, so a failed one is included; the break still reaches the final
      // sample and summary.
      ++report.restarts;
      std::string error;
      if (!world.LoadSceneNow(startScene, &error)) {
        out << "soak: " << error << "\n";
        break;
      }
    }
  }
  sample();
  report.frames = world.GetTime().frameCount - firstFrame;
  report.sceneLoads = *loads;
  report.rssEndKb = ResidentKb();
  // The peak is the highest of the readings taken, so a rise and fall between two samples does not
  // show.
  report.rssPeakKb = std::max(report.rssPeakKb, report.rssEndKb);
  out << FormatSoakReport(startScene, report) << std::endl;
  return report;
}

std::string FormatSoakReport(const std::string& scene, const SoakReport& r) {
  // snprintf cuts the text to fit, so a very long scene name shortens the line instead of
  // overrunning the buffer.
  char line[320];
  std::snprintf(
      line, sizeof line,
      "soak %s: frames %llu events %llu letters %llu words %llu scenes %llu restarts %llu rss %ld -> %ld kB "
      "(peak %ld)",
      scene.c_str(), (unsigned long long)r.frames, (unsigned long long)r.events,
      (unsigned long long)r.lettersFinished, (unsigned long long)r.wordsFinished,
      (unsigned long long)r.sceneLoads, (unsigned long long)r.restarts, r.rssStartKb, r.rssEndKb,
      r.rssPeakKb);
  return line;
}

}  // namespace jejak
