// The window front end on SDL's dummy video driver: quitting, the back key, fullscreen,
// and the window size remembered in the data folder.
#include "app/frontend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "app/game_app.h"
#include "app/option_table.h"
#include "app/window_state.h"
#include "platform/input/input.h"
#include "platform/storage/data_folder.h"
#include "platform/window/frontend.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
}

TEST(WindowStateTest, RoundTripAndDamagedFileKeepsDefaults) {
  testsupport::TempFolder temp{"jejak_frontend"};
  auto folder = temp.path;
  jejak::WindowState s;
  s.width = 1024;
  s.height = 600;
  s.fullscreen = true;
  ASSERT_TRUE(s.Save(folder));
  auto back = jejak::WindowState::Load(folder);
  EXPECT_EQ(back.width, 1024);
  EXPECT_EQ(back.height, 600);
  EXPECT_TRUE(back.fullscreen);

  for (const char* bad : {"", "garbage", "10 10 0", "99999 99999 0"}) {
    FILE* f = std::fopen((folder / "window.txt").c_str(), "w");
    std::fputs(bad, f);
    std::fclose(f);
    auto d = jejak::WindowState::Load(folder);
    EXPECT_EQ(d.width, jejak::WindowState{}.width) << bad;
  }
}

// The window state is read at every start: what sits in its place (a FIFO, a device, a
// folder, a huge file) gives the defaults at once instead of hanging or filling memory.
TEST(WindowStateTest, OnlyASmallRegularFileIsRead) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"fifo", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0644); }},
      {"device", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
      {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
      {"huge file",
       [](const std::filesystem::path& f) {
         std::ofstream(f) << "1024 600 0\n" << std::string(size_t(8) << 20, ' ');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder temp{"jejak_window_state"};
    c.make(temp.path / "window.txt");
    // In a child, so a read that hangs fails the test instead of stopping it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto s = jejak::WindowState::Load(temp.path);
      ::_exit(s.width == jejak::WindowState{}.width ? 0 : 3);
    }
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
      ended = ::waitpid(child, &status, WNOHANG) == child;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended) << "reading the window state hung";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

TEST(WindowFrontendTest, BackKeyQuitAndFullscreen) {
  testsupport::TempDataFolder temp{"jejak_frontend"};
  auto folder = temp.path;
  std::string error;
  auto frontend = jejak::MakeWindowFrontend(error);
  ASSERT_NE(frontend, nullptr) << error;
  platform::World world;
  auto& input = world.Get<platform::Input>();

  PushKey(SDLK_ESCAPE);
  EXPECT_TRUE(frontend->PumpEvents(world));
  world.Step();
  EXPECT_TRUE(input.KeyDown(platform::Key::Back));

  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Jejak Jawi");
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
  PushKey(SDLK_F11);
  EXPECT_TRUE(frontend->PumpEvents(world));
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);

  frontend->SaveState();
  EXPECT_TRUE(jejak::WindowState::Load(folder).fullscreen);

  PushKey(SDLK_q, KMOD_LCTRL);
  EXPECT_FALSE(frontend->PumpEvents(world));
  frontend.reset();
}

// A window at rest sleeps until the time asked for or the first event, whichever comes first, and
// the world counts the time slept: what was due then runs in the next frame. A wait of a frame or
// less is no wait.
TEST(WindowFrontendTest, IdleWaitSleepsUntilTheWakeOrAnEventAndTheWorldCountsIt) {
  testsupport::TempDataFolder temp{"jejak_frontend"};
  std::string error;
  auto frontend = jejak::MakeWindowFrontend(error);
  ASSERT_NE(frontend, nullptr) << error;
  platform::World world;
  world.Step();
  frontend->PumpEvents(world);
  bool ran = false;
  world.GetScheduler().Schedule(
      {}, [&] { ran = true; }, 0.2f);
  EXPECT_NEAR(world.NextWake(), 0.2, 1e-3);
  double before = world.GetTime().time;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(frontend->WaitWhileIdle(world, world.NextWake()), platform::IdleWake::TimedOut);
  double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(slept, 0.2);
  EXPECT_NEAR(world.GetTime().time - before, slept, 1e-3);
  EXPECT_FALSE(ran);
  world.Step();
  EXPECT_TRUE(ran);

  PushKey(SDLK_SPACE);
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(frontend->WaitWhileIdle(world, platform::kNoWake), platform::IdleWake::Event);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  EXPECT_EQ(frontend->WaitWhileIdle(world, 0), platform::IdleWake::Busy);
  EXPECT_EQ(frontend->WaitWhileIdle(world, 0.01), platform::IdleWake::Busy);
  frontend.reset();
}

// A minimised window puts the game away: the loop sleeps on the window's events (no CPU), time
// stands still (a wait due meanwhile runs only after the window is back), and it all goes on
// when the window is restored.
TEST(WindowFrontendTest, AMinimisedWindowSleepsUntilItIsRestored) {
  testsupport::TempDataFolder temp{"jejak_frontend"};
  std::string error;
  auto frontend = jejak::MakeWindowFrontend(error);
  ASSERT_NE(frontend, nullptr) << error;
  platform::World world;
  world.Step();
  bool ran = false;
  world.GetScheduler().Schedule(
      {}, [&] { ran = true; }, 0.2f);
  auto pushWindowEvent = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = 1;
    SDL_PushEvent(&e);
  };
  // Restored 0.4 s after the game is put away, however late a busy machine gets there.
  struct AwaySignal : platform::Service {
    explicit AwaySignal(platform::World&) {}
    std::atomic<bool> away{false};
    void SetSuspended(bool suspended) override { away = suspended; }
  };
  auto& signal = world.Get<AwaySignal>();
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::thread restore([&] {
    while (!signal.away) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  });
  timespec cpu0{}, cpu1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(frontend->PumpEvents(world));
  double away = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
  restore.join();
  double cpu = double(cpu1.tv_sec - cpu0.tv_sec) + 1e-9 * double(cpu1.tv_nsec - cpu0.tv_nsec);
  EXPECT_GE(away, 0.39);
  // SDL's dummy video driver looks for events every millisecond while it waits (a real display's
  // driver sleeps until one comes): still a small share of the time away.
  EXPECT_LT(cpu, 0.25 * away) << "the loop kept working while minimised";
  EXPECT_FALSE(world.Suspended());
  double before = world.GetTime().time;
  world.Step();
  EXPECT_LT(world.GetTime().time - before, 0.11);  // the time away is not the next frame's delta
  EXPECT_FALSE(ran);
  frontend.reset();
}

