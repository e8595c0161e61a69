/*
 * Opens the album's first card, traces the requested number of letters one after another with
 * RobotFinger, then returns to the album and reads its star counter. Run waits for each scene or
 * letter with StepUntil, which gives up after a set number of frames, and takes stars and locks
 * from the settings store once a letter is traced. The first wait or letter that fails ends the
 * run with a problem text, and the letters gathered so far are kept.
 */
#include "app/autotrace/album_robot.h"

#include <cstdio>

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/settings_store.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/data_manager.h"
#include "tracing/album/shapes_table.h"
#include "tracing/single_letter/game_manager.h"

namespace jejak::autotrace {

namespace {
constexpr const char* kAlbumScene = "Album Suku Kata";
constexpr int kSceneFrames = 600;  // ten seconds for a scene to come up
}  // namespace

RobotOptions ChildPace() {
  RobotOptions o;
  o.speed = 2.5f;
  // 48 frames make 0.8 s at 60 frames a second, the rate at which kSceneFrames makes ten seconds.
  o.pauseFrames = 48;
  return o;
}

AlbumRobot::AlbumRobot(platform::World& world, const StrokeAtlas& atlas, RobotOptions options)
    : world_(world), finger_(world, atlas, options), options_(options) {}

// The condition is tested before each step and once more after the last, so one that comes true on
// the final frame still counts.
template <class F>
bool AlbumRobot::StepUntil(F&& ready, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (ready()) return true;
    world_.Step();
  }
  return ready();
}

// Press and release go into separate frames, so the game sees a held pointer before it is lifted.
// An element without a rectangle is left untapped.
void AlbumRobot::Tap(const platform::Node& element) {
  auto* rect = element.GetComponent<platform::RectTransform>();
  if (!rect) return;
  const platform::Vec2 centre = rect->ScreenRect().Center();
  auto& input = world_.Get<platform::Input>();
  input.QueuePointerMove(centre);
  input.QueuePointerDown(centre);
  world_.Step();
  input.QueuePointerUp(centre);
  world_.Step();
}

AlbumRun AlbumRobot::Run(int letters) {
  AlbumRun run;
  world_.StepFrames(options_.settleFrames);
  auto* table = world_.FindComponent<ShapesTable>();
  if (!table || table->Cards().empty() || !table->Cards()[0]) {
    run.problem = "the album has no cards";
    return run;
  }
  Tap(table->Cards()[0]->GetNode());
  // A completed shape counts as no letter, so the wait does not hand back the one just traced
  // while it is still shown.
  auto letter = [this]() -> TracingManager* {
    auto* m = TracingManager::Find(world_);
    return m && m->shape && !m->shape->completed ? m : nullptr;
  };
  const auto& settings = world_.Get<SettingsStore>();
  const int count = int(AlbumCatalogue::Entries().size());
  for (int k = 0; k < letters; ++k) {
    if (!StepUntil(letter, kSceneFrames)) {
      run.problem = "no letter to trace after " + std::to_string(k) + " letter(s)";
      return run;
    }
    world_.StepFrames(options_.settleFrames);
    TracingManager* manager = letter();
    AlbumLetterRun entry;
    // The id and timer are taken before tracing, so they belong to this letter even if the scene
    // moves on while it is finished.
    entry.id = GameManager::SelectedId();
    platform::Ref<Timer> timer = manager->timer;
    LetterRun traced = finger_.TraceLetter(manager->shape);
    entry.title = traced.title;
    entry.completed = traced.completed;
    entry.seconds = timer ? timer->timeCounter : 0;
    entry.stars = int(DataManager::GetShapeStars(settings, entry.id));
    // Ids count from 1, so the last letter equals count and has no successor to ask about; its
    // nextOpen stays false. With 3 entries, letter 2 asks about 3 and letter 3 asks nothing.
    entry.nextOpen = entry.id < count && !DataManager::IsShapeLocked(settings, entry.id + 1);
    // Stored before the completion check, so an unfinished letter still appears in the results.
    run.letters.push_back(entry);
    if (!entry.completed) {
      run.problem = "letter " + std::to_string(entry.id) + " was not finished";
      return run;
    }
  }
  // The album's last letter leads on by itself; otherwise the album button leads back.
  const bool last = !run.letters.empty() && run.letters.back().id == count;
  if (last) {
    // A missed end scene is only recorded here; the way back to the album is tried all the same.
    run.reachedEndScene = StepUntil(
        [this] { return world_.ActiveSceneName() == GameManager::kLastLetterSceneName; }, kSceneFrames);
    world_.StepFrames(options_.settleFrames);
  } else
    StepUntil(letter, kSceneFrames);  // the result dialog covers the scene until the next letter is up
  world_.StepFrames(options_.settleFrames);
  // Without the button nothing is tapped, and the wait below reports that the album did not open.
  if (platform::Node* back = world_.FindByName("Album Button")) Tap(*back);
  if (!StepUntil([this] { return world_.ActiveSceneName() == kAlbumScene; }, kSceneFrames)) {
    run.problem = "the album did not open again";
    return run;
  }
  // Let the slider settle on its page, as a child would see it.
  world_.StepFrames(60);
  if (auto* album = world_.FindComponent<ShapesTable>())
    if (album->collectedStarsText) run.starCounter = album->collectedStarsText->text;
  return run;
}

std::string FormatAlbumLetter(const AlbumLetterRun& run) {
  char line[160];
  // snprintf cuts an overlong title to fit the buffer instead of writing past it.
  std::snprintf(line, sizeof line, "letter %d %s stars %d next-open %s", run.id, run.title.c_str(), run.stars,
                run.nextOpen ? "yes" : "no");
  return line;
}

}  // namespace jejak::autotrace
