#include "app/autoplay/game_autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "app/autoplay/picture_games_autoplay.h"
#include "app/autoplay/reading_autoplay.h"
#include "app/autoplay/scene_robot.h"
#include "content/content_paths.h"
#include "content/word_catalogue.h"
#include "minigames/kumpul_huruf/mini_game_kumpul_huruf.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/camera.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/render/graphics.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_settings.h"

namespace jejak {

namespace {

using platform::Node;
using platform::Vec3;

constexpr const char* kChooserButton = "Canvas/Button Mini Games";
constexpr const char* kKumpulHuruf = "Kumpul Huruf";
// The reading game is a level of a reading map: its tile opens the first one.
constexpr const char* kMembaca = "Membaca Huruf Jawi";
constexpr const char* kMembacaMap = "Peta Membaca Awal";

class GameRobot : public autoplay::SceneRobot {
 public:
  using SceneRobot::SceneRobot;

  /// A tap on the world point `p`, through the main camera.
  void TapWorld(Vec3 p) {
    if (platform::Camera* camera = platform::Camera::Main(world_)) Tap(camera->WorldToScreen(p));
  }
};

// Collecting letters, as a child plays it: swim into the expected letter, one after another.
class KumpulHurufPlayer {
 public:
  static constexpr float kClearance = 1.5f;  ///< world units between the fish's way and another card

  KumpulHurufPlayer(GameRobot& robot, MiniGameKumpulHuruf& game, Node& fish, std::ostream& out)
      : robot_(robot), game_(game), fish_(fish), out_(out) {}

  bool CardsLive() const {
    if (game_.listOfAnswerGo.empty()) return false;
    for (auto& card : game_.listOfAnswerGo)
      if (!card || !card->GetComponent<platform::Collider2D>()) return false;
    for (auto& card : game_.listOfAnswerGo)
      if (card->GetComponent<platform::Collider2D>()->Enabled())
        return true;  // some are live after the shuffle
    return false;
  }
  Node* Expected() const {
    for (auto& card : game_.listOfAnswerGo) {
      auto* flash = card ? card->GetComponent<FlashCardKumpulHuruf>() : nullptr;
      if (flash && flash->letter == game_.currentQuestionLetter &&
          card->GetComponent<platform::Collider2D>()->Enabled())
        return card.Get();
    }
    return nullptr;
  }
  std::vector<Node*> Wrong() const {
    std::vector<Node*> cards;
    for (auto& card : game_.listOfAnswerGo) {
      auto* flash = card ? card->GetComponent<FlashCardKumpulHuruf>() : nullptr;
      if (flash && flash->letter != game_.currentQuestionLetter &&
          card->GetComponent<platform::Collider2D>()->Enabled())
        cards.push_back(card.Get());
    }
    return cards;
  }
  bool Near(const Node& card) const {
    Vec3 a = fish_.WorldPosition(), b = card.WorldPosition();
    return std::hypot(a.x - b.x, a.y - b.y) < 1.9f;  // touching, or about to: beyond the card's corners
  }

  /// Whether the way from `a` to `b` keeps clear of every live card but `target`.
  bool Clear(Vec3 a, Vec3 b, const Node* target) const {
    for (auto& card : game_.listOfAnswerGo) {
      if (!card || card.Get() == target || !card->GetComponent<platform::Collider2D>()->Enabled()) continue;
      Vec3 c = card->WorldPosition();
      float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      float t = len2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
      if (std::hypot(a.x + t * dx - c.x, a.y + t * dy - c.y) < kClearance) return false;
    }
    return true;
  }
  /// Swims to `to`, round the other cards when one is in the way, as a child steers round them.
  void SwimTo(Vec3 to, const Node* target) {
    Vec3 from = fish_.WorldPosition();
    if (!Clear(from, to, target))
      for (float dy : {2.2f, -2.2f, 3.6f, -3.6f}) {
        Vec3 via{(from.x + to.x) / 2, std::clamp((from.y + to.y) / 2 + dy, -4.2f, 2.2f), 0};
        if (Clear(from, via, target) && Clear(via, to, target)) {
          robot_.TapWorld(via);
          robot_.PlayUntil(
              [&] {
                return std::hypot(fish_.WorldPosition().x - via.x, fish_.WorldPosition().y - via.y) < 0.05f;
              },
              8);
          break;
        }
      }
    robot_.TapWorld(to);
  }
  /// Swims into `card` (out of it first when the fish is on it already); true when `happened` followed.
  template <class F>
  bool SwimInto(Node& card, F happened) {
    if (Near(card)) {  // all the way out first: a touch begins only from outside
      Vec3 c = card.WorldPosition();
      Vec3 out{c.x, c.y > -1.5f ? c.y - 2.6f : c.y + 2.6f, 0};
      SwimTo(out, &card);
      robot_.PlayUntil(
          [&] {
            return std::hypot(fish_.WorldPosition().x - out.x, fish_.WorldPosition().y - out.y) < 0.05f;
          },
          8);
    }
    SwimTo(card.WorldPosition(), &card);
    return robot_.PlayUntil(happened, 12);
  }

