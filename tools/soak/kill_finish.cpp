// jejak-kills: stops the game at every moment of a finished level and checks that nothing of
// it is half kept. For each map given, a robot child plays its first level (--autoplay MAP 1) on
// a fresh data folder and is killed with SIGKILL, once at each frame from just before the last
// stroke to the end of the celebration (--kill-at-frame) and once after each of its durable
// writes (--kill-after-write); then the game is started again on the map, which puts right what
// a stop left behind, and the folder must say:
//   - the wallet holds 100 plus the stars kept for the map's levels;
//   - every completed level has its stars, and every level with stars is completed.
//
//   jejak-kills --game PATH [--every N] [--frames-only | --writes-only] [--keep DIR] MAP...
//
// --every N takes every N-th frame only (the frames about the last stroke are always taken); the level's
// scheme (per-level keys or the map's files) is read from what the game wrote. One line per map:
// kills, how many the folder survived, and how many of those kept the level. Exit status 0 when
// every kill was survived, 1 when one was not, 2 on misuse or when the game could not run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "maps/level_files/int_list_file.h"
#include "platform/storage/key_value_store.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/wallet_keys.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFirstWallet = jejak::keys::kFirstRunTotalStar;
constexpr int kLevelsLooked = 64;  // far more than one level can touch

struct Run {
  int status = -1;  // exit status, or -signal
  std::string output;
};

// Runs the game with `args` (stdout kept, stderr dropped), without a window or a sound card.
Run RunGame(const std::string& game, const std::vector<std::string>& args) {
  int pipeFds[2];
  Run run;
  if (::pipe(pipeFds) != 0) return run;
  pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    if (std::FILE* null = std::fopen("/dev/null", "w")) ::dup2(fileno(null), 2);
    ::close(pipeFds[0]);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(game.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(game.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
  return run;
}

struct Verdict {
  bool whole = false;
  int starsKept = 0;
  std::string why;
};

// What the data folder holds once the game has started again on the map.
Verdict Check(const fs::path& folder) {
  Verdict v;
  std::string error;
  auto store = platform::KeyValueStore::Open(folder / "settings.sqlite", &error);
  if (!store) {
    v.why = "the store does not open: " + error;
    return v;
  }
  const int wallet = store->HasKey(jejak::keys::kTotalStarCollected)
                         ? store->GetInt(jejak::keys::kTotalStarCollected)
                         : kFirstWallet;
  int stars = 0;
  std::string problems;
  // Per-level keys, of the tracing maps and of the reading maps.
  for (bool reading : {false, true})
    for (int id = 0; id < kLevelsLooked; ++id) {
      const bool completed = store->HasKey(reading ? jejak::keys::MembacaLevelCompletedKey(id)
                                                   : jejak::keys::LevelCompletedKey(id));
      const int n = store->GetInt(reading ? jejak::keys::MembacaLevelTotalStarKey(id)
                                          : jejak::keys::LevelTotalStarKey(id));
      stars += n;
      if (completed != (n > 0))
        problems += std::string(reading ? " reading" : "") + " level " + std::to_string(id) +
                    (completed ? " completed without stars" : " has stars, not completed");
    }
  // The maps' files: each "<name>.dat" with its "<name>Star.dat", either of them alone too.
  std::map<std::string, bool> bases;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".dat") != 0) continue;
    std::string base = name.substr(0, name.size() - 4);
    if (base.size() > 4 && base.compare(base.size() - 4, 4, "Star") == 0) base.resize(base.size() - 4);
    bases[base] = true;
  }
  for (const auto& [base, unused] : bases) {
    std::vector<int32_t> starList, completedList;
    for (auto [file, list] :
         {std::pair{base + "Star.dat", &starList}, std::pair{base + ".dat", &completedList}})
      if (fs::exists(folder / file) && !jejak::ReadIntListFile(folder / file, *list, error))
        problems += " " + file + " unreadable: " + error;
    for (size_t k = 0; k < starList.size(); ++k) {
      stars += starList[k];
      bool completed = false;
      for (int32_t c : completedList) completed = completed || c == int32_t(k);
      if (starList[k] > 0 && !completed)
        problems += " " + base + " level " + std::to_string(k) + " has stars, not completed";
    }
    for (int32_t c : completedList)
      if (c < 0 || size_t(c) >= starList.size() || starList[size_t(c)] == 0)
        problems += " " + base + " level " + std::to_string(c) + " completed without stars";
  }
  if (wallet != kFirstWallet + stars)
    problems += " wallet " + std::to_string(wallet) + " for " + std::to_string(stars) + " stars kept";
  v.starsKept = stars;
  v.whole = problems.empty();
  v.why = problems;
  return v;
}