// X11's parsed compose table may be kept in the game's cache folder (a folder only its user may
// enter) unless the user named one of their own.
TEST(WindowFrontendTest, TheComposeTableIsCachedOnlyWhereTheUserSaidNothing) {
  testsupport::TempFolder temp{"jejak_compose"};
  const char* old = std::getenv("XCOMPOSECACHE");
  std::string saved = old ? old : "";
  const std::filesystem::path folder = temp.path / "cache" / "compose";
  for (bool userSetOne : {true, false}) {
    if (userSetOne)
      setenv("XCOMPOSECACHE", "/their/own", 1);
    else
      unsetenv("XCOMPOSECACHE");
    platform::WindowOptions options;
    options.composeCache = folder;
    std::string error;
    auto window = platform::WindowFrontend::Create(options, error);
    ASSERT_NE(window, nullptr) << error;
    window.reset();
    const char* now = std::getenv("XCOMPOSECACHE");
    ASSERT_NE(now, nullptr);
    if (userSetOne) {
      EXPECT_STREQ(now, "/their/own");
      EXPECT_FALSE(std::filesystem::exists(folder));
    } else {
      EXPECT_EQ(std::filesystem::path(now), folder);
      EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    }
  }
  if (old)
    setenv("XCOMPOSECACHE", saved.c_str(), 1);
  else
    unsetenv("XCOMPOSECACHE");
}