  /// Plays question `n` to its end; the line it prints; false when the game got stuck.
  bool PlayQuestion(int n, int& wrongToMake) {
    if (!robot_.PlayUntil([&] { return game_.totalCurrentQuestion == n && CardsLive() && Expected(); }, 10)) {
      out_ << "autoplay-game: question " << n << " did not come\n";
      return false;
    }
    const Words* word = game_.CurrentWord();
    const size_t letters = game_.questionLetters.size();
    const int wrongBefore = game_.totalWrongAnswer;
    size_t next = 0;
    // The wrong cards first. The way to one may cross the expected card, which then counts as right:
    // the robot goes on from there, with the wrong cards of the next letter.
    while (wrongToMake > 0 && game_.totalCurrentQuestion == n && !game_.IsGameOver()) {
      std::vector<Node*> wrong = Wrong();
      if (wrong.empty()) break;  // a word of one letter repeated: nothing wrong to touch here
      Node& card = *wrong[next++ % wrong.size()];
      const int before = game_.totalWrongAnswer, collected = game_.totalCorrectAnswer;
      if (!SwimInto(card, [&] {
            return game_.totalWrongAnswer > before || game_.totalCorrectAnswer != collected ||
                   game_.totalCurrentQuestion != n;
          })) {
        out_ << "autoplay-game: the fish did not reach a wrong card in question " << n << "\n";
        return false;
      }
      wrongToMake -= game_.totalWrongAnswer - before;
    }
    while (game_.totalCurrentQuestion == n && !game_.IsGameOver()) {
      Node* card = Expected();
      if (!card) {
        out_ << "autoplay-game: no card for \"" << game_.currentQuestionLetter << "\" in question " << n
             << "\n";
        return false;
      }
      const int collected = game_.totalCorrectAnswer;
      if (!SwimInto(*card, [&] {
            return game_.totalCorrectAnswer != collected || game_.totalCurrentQuestion != n;
          })) {
        out_ << "autoplay-game: the fish did not reach \"" << game_.currentQuestionLetter << "\" in question "
             << n << "\n";
        return false;
      }
    }
    out_ << "word " << n << " " << (word ? word->word : "?") << " (" << Jawi(word) << ") letters " << letters
         << " wrong " << game_.totalWrongAnswer - wrongBefore << "\n";
    return true;
  }

  static std::string Jawi(const Words* word) {
    static content::WordCatalogue catalogue = [] {
      content::WordCatalogue c;
      std::string error;
      if (!content::LoadWordCatalogue(content::WordCatalogueFile(content::AssetsRoot()), c, error))
        platform::log::Write("autoplay: the words show as \"?\": " + error);
      return c;
    }();
    if (word)
      for (const content::CatalogueWord* w : catalogue.AllWords())
        if (w->rumi == word->word) return w->jawi;
    return "?";
  }