struct Tally {
  int kills = 0, survived = 0, kept = 0;
  std::vector<std::string> failures;
};

// One kill: the robot's road stopped by `killOption`, the game started again on the map, the check.
bool KillOnce(const std::string& game, const std::string& map, const fs::path& folder,
              const std::vector<std::string>& killOption, Tally& tally, const std::string& label) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<std::string> args{"--headless", "--autoplay", map, "1", "--data-dir", folder.string()};
  args.insert(args.end(), killOption.begin(), killOption.end());
  Run road = RunGame(game, args);
  if (road.status != -SIGKILL) return false;  // it ended before the kill: past the last one
  ++tally.kills;
  Run again = RunGame(game, {"--headless", "--scene", map, "--frames", "5", "--data-dir", folder.string()});
  Verdict v = Check(folder);
  if (again.status == 0 && v.whole) {
    ++tally.survived;
    if (v.starsKept > 0) ++tally.kept;
  } else {
    tally.failures.push_back(
        label + ":" +
        (again.status == 0 ? "" : " the next start failed (status " + std::to_string(again.status) + ")") +
        v.why);
  }
  return true;
}

int Usage() {
  std::fputs(
      "usage: jejak-kills --game PATH [--every N] [--frames-only | --writes-only] [--keep DIR] MAP...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  int every = 1;
  bool frames = true, writes = true;
  fs::path work;
  std::vector<std::string> maps;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--game" && i + 1 < argc)
      game = argv[++i];
    else if (a == "--every" && i + 1 < argc)
      every = std::max(1, std::atoi(argv[++i]));
    else if (a == "--frames-only")
      writes = false;
    else if (a == "--writes-only")
      frames = false;
    else if (a == "--keep" && i + 1 < argc)
      work = argv[++i];
    else if (!a.empty() && a[0] != '-')
      maps.push_back(a);
    else
      return Usage();
  }
  if (game.empty() || maps.empty()) return Usage();
  const bool ownWork = work.empty();
  if (ownWork) {
    char pattern[] = "/tmp/jejak-kills-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    work = pattern;
  }

  int status = 0;
  for (const std::string& map : maps) {
    const fs::path folder = work / "run";
    // The road once without a kill: where the last stroke and the celebration's end lie.
    fs::remove_all(folder);
    Run reference = RunGame(game, {"--headless", "--autoplay", map, "1", "--data-dir", folder.string()});
    long from = 0, to = 0;
    const std::string mark = "frames of level 1: ";
    if (auto at = reference.output.find(mark); at != std::string::npos)
      std::sscanf(reference.output.c_str() + at + mark.size(), "%ld to %ld", &from, &to);
    if (reference.status != 0 || from <= 0 || to < from) {
      std::fprintf(stderr, "kills: the road of %s did not finish its level:\n%s", map.c_str(),
                   reference.output.c_str());
      status = 2;
      continue;
    }
    Tally byFrame, byWrite;
    if (frames) {
      // The finish itself (the last stroke's frames and those just before) always; then every N-th.
      for (long f = from - 20; f <= to + 1; ++f)
        if (std::labs(f - from) <= 2 || (f - from) % every == 0)
          KillOnce(game, map, folder, {"--kill-at-frame", std::to_string(f)}, byFrame,
                   "frame " + std::to_string(f));
    }
    if (writes) {
      for (int k = 1; k < 100000; ++k)
        if (!KillOnce(game, map, folder, {"--kill-after-write", std::to_string(k)}, byWrite,
                      "write " + std::to_string(k)))
          break;
    }
    for (auto* t : {&byFrame, &byWrite})
      for (auto& f : t->failures) std::printf("kills %s: %s\n", map.c_str(), f.c_str());
    std::printf(
        "kills %s: frames %ld to %ld: %d kills, %d survived (%d with the level kept); writes: %d kills, %d "
        "survived (%d with the level kept)\n",
        map.c_str(), from, to, byFrame.kills, byFrame.survived, byFrame.kept, byWrite.kills, byWrite.survived,
        byWrite.kept);
    if (byFrame.survived != byFrame.kills || byWrite.survived != byWrite.kills) status = std::max(status, 1);
  }
  if (ownWork) fs::remove_all(work);
  return status;
}
