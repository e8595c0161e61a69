#include "app/autotrace/autotrace_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/autotrace/album_robot.h"
#include "app/autotrace/catalogue_hand_off.h"
#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "app/stop_signals.h"
#include "content/content_paths.h"
#include "content/jawi_alphabet.h"
#include "content/letter_code_text.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/time/time.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/engine/game_manager_suku_kata.h"

namespace jejak {

// Letter codes, and after a letter the signs the own-word map hands over with them: the gap between a
// phrase's words, the ٢ of a reduplicated word and a kept hyphen (content/letter_code_text.h).
bool CheckTraceWord(const std::string& word, std::string& error) {
  const std::string_view codes = GameManagerSukuKata::kDefaultAlphabets;
  if (word.empty()) {
    error = "the word to trace is empty";
    return false;
  }
  for (size_t i = 0; i < word.size(); ++i) {
    if (codes.find(word[i]) != std::string_view::npos) continue;
    if (i > 0 && content::IsSignCode(word[i])) continue;
    error = "\"" + word +
            "\" is not a word of letter codes (a-z, A-Z; after a letter a space between words, " +
            "2 for the repetition sign or -)";
    return false;
  }
  return true;
}

TraceRun::TraceRun(const TraceOptions& options) : options_(options) {}

TraceRun::~TraceRun() = default;

// The catalogue words in play and the place reached in them. sequence_ owns it, while the scene
// callback in Apply holds a weak pointer and so does nothing once the run is gone.
struct TraceRun::Sequence {
  content::WordCatalogue catalogue;
  std::vector<autotrace::CatalogueChoice> words;
  size_t current = 0;
  bool loaded = false;
};

void TraceRun::Apply(platform::World& world, std::string& firstScene) {
  if (!Active()) return;
  if (options_.autotraceAlbum > 0) {
    firstScene = kAlbumSceneName;
    world.SetClock(std::make_unique<platform::FixedStepClock>());
    return;
  }
  std::string word = options_.autotraceWord.empty() ? options_.traceWord : options_.autotraceWord;
  if (word.empty() && options_.autotraceAll) word = "a";  // the run reloads the scene per letter
  if (!word.empty() && !options_.autotraceAll) {
    // A catalogue word comes with its carrier, as from a level button.
    auto sequence = std::make_shared<Sequence>();
    std::vector<content::LetterCode> codes;  // not the robot's stroke atlas: a plain trace has no robot
    std::string error;
    if (!content::LoadWordCatalogue(content::WordCatalogueFile(content::AssetsRoot()), sequence->catalogue,
                                    error)) {
      platform::log::Write("no word catalogue for the carrier: " + error);
    } else if (content::ReadLetterCodes(content::AssetsRoot(), codes, error)) {
      sequence->words = autotrace::TraceableWords(sequence->catalogue, codes);
      if (auto choice = autotrace::ChooseCatalogueWord(sequence->catalogue, codes, word)) {
        for (size_t i = 0; i < sequence->words.size(); ++i)
          if (sequence->words[i].word == choice->word) sequence->current = i;
        sequence->words[sequence->current].codes = choice->codes;
        sequence_ = sequence;
      }
    }
  }
  if (sequence_) {
    word = sequence_->words[sequence_->current].codes;
    autotrace::FillWordCarrier(world, sequence_->words[sequence_->current]);
    // Each later load of the scene (the Next button) brings the catalogue's next word.
    std::weak_ptr<Sequence> weak = sequence_;
    world.OnSceneLoaded([weak, &world](const std::string& name) {
      auto seq = weak.lock();
      if (!seq || name != kTracingSceneName) return;
      if (!seq->loaded) {
        seq->loaded = true;
        return;
      }
      seq->current = (seq->current + 1) % seq->words.size();
      settings::SetWordToTrace(world.Get<SettingsStore>(), seq->words[seq->current].codes);
      autotrace::FillWordCarrier(world, seq->words[seq->current]);
    });
  }
  if (!word.empty()) settings::SetWordToTrace(world.Get<SettingsStore>(), word);
  // Only a level handed over in this run is recorded: a plain trace run leaves the maps alone.
  if (options_.level >= 0) settings::SetCurrentLevelId(world.Get<SettingsStore>(), options_.level);
  firstScene = kTracingSceneName;
  // The robot moves a set distance per frame: frames must be of the fixed step.
  if (Autotrace()) world.SetClock(std::make_unique<platform::FixedStepClock>());
}

int TraceRun::Run(platform::World& world, std::ostream& out, std::function<void()> afterFrame,
                  std::function<bool()> stop) const {
  autotrace::StrokeAtlas atlas;
  std::string error;
  if (!atlas.Load(error)) {
    out << "autotrace: " << error << "\n";
    return 2;
  }
  // Nothing is looked at, unless watched: frames are played without drawing them.
  if (!options_.watch) world.Get<platform::Graphics>().SetRenderer(nullptr);
  auto stopped = [stop] { return StopSignalled() || (stop && stop()); };
  if (options_.autotraceAlbum > 0) return RunAlbum(world, atlas, out, std::move(afterFrame), stopped);
  autotrace::RobotOptions robotOptions;
  robotOptions.sloppy = options_.sloppy;
  robotOptions.stray = options_.stray;
  robotOptions.child = options_.child;
  robotOptions.seed = options_.seed;
  robotOptions.afterFrame = std::move(afterFrame);
  robotOptions.stop = stopped;
  autotrace::RobotFinger finger(world, atlas, robotOptions);

  int letters = 0, completed = 0, errors = 0;
  auto report = [&](const std::vector<autotrace::LetterRun>& runs, size_t expected) {
    for (auto& r : runs) {
      out << autotrace::FormatRun(r) << "\n";
      ++letters;
      completed += r.completed;
      errors += r.errors;
    }
    if (runs.size() < expected) {
      out << "(" << expected - runs.size() << " letter(s) not reached)\n";
      letters += int(expected - runs.size());
    }
  };

  bool celebrated = true;
  if (!options_.autotraceWord.empty()) {
    const std::string traced = settings::WordToTrace(world.Get<SettingsStore>());
    // The signs among the codes (a phrase's gap, ٢, a hyphen) are written, not traced.
    report(finger.TraceWord(), size_t(std::count_if(traced.begin(), traced.end(),
                                                    [](char c) { return !content::IsSignCode(c); })));
    // The celebration: rating, stars into the wallet, praise, the Next button lit.
    GameManagerSukuKata* manager = finger.Manager();
    celebrated = manager && finger.WaitForCelebration();
    manager = finger.Manager();
    StarManager* wallet = StarManager::instance.Get();
    out << "word " << options_.autotraceWord << " stars " << (manager ? manager->starsEarned : 0) << " paid "
        << (manager ? manager->additionalStarReceive : 0) << " total " << (wallet ? wallet->totalStar : 0)
        << (celebrated ? "" : " (the celebration did not finish)") << "\n";
  }
  if (options_.autotraceAll) {
    for (int i = 0; i < JawiLibrary::kLetterCount && !stopped(); ++i) {
      std::string_view name = content::EnumeratorName(content::JawiLetter(i));
      const autotrace::RobotLetter* letter = atlas.ForEnumerator(name);
      char code = letter ? atlas.CodeOf(*letter) : 0;
      if (!code) {
        out << name << ": no letter code picks this letter\n";
        ++letters;
        continue;
      }
      settings::SetWordToTrace(world.Get<SettingsStore>(), std::string(1, code));
      if (!world.LoadSceneNow(kTracingSceneName, &error)) {
        out << "autotrace: " << error << "\n";
        return 2;
      }
      report(finger.TraceWord(), 1);
    }
  }
  if (stopped()) {  // told to stop (or the window closed): ended as a player ends a game
    out << "stopped by a signal after " << completed << " letters\n";
    return 0;
  }
  out << completed << " of " << letters << " letters completed, " << errors << " error(s)\n";
  // The robot's own strays are the only errors allowed, and a young child's slips (it tries again).
  const int allowed = options_.autotraceWord.empty() ? 0 : options_.stray;
  return completed == letters && (errors == allowed || options_.child) && celebrated ? 0 : 1;
}

int TraceRun::RunAlbum(platform::World& world, const autotrace::StrokeAtlas& atlas, std::ostream& out,
                       std::function<void()> afterFrame, std::function<bool()> stop) const {
  // Speed and pauses come from ChildPace; of the tracing style options only `sloppy` is carried
  // over.
  autotrace::RobotOptions pace = autotrace::ChildPace();
  pace.sloppy = options_.sloppy;
  pace.afterFrame = std::move(afterFrame);
  pace.stop = std::move(stop);
  autotrace::AlbumRobot robot(world, atlas, pace);
  autotrace::AlbumRun run = robot.Run(options_.autotraceAlbum);

  // Both tests are needed: a problem on the way back to the album arises after the full number of
  // letters has been traced.
  bool ok = int(run.letters.size()) == options_.autotraceAlbum && run.problem.empty();
  for (auto& letter : run.letters) {
    out << autotrace::FormatAlbumLetter(letter) << "\n";
    // The time goes to stderr, which keeps it out of the report written to `out`.
    std::fprintf(stderr, "letter %d %s finished in %.2f s\n", letter.id, letter.title.c_str(),
                 letter.seconds);
    // Every letter but the album's last opens the next one.
    const bool lastOfAlbum = letter.id == int(AlbumCatalogue::Entries().size());
    // A letter passes only if it earned a star and unlocked its successor; the album's last has
    // none, so its `nextOpen` of false is accepted.
    ok = ok && letter.completed && letter.stars > 0 && (letter.nextOpen || lastOfAlbum);
  }
  // The end scene is demanded only when the run got as far as the last letter; a shorter run
  // returns by the album button and leaves reachedEndScene false.
  if (!run.letters.empty() && run.letters.back().id == int(AlbumCatalogue::Entries().size()))
    ok = ok && run.reachedEndScene;
  if (!run.problem.empty()) out << "autotrace-album: " << run.problem << "\n";
  // The counter stays empty when the run stopped before the album was open again or the album has
  // no counter text; "?" then keeps the line's form.
  out << "album stars " << (run.starCounter.empty() ? "?" : run.starCounter) << "\n";
  return ok ? 0 : 1;
}

}  // namespace jejak