// --help and the README's table of options name the same options, so neither can drift.
TEST(CommandLineTest, HelpListsExactlyTheReadmesOptions) {
  std::ifstream readme(std::string(JEJAK_SOURCE_DIR) + "/README.md");
  std::string line;
  bool inTable = false;
  std::set<std::string> documented;
  while (std::getline(readme, line)) {
    if (line == "## Command line of the game") inTable = true;
    if (!inTable) continue;
    if (line.rfind("| `--", 0) != 0) {
      if (!documented.empty()) break;
      continue;
    }
    std::string first = line.substr(1, line.find(" |", 1) - 1);
    for (size_t at = first.find("`--"); at != std::string::npos; at = first.find("`--", at + 1)) {
      size_t end = first.find_first_of(" `", at + 1);
      documented.insert(first.substr(at + 1, end - at - 1));
    }
  }
  std::set<std::string> listed;
  for (const jejak::CommandLineOption& o : jejak::OptionTable()) {
    EXPECT_TRUE(listed.insert(o.name).second) << o.name << " twice";
    EXPECT_EQ(std::string(o.meaning).find('\n'), std::string::npos) << o.name;
    // --help shows as many words after the name as its parser reads ("WORD..." all that are left).
    std::string argument = o.argument;
    int shown = argument.empty() ? 0 : 1 + int(std::count(argument.begin(), argument.end(), ' '));
    if (argument.ends_with("...")) shown = jejak::kEveryWord;
    EXPECT_EQ(shown, o.words) << o.name;
  }
  EXPECT_EQ(listed, documented) << "every option needs a row in README.md and in app/option_table.cpp";
  const std::string help = jejak::HelpText();
  for (const std::string& name : listed) EXPECT_NE(help.find("  " + name), std::string::npos) << name;
}