 private:
  GameRobot& robot_;
  MiniGameKumpulHuruf& game_;
  Node& fish_;
  std::ostream& out_;
};

int PlayKumpulHuruf(GameRobot& robot, platform::World& world, const GameAutoplayOptions& options,
                    int walletBefore, std::ostream& out) {
  MiniGameKumpulHuruf* game = MiniGameKumpulHuruf::instance.Get();
  Node* fish = world.FindWithTag("Player");
  if (!game || !fish) {
    out << "autoplay-game: the scene " << options.game << " has no game or no fish\n";
    return 1;
  }
  KumpulHurufPlayer player(robot, *game, *fish, out);
  int wrongToMake = options.wrong;
  int questions = 0;
  for (int n = 1; n <= game->totalQuestion && !game->IsGameOver(); ++n) {
    if (!player.PlayQuestion(n, wrongToMake)) break;
    ++questions;
  }
  const bool over = game->IsGameOver();
  const std::string counter =
      game->textCurrentTotalQuestionAnswered ? game->textCurrentTotalQuestionAnswered->text : std::string();
  // The award plays out: the panel, the stars, the home button lit.
  robot.PlayUntil(
      [&] {
        Node* home = world.FindByName("Button Home");
        return home && home->Child(2) && home->Child(2)->ActiveSelf();
      },
      10);
  robot.Play(0.5f);
  const int total = settings::TotalStars(world.Get<SettingsStore>());
  const int paid = total - walletBefore;
  out << "game " << options.game << " questions " << questions << " wrong " << game->totalWrongAnswer
      << " stars " << game->totalStar << " paid " << paid << " total " << total << "\n";
  bool ok = over && questions == game->totalQuestion && questions == 10 && counter == "10 / 10" &&
            game->totalStar == 3 && paid == game->totalStar;
  if (!ok && over)
    out << "autoplay-game: the game did not end as it should (counter \"" << counter << "\")\n";
  else if (!over)
    out << "autoplay-game: no game over\n";
  return ok ? 0 : 1;
}

}  // namespace

const std::vector<MiniGameTile>& MiniGameTiles() {
  static const std::vector<MiniGameTile> tiles = {
      {kKumpulHuruf, "Canvas/Panel Mini Game/Box/Tile Kumpul Huruf", true},
      {"Padan Kad", "Canvas/Panel Mini Game/Box/Tile Padan Kad", true},
      {"Siapa Nama Saya", "Canvas/Panel Mini Game/Box/Tile Siapa Nama Saya", true},
      {"Siapa Saya", "Canvas/Panel Mini Game/Box/Tile Siapa Saya", true},
      {kMembaca, "Canvas/Panel Mini Game/Box/Tile Membaca Huruf Jawi", true},
  };
  return tiles;
}

int PrintMiniGameNames(std::ostream& out) {
  for (const MiniGameTile& tile : MiniGameTiles()) out << tile.scene << "\n";
  return 0;
}

bool CheckGameAutoplayOptions(const GameAutoplayOptions& options, std::string& error) {
  if (options.wrong > 0 && !options.Active()) {
    error = "--wrong goes with --autoplay-game";
    return false;
  }
  return true;
}

int RunGameAutoplay(platform::World& world, const GameAutoplayOptions& options, std::ostream& out) {
  const MiniGameTile* tile = nullptr;
  for (const MiniGameTile& t : MiniGameTiles())
    if (t.scene == options.game) tile = &t;
  if (!tile || !tile->built) {
    out << "autoplay-game: " << options.game << " is not built yet (its tile is locked)\n";
    return 2;
  }
  // A scene its content does not fit is refused at load: say so before playing towards it.
  {
    std::vector<std::unique_ptr<Node>> roots;
    std::string error;
    if (!platform::MakeSceneBuilder()(world, options.game, roots, error)) {
      out << "autoplay-game: " << error << "\n";
      return 2;
    }
  }
  world.Get<platform::Graphics>().SetRenderer(nullptr);  // nothing is looked at
  GameRobot robot(world, out);
  if (!robot.ArriveHome("autoplay-game")) return 1;
  // What the wallet holds before the game (a new player's first 100 are not stored until they change).
  const int walletBefore = StarManager::instance ? StarManager::instance->totalStar
                                                 : settings::TotalStars(world.Get<SettingsStore>());
  if (!robot.TapUi(kChooserButton)) return 1;
  robot.Play(0.8f);  // the chooser slides in
  if (!robot.TapUi(tile->tile)) return 1;
  if (options.game == kMembaca) {
    if (!robot.InScene(kMembacaMap, 10)) {
      out << "autoplay-game: the reading game's tile did not open " << kMembacaMap << "\n";
      return 1;
    }
    return PlayReadingLevels(world, kMembacaMap, 1, out);
  }
  if (!robot.InScene(options.game, 10)) {
    out << "autoplay-game: the game " << options.game << " did not open\n";
    return 1;
  }
  if (IsPictureGame(options.game)) return PlayPictureGame(world, options, walletBefore, out);
  return PlayKumpulHuruf(robot, world, options, walletBefore, out);
}

}  // namespace jejak
