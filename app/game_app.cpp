#include "app/game_app.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>

#include "app/frontend.h"
#include "app/game_registration.h"
#include "app/soak/soak_run.h"
#include "app/starter_scene.h"
#include "content/content_commands.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/input/script_player.h"
#include "platform/log/log.h"
#include "platform/platform_registration.h"
#include "platform/random/random.h"
#include "platform/render/font.h"
#include "platform/render/graphics.h"
#include "platform/render/raster_cache.h"
#include "platform/storage/data_folder.h"
#include "platform/url/url_opener.h"
#include "platform/window/frame_stats.h"
#include "platform/window/idle_policy.h"
#include "shell/settings/settings_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

std::string Usage() {
  return "usage: jejak [--headless] [--scene NAME] [--frames N] [--script FILE] [--data-dir DIR]\n"
         "             [--seed N] [--screenshot FILE] [--screenshot-every N DIR] [--scene-times]\n"
         "             [--list-letters] [--list-words] [--list-maps] [--to-jawi WORD...]\n"
         "             [--autoplay MAP N] [--soak SECONDS] [--renderer auto|software|accelerated]\n" +
         TraceUsage();
}

bool ParseCommandLine(int argc, char** argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Digits only, and a value that fits: a number that does not is refused, never wrapped.
    auto number = [&](long long& out, long long min, long long max) {
      std::string v;
      if (!value(v)) return false;
      const char* end = v.data() + v.size();
      auto [stop, failure] = std::from_chars(v.data(), end, out);
      bool tooLarge = failure == std::errc::result_out_of_range || (failure == std::errc() && out > max);
      if (v.empty() || tooLarge || failure != std::errc() || stop != end || out < min) {
        error = a + " needs a whole number of " +
                (tooLarge ? "at most " + std::to_string(max) : "at least " + std::to_string(min)) +
                ", not \"" + v + "\"";
        return false;
      }
      return true;
    };
    long long n = 0;
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--frames") {
      if (!number(n, 0, std::numeric_limits<int>::max())) return false;
      o.frames = int(n);
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
      std::error_code ec;
      if (o.dataDir.empty() ||
          (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec))) {
        error = a + " needs a folder, not \"" + o.dataDir + "\"";
        return false;
      }
    } else if (a == "--seed") {
      if (!number(n, 0, std::numeric_limits<uint32_t>::max())) return false;
      o.seed = uint32_t(n);
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return false;
    } else if (a == "--screenshot-every") {
      if (!number(n, 1, std::numeric_limits<int>::max())) return false;
      o.screenshotEvery = int(n);
      if (!value(o.screenshotDir)) return false;
    } else if (a == "--soak") {
      if (!number(n, 1, 10000000)) return false;
      o.soakSeconds = int(n);
    } else if (a == "--renderer") {
      platform::RendererChoice choice;
      if (!value(o.renderer)) return false;
      if (!platform::ParseRendererChoice(o.renderer, choice)) {
        error = a + " needs auto, software or accelerated, not \"" + o.renderer + "\"";
        return false;
      }
    } else if (a == "--scene-times") {
      o.sceneTimes = true;
    } else if (a == "--list-letters" || a == "--list-words" || a == "--list-maps") {
      o.commands.push_back(a);
    } else if (a == "--to-jawi") {
      if (i + 1 >= argc) {
        error = a + " needs at least one word";
        return false;
      }
      o.commands.push_back(a);
      o.toJawi.assign(argv + i + 1, argv + argc);  // every word after it
      i = argc;
    } else if (int r = ParseTraceOption(argc, argv, i, o.trace, error)) {
      if (r < 0) return false;
    } else if (int r2 = ParseAutoplayOption(argc, argv, i, o.autoplay, error)) {
      if (r2 < 0) return false;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}

namespace {
bool WriteScreenshot(Frontend& frontend, const std::string& path) {
  std::string error;
  if (frontend.GetRenderer().SaveScreenshot(path, error)) return true;
  std::fprintf(stderr, "jejak: %s\n", error.c_str());
  return false;
}
}  // namespace