TEST(CommandLineTest, OptionsAndMistakes) {
  auto parse = [](std::vector<const char*> args, jejak::AppOptions& o, std::string& error) {
    args.insert(args.begin(), "jejak");
    return jejak::ParseCommandLine(int(args.size()), const_cast<char**>(args.data()), o, error);
  };
  jejak::AppOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--scene", "gallery", "--frames", "5", "--seed", "7", "--screenshot-every",
                     "10", "shots"},
                    o, error));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "gallery");
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.screenshotEvery, 10);
  EXPECT_EQ(o.screenshotDir, "shots");
  jejak::AppOptions w;
  ASSERT_TRUE(parse({"--window", "1024x600", "--mute", "--fullscreen", "--version"}, w, error)) << error;
  EXPECT_EQ(w.windowWidth, 1024);
  EXPECT_EQ(w.windowHeight, 600);
  EXPECT_TRUE(w.mute && w.fullscreen && w.version);
  jejak::AppOptions a;
  ASSERT_TRUE(parse({"--safe-area", "130,0,130,58"}, a, error)) << error;
  EXPECT_EQ(std::vector<float>(a.safeArea, a.safeArea + 4), (std::vector<float>{130, 0, 130, 58}));
  jejak::AppOptions j;
  ASSERT_TRUE(parse({"-h", "--to-jawi", "saya", "--fly"}, j, error)) << error;
  EXPECT_TRUE(j.help);
  EXPECT_EQ(j.toJawi, (std::vector<std::string>{"saya", "--fly"}));

  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number of at least 0, not \"-1\""},
      {{"--frames", "ten"}, "--frames needs a whole number of at least 0, not \"ten\""},
      {{"--screenshot-every", "0", "x"}, "--screenshot-every needs a whole number of at least 1, not \"0\""},
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--scene", ""}, "--scene needs a scene name"},
      {{"--script", ""}, "--script needs a file"},
      {{"--soak", "2"}, "--soak needs --headless"},
      {{"--headless", "--level", "5"}, "--level needs a word (--trace WORD or --autotrace WORD)"},
      {{"--window", "1024"}, "--window needs WIDTHxHEIGHT (at least 480x270), not \"1024\""},
      {{"--window", "100x100"}, "--window needs WIDTHxHEIGHT (at least 480x270), not \"100x100\""},
      {{"--window", "99999x600"}, "--window needs WIDTHxHEIGHT (at least 480x270), not \"99999x600\""},
      {{"--screenshot-every", "0"}, "--screenshot-every needs a whole number of at least 1, not \"0\""},
      {{"--screenshot-every", "5"}, "--screenshot-every needs a value"},
      {{"--autoplay", "Peta Abc Kecil"}, "--autoplay needs a map's scene name and a number of levels"},
      {{"--to-jawi"}, "--to-jawi needs at least one word"},
      {{"--safe-area", "130,0,130"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels, not \"130,0,130\""},
      {{"--safe-area", "1,2,3,-4"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels, not \"1,2,3,-4\""},
      {{"--wrong", "3"}, "--wrong goes with --autoplay-game"},
  };
  for (auto& c : cases) {
    jejak::AppOptions x;
    EXPECT_FALSE(parse(c.args, x, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

namespace {

// The executable itself: a starting scene that cannot be built ends the run with status 2 and
// the loader's message; a good one runs headless and writes its screenshot.
TEST(GameExecutableTest, StartingSceneDecidesTheExitStatus) {
  testsupport::TempFolder temp{"jejak_frontend"};
  auto folder = temp.path;
  std::string jejak = std::string(JEJAK_BINARY_DIR) + "/jejak";
  std::string data = " --data-dir " + folder.string();
  std::string bad =
      jejak + " --headless --frames 1 --scene no-such-scene" + data + " 2>" + (folder / "err").string();
  int status = std::system(bad.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::string err;
  FILE* f = std::fopen((folder / "err").c_str(), "r");
  char buf[512] = {};
  if (f) {
    err = std::string(buf, std::fread(buf, 1, sizeof buf - 1, f));
    std::fclose(f);
  }
  EXPECT_NE(err.find("no-such-scene"), std::string::npos) << err;

  std::string good = jejak + " --headless --frames 2 --screenshot " + (folder / "shot.png").string() + data;
  status = std::system(good.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));

  // A headless run shot at a notched phone's size and insets.
  std::string phone = jejak +
                      " --headless --frames 2 --window 2340x1080 --safe-area 130,0,130,58 --screenshot " +
                      (folder / "phone.png").string() + data;
  status = std::system(phone.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  SDL_Surface* shot = IMG_Load((folder / "phone.png").c_str());
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 2340);
  EXPECT_EQ(shot->h, 1080);
  SDL_FreeSurface(shot);
}

}  // namespace

namespace {

// On a real X server the window carries the launcher's icon and its desktop id as its class, so a
// dock shows the game's icon and groups the window with its menu entry.
TEST(GameExecutableTest, TheWindowHasTheLaunchersIconAndClass) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xprop >/dev/null") != 0)
    GTEST_SKIP() << "no xvfb-run or xprop here";
  testsupport::TempFolder temp{"jejak_window_class"};
  const auto script = temp.path / "look.sh";
  std::ofstream(script)
      << "env -u SDL_VIDEO_X11_WMCLASS SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" << JEJAK_BINARY_DIR
      << "/jejak' --data-dir '" << temp.path.string() << "' &\n"
      << "pid=$!\n"
      << "for i in $(seq 100); do c=$(xprop -name 'Jejak Jawi' WM_CLASS 2>/dev/null) && break; "
         "sleep 0.1; done\n"
      << "xprop -name 'Jejak Jawi' -notype _NET_WM_ICON 2>/dev/null | head -c 60\n"
      << "echo; echo \"$c\"; kill $pid; wait $pid\n";
  auto run = testsupport::RunCommand("xvfb-run -a -s '-screen 0 1280x800x24' sh '" + script.string() +
                                     "' 2>/dev/null");
  EXPECT_NE(run.output.find("WM_CLASS(STRING) = \"org.jejakjawi.JejakJawi\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Icon (128 x 128)"), std::string::npos) << run.output;
}

}  // namespace
