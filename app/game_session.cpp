#include "app/game_session.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "app/game_app.h"
#include "app/game_registration.h"
#include "app/starter_scene.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/input/pointer_router.h"
#include "platform/render/font.h"
#include "platform/render/graphics.h"
#include "platform/render/raster_cache.h"
#include "platform/storage/data_folder.h"
#include "platform/url/url_opener.h"
#include "shell/locale/translations.h"
#include "shell/parents/play_clock.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

namespace {

int Refuse(const std::string& error) {
  std::fprintf(stderr, "jejak: %s\n", error.c_str());
  return 2;
}

// The window's renderer: the command line, else JEJAK_RENDERER, else chosen by the machine.
platform::RendererChoice ChooseRenderer(const AppOptions& options) {
  platform::RendererChoice renderer = platform::RendererChoice::Auto;
  const char* fromEnvironment = std::getenv("JEJAK_RENDERER");
  if (!options.renderer.empty()) {
    if (!platform::ParseRendererChoice(options.renderer, renderer))  // refused by the command line already
      renderer = platform::RendererChoice::Auto;
  } else if (fromEnvironment && *fromEnvironment && !platform::ParseRendererChoice(fromEnvironment, renderer))
    std::fprintf(stderr, "jejak: JEJAK_RENDERER=%s is not auto, software or accelerated: choosing\n",
                 fromEnvironment);
  return renderer;
}

// The window or the headless driver, the sound device beside it, the clock and the screen size.
bool OpenFrontend(const AppOptions& options, GameSession& game, std::string& error) {
  // Headless runs never need a sound card: use the silent driver rather than probe for one.
  // --mute: the silent driver for this run; the stored volumes are left as the player set them.
  if ((options.headless && !std::getenv("SDL_AUDIODRIVER")) || options.mute)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy",
                            options.mute ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
  game.frontend =
      options.headless
          ? (options.windowWidth > 0 ? MakeHeadlessFrontend(error, options.windowWidth, options.windowHeight)
                                     : MakeHeadlessFrontend(error))
          : MakeWindowFrontend(error, ChooseRenderer(options),
                               {options.fullscreen, options.windowWidth, options.windowHeight});
  if (!game.frontend) return false;
  // The sound device opens beside the first scene's loading (a machine without one spends
  // ~100 ms finding that out); the window and its hints are settled by now.
  platform::Audio::OpenDeviceInBackground(true);
  platform::AudioClip::DecodeAhead(true);  // no sound decoded in a frame
  game.world.Get<platform::Audio>();
  if (options.headless)
    game.world.SetClock(std::make_unique<platform::FixedStepClock>());
  else
    game.world.SetClock(std::make_unique<platform::SteadyClock>());
  game.world.SetScreenSize(game.frontend->GetRenderer().OutputSize());
  game.world.SetSafeAreaInsets(
      {options.safeArea[0], options.safeArea[1], options.safeArea[2], options.safeArea[3]});
  return true;
}

// The game's own folders, caches and fonts; every component the scenes name.
bool LocateAssets(std::string& error) {
  if (!content::LocateDataFolders(error)) return false;
  platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
  return true;
}

bool LocateContent(const AppOptions& options, std::string& error) {
  if (!LocateAssets(error)) return false;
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
  return true;
}

// The scene list (or, before there is one, the executable's own scene) and the world's services.
bool SetUpScenes(const AppOptions& options, GameSession& game, std::string& error) {
  platform::World& world = game.world;
  std::vector<std::string> buildList;
  if (platform::LoadBuildList(buildList, error)) {
    world.SetBuildList(buildList);
    world.SetSceneBuilder(platform::MakeSceneBuilder());
  } else if (std::string missing; platform::ResolveAssetPath("scenes/build.json", missing).empty()) {
    RegisterStarterScenes(world);  // no scene list yet: the executable's own scene
  } else {
    return false;  // a list that is there but unusable
  }
  world.Get<platform::Graphics>().SetRenderer(&game.frontend->GetRenderer());
  world.Get<platform::PointerRouter>();
  // Only a player's window opens outside pages; headless runs record them.
  world.Get<platform::UrlOpener>().SetOpensForReal(!options.headless);
  return true;
}

}  // namespace

std::optional<int> OpenGame(const AppOptions& options, TraceRun& traceRun, GameSession& game) {
  // The store first: a second copy of the game must stop before it opens a window.
  auto& settings = game.world.Get<SettingsStore>();
  if (settings.HeldByAnotherCopy()) {
    std::fprintf(stderr, "jejak: the game is already open (its data folder is in use)\n");
    if (!options.headless) {
      // In the system's language: the settings that could name another are the other copy's.
      std::string ignored;
      LocateAssets(ignored);
      std::string message = locale::Translate(game.world, "Jejak Jawi sudah dibuka.");
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Jejak Jawi", message.c_str(), nullptr);
    }
    return 0;
  }
  std::string error;
  if (!OpenFrontend(options, game, error)) return Refuse(error);
  if (!options.scriptFile.empty() && !game.script.LoadFile(options.scriptFile, error)) return Refuse(error);
  if (!LocateContent(options, error) || !SetUpScenes(options, game, error)) return Refuse(error);
  game.firstScene = options.scene.empty() ? game.world.BuildList().front() : options.scene;
  traceRun.Apply(game.world, game.firstScene);
  // A soak of the tracing scene needs a word, as a level button would have stored.
  if (options.soakSeconds > 0 && settings::WordToTrace(settings).empty())
    settings::SetWordToTrace(settings, "saya");
  game.world.Get<PlayClock>();  // the report's minutes per day
  if (!game.world.LoadSceneNow(game.firstScene, &error)) return Refuse(error);
  return std::nullopt;
}

}  // namespace jejak