int RunGame(const AppOptions& options) {
  for (auto& cmd : options.commands) {
    int code = 0;
    if (cmd == "--to-jawi") return content::PrintJawiSpellings(options.toJawi, std::cout, std::cerr);
    if (cmd == "--list-maps") return PrintMapSceneNames(std::cout);
    if (content::HandleCommand(cmd, std::cout, code)) return code;
    std::fprintf(stderr, "jejak: %s is not available in this build\n", cmd.c_str());
    return 2;
  }
  if (options.seed) platform::random::Seed(*options.seed);
  // What libraries say on their own (ALSA looking for a card, ...) is shown only when asked for.
  if (const char* debug = std::getenv("JEJAK_DEBUG"); debug && *debug) platform::log::SetDebugEcho(true);
  platform::storage::SetDataFolderName("JejakJawi", "JejakJawi", "jejak-jawi");
  if (!options.dataDir.empty()) {
    platform::storage::SetDataFolder(options.dataDir);
    if (platform::storage::DataFolder().empty()) {
      std::fprintf(stderr, "jejak: --data-dir \"%s\" cannot be made a folder\n", options.dataDir.c_str());
      return 2;
    }
  }
  TraceOptions trace = options.trace;
  if (options.seed) trace.seed = *options.seed;       // the --child robot's moods too
  TraceRun traceRun(trace, options.dataDir.empty());  // before the settings store opens
  SoakFolder soakFolder(options.soakSeconds > 0 && options.dataDir.empty());
  if (!soakFolder.Problem().empty()) {
    std::fprintf(stderr, "jejak: %s\n", soakFolder.Problem().c_str());
    return 2;
  }
  if (!traceRun.Problem().empty()) {  // never the player's own folder instead
    std::fprintf(stderr, "jejak: %s\n", traceRun.Problem().c_str());
    return 2;
  }
  AutoplayDataFolder autoplayFolder(options.autoplay.Active() && options.dataDir.empty());
  if (autoplayFolder.Failed()) {
    std::fprintf(stderr, "jejak: no temporary data folder could be made (give one with --data-dir)\n");
    return 2;
  }

  // The store first: a second copy of the game must stop before it opens a window. The
  // frontend is declared before the world, so the world (whose services draw through it) goes first.
  std::unique_ptr<Frontend> frontend;
  platform::World world;
  auto& settings = world.Get<SettingsStore>();
  if (settings.HeldByAnotherCopy()) {
    std::fprintf(stderr, "jejak: the game is already open (its data folder is in use)\n");
    if (!options.headless)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Jejak Jawi", "Jejak Jawi is already open.",
                               nullptr);
    return 0;
  }

  std::string error;
  // Headless runs never need a sound card: use the silent driver rather than probe for one.
  if (options.headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // The window's renderer: the command line, else JEJAK_RENDERER, else chosen by the machine.
  platform::RendererChoice renderer = platform::RendererChoice::Auto;
  const char* fromEnvironment = std::getenv("JEJAK_RENDERER");
  if (!options.renderer.empty())
    platform::ParseRendererChoice(options.renderer, renderer);
  else if (fromEnvironment && *fromEnvironment && !platform::ParseRendererChoice(fromEnvironment, renderer))
    std::fprintf(stderr, "jejak: JEJAK_RENDERER=%s is not auto, software or accelerated: choosing\n",
                 fromEnvironment);
  frontend = options.headless ? MakeHeadlessFrontend(error) : MakeWindowFrontend(error, renderer);
  if (!frontend) {
    std::fprintf(stderr, "jejak: %s\n", error.c_str());
    return 2;
  }
  // The sound device opens beside the first scene's loading (a machine without one spends
  // ~100 ms finding that out); the window and its hints are settled by now.
  platform::Audio::OpenDeviceInBackground(true);
  world.Get<platform::Audio>();

  if (options.headless)
    world.SetClock(std::make_unique<platform::FixedStepClock>());
  else
    world.SetClock(std::make_unique<platform::SteadyClock>());
  world.SetScreenSize(frontend->GetRenderer().OutputSize());

  platform::ScriptPlayer script;
  if (!options.scriptFile.empty() && !script.LoadFile(options.scriptFile, error)) {
    std::fprintf(stderr, "jejak: %s\n", error.c_str());
    return 2;
  }
  if (!content::LocateDataFolders(error)) {
    std::fprintf(stderr, "jejak: %s\n", error.c_str());
    return 2;
  }
  platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
  // A player's second start takes its pictures' rasters from the cache folder; headless runs
  // (tests, robots) leave the player's cache alone.
  if (auto cache = platform::storage::CacheFolder(); !options.headless && !cache.empty())
    platform::RasterCache::Global().SetFolder(cache / "pictures");
  // Text that names no font is set in the fonts the game carries, which a fresh machine may not have.
  platform::Font::SetDefaultPath(platform::Script::Arabic,
                                 (content::GeneratedRoot() / content::kJawiFont).string());
  platform::Font::SetDefaultPath(platform::Script::Latin,
                                 (content::GeneratedRoot() / content::kRumiFont).string());
  RegisterGameComponents(platform::ComponentRegistry::Global());
  std::vector<std::string> buildList;
  if (platform::LoadBuildList(buildList, error)) {
    world.SetBuildList(buildList);
    world.SetSceneBuilder(platform::MakeSceneBuilder());
  } else if (std::string missing; platform::ResolveAssetPath("scenes/build.json", missing).empty()) {
    RegisterStarterScenes(world);  // no scene list yet: the executable's own scene
  } else {
    std::fprintf(stderr, "jejak: %s\n", error.c_str());  // a list that is there but unusable
    return 2;
  }
  auto& graphics = world.Get<platform::Graphics>();
  graphics.SetRenderer(&frontend->GetRenderer());
  world.Get<platform::PointerRouter>();
  // Only a player's window opens outside pages; headless runs record them.
  world.Get<platform::UrlOpener>().SetOpensForReal(!options.headless);
  std::string first = options.scene.empty() ? world.BuildList().front() : options.scene;
  traceRun.Apply(world, first);
  // A soak of the tracing scene needs a word, as a level button would have stored.
  if (options.soakSeconds > 0 && settings.GetString(keys::kWordToTrace).empty())
    settings.SetString(keys::kWordToTrace, "saya");
  if (!world.LoadSceneNow(first, &error)) {
    std::fprintf(stderr, "jejak: %s\n", error.c_str());
    return 2;
  }
  if (options.soakSeconds > 0) {
    SoakOptions soak;
    soak.seconds = options.soakSeconds;
    soak.seed = options.seed.value_or(1);
    RunSoak(world, first, soak, std::cout);
    settings.Save();
    return 0;
  }
  // --scene-times: the wall-clock time (microseconds since the epoch) at which each scene's
  // first frame was shown, so a benchmark can measure start-up from the moment it ran the game.
  std::string shownScene;
  auto reportSceneTime = [&] {
    if (!options.sceneTimes || world.ActiveSceneName() == shownScene) return;
    shownScene = world.ActiveSceneName();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::cout << "scene " << shownScene << " shown at "
              << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << " us" << std::endl;
  };

  if (options.autoplay.Active()) {
    world.SetClock(std::make_unique<platform::FixedStepClock>());
    int status = RunAutoplay(world, options.autoplay, std::cout);
    if (!options.screenshotFile.empty()) {
      graphics.SetRenderer(&frontend->GetRenderer());
      graphics.DrawFrame();
      if (!WriteScreenshot(*frontend, options.screenshotFile) && status == 0) status = 1;
    }
    return status;
  }
  if (traceRun.Autotrace()) {
    // The robot plays without drawing; a frame is drawn only for a screenshot that is due. Watched
    // in a window, each of its frames is drawn, shown and paced as a player's frame is.
    const bool watched = trace.watch && !options.headless;
    auto shoot = [&](const std::string& path) {
      graphics.SetRenderer(&frontend->GetRenderer());
      graphics.DrawFrame();
      bool ok = WriteScreenshot(*frontend, path);
      if (!watched) graphics.SetRenderer(nullptr);
      if (watched) graphics.InvalidateFrame();
      return ok;
    };
    bool shotsFailed = false;
    bool windowClosed = false;
    if (watched) {
      graphics.SetDrawStage(false);
      graphics.SetRedrawChangesOnly(true);
      settings.SaveAfterPresent(true);
    }
    std::function<void()> afterFrame = [&] {
      if (watched) {
        if (!frontend->PumpEvents(world)) windowClosed = true;
        graphics.DrawChanges();
        bool shown = graphics.FrameChanged();
        if (shown) {
          frontend->Present(graphics.ChangedArea());
          reportSceneTime();
        }
        settings.SaveFrame();
        frontend->PaceFrame(shown);
      }
      if (options.screenshotEvery <= 0) return;
      uint64_t frame = world.GetTime().frameCount;
      if (frame % uint64_t(options.screenshotEvery) != 0) return;
      char name[32];
      std::snprintf(name, sizeof name, "frame-%06llu.png", (unsigned long long)frame);
      if (!shoot(options.screenshotDir + "/" + name)) shotsFailed = true;
    };
    int status = traceRun.Run(world, std::cout, afterFrame, [&] { return windowClosed; });
    if (!options.screenshotFile.empty() && !shoot(options.screenshotFile)) shotsFailed = true;
    return status != 0 ? status : shotsFailed ? 1 : 0;
  }

  // The loop draws a frame only when something on it may have changed, and paces itself:
  // a still screen costs (almost) nothing, a moving one at most the display's rate.
  graphics.SetDrawStage(false);
  // A window keeps what it showed: each frame redraws only what changed, and a frame in which
  // nothing changed is not presented at all.
  if (!options.headless) graphics.SetRedrawChangesOnly(true);
  // A window's frame is committed to the store once it is on the screen.
  if (!options.headless) settings.SaveAfterPresent(true);
  platform::FrameStats stats;
  auto now = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  int frames = options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
  int status = 0;
  bool stoppedAtFrames = false;
  bool shotTaken = false;
  bool showStats = false;
  platform::IdlePolicy idle;
  for (int f = 0; frames < 0 || f < frames; ++f) {
    if (!frontend->PumpEvents(world)) break;
    script.Feed(world, world.GetTime().frameCount + 1);
    double stepStart = now();
    world.Step();
    double updateTime = now() - stepStart;
    if (world.Get<platform::Input>().KeyDown(platform::Key::F3)) {
      showStats = !showStats;
      graphics.SetOverlayText(showStats ? "update - ms  draw - ms  present - ms" : "");
    }
    if (showStats && stats.Changed()) graphics.SetOverlayText(stats.Text());
    bool shotDue =
        options.screenshotEvery > 0 && world.GetTime().frameCount % uint64_t(options.screenshotEvery) == 0;
    bool last = frames >= 0 && f == frames - 1;
    stoppedAtFrames = last;
    bool finalShot = last && !options.screenshotFile.empty();
    double drawStart = now();
    if (graphics.RedrawChangesOnly() && !shotDue && !finalShot)
      graphics.DrawChanges();
    else
      graphics.DrawFrame();
    double drawTime = now() - drawStart, presentTime = 0;
    if (shotDue) {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%06llu.png", (unsigned long long)world.GetTime().frameCount);
      if (!WriteScreenshot(*frontend, options.screenshotDir + "/" + name)) status = 1;
    }
    if (finalShot) {  // before presenting: a window's back buffer is gone after
      if (!WriteScreenshot(*frontend, options.screenshotFile)) status = 1;
      shotTaken = true;
    }
    bool shown = graphics.FrameChanged();
    if (shown) {
      frontend->Present(graphics.ChangedArea());
      presentTime = frontend->LastPresentSeconds();
      reportSceneTime();
    }
    settings.SaveFrame();
    stats.Add(now(), updateTime, drawTime, presentTime, shown);
    if (world.QuitRequested()) break;
    // A window at rest sleeps until the next thing due or the next event instead of running
    // frames that would show the same picture; a scripted run plays every frame of its script,
    // and the overlay keeps telling what a still screen costs.
    double wake = idle.AfterFrame(shown, world.NextWake());
    if (script.Pending()) wake = 0;
    if (showStats) wake = std::min(wake, 0.5);
    double wakeAt = now() + wake;
    frontend->PaceFrame(shown);
    frontend->WaitWhileIdle(world, wakeAt - now());
    if (world.QuitRequested()) break;
  }
  if (!shotTaken && !options.screenshotFile.empty()) {
    graphics.DrawFrame();
    if (!WriteScreenshot(*frontend, options.screenshotFile)) status = 1;
  }
  settings.Save();
  frontend->SaveState();
  // The last line tells a script where the game stopped.
  if (options.headless && stoppedAtFrames && !world.QuitRequested())
    std::cout << "scene " << world.ActiveSceneName() << " frame " << world.GetTime().frameCount << std::endl;
  return status;
}

}  // namespace jejak
