/*
 * Plays one of three picture games whose scene is already open, tapping its cards like a child and
 * reading the game's own counters to see what each tap did. PlayPictureGame picks the player by
 * scene name; the player takes the running game from its static instance and sends its taps
 * through one shared PictureRobot. It plays level by level or question by question, spending the
 * budget of wrong answers from the options on the way. The players then hand their counts to
 * Finish, which waits for the award, prints the summary line and turns the counts into the exit
 * status. The caller must read walletBefore before the game pays, since the payment is measured
 * against it.
 */
#include "app/autoplay/picture_games_autoplay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/autoplay/scene_robot.h"
#include "minigames/padan_kad/mini_game_memory_matching.h"
#include "minigames/siapa_nama_saya/mini_game_siapa_nama_saya.h"
#include "minigames/siapa_saya/mini_game_siapa_saya.h"
#include "platform/core/camera.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_settings.h"

namespace jejak {

namespace {

using platform::Node;

// These names are compared whole with the option's NAME, so capitals and spaces must match;
// IsPictureGame and PlayPictureGame both rely on them.
constexpr const char* kPadanKad = "Padan Kad";
constexpr const char* kSiapaNamaSaya = "Siapa Nama Saya";
constexpr const char* kSiapaSaya = "Siapa Saya";

class PictureRobot : public autoplay::SceneRobot {
 public:
  using SceneRobot::SceneRobot;

  /// A tap on a node's world position, through the main camera.
  void TapNode(const Node& node) {
    // Without a main camera no tap is made at all; the players notice that when the game's
    // counters do not move.
    if (platform::Camera* camera = platform::Camera::Main(world_))
      Tap(camera->WorldToScreen(node.WorldPosition()));
  }
};

// The end every game shares: the award plays out, then the last line and the verdict.
int Finish(PictureRobot& robot, platform::World& world, const MiniGameFrame& game, const std::string& name,
           int played, int expected, int starsByRule, int walletBefore, bool dealsRight, std::ostream& out) {
  // The result of this wait is not used: if the home button's third child does not light up within
  // 10 seconds, the checks below still run and decide the status.
  robot.PlayUntil(
      [&] {
        Node* home = world.FindByName("Button Home");
        return home && home->Child(2) && home->Child(2)->ActiveSelf();
      },
      10);
  robot.Play(0.5f);
  const int total = settings::TotalStars(world.Get<SettingsStore>());
  // Taking the difference lets the robot run on a data folder that already holds stars: 12 before
  // and 15 after means 3 paid.
  const int paid = total - walletBefore;
  out << "game " << name << " questions " << played << " wrong " << game.totalWrongAnswer << " stars "
      << game.totalStar << " paid " << paid << " total " << total << "\n";
  if (!game.IsGameOver()) {
    out << "autoplay-game: no game over\n";
    return 1;
  }
  // Four things must agree: the rounds played, the stars by the game's rule, the stars that
  // reached the wallet, and the player's own flag. With 9 of 10 questions played the run fails
  // even if the stars were paid.
  if (played != expected || game.totalStar != starsByRule || paid != game.totalStar || !dealsRight) {
    out << "autoplay-game: the game did not end as it should (" << played << " of " << expected
        << " played, stars by its rule " << starsByRule << ")\n";
    return 1;
  }
  return 0;
}

// Memory matching, played with a perfect memory of every card seen face up.
class MemoryPlayer {
 public:
  MemoryPlayer(PictureRobot& robot, MiniGameMemoryMatching& game, std::ostream& out)
      : robot_(robot), game_(game), out_(out) {}

  FlashCardMemoryMatching* Flash(const platform::Ref<Node>& card) const {
    return card ? card->GetComponent<FlashCardMemoryMatching>() : nullptr;
  }
  bool Dealt(int pairs) const {
    // For 3 pairs the list must hold exactly 6 cards, and below they must have reached their dealt
    // size to within 0.001. A list of another length, or a card still growing, means the deal is
    // not ready for taps.
    if (int(game_.listOfMemoryMatchingGo.size()) != 2 * pairs) return false;
    for (auto& card : game_.listOfMemoryMatchingGo)
      if (!card || std::fabs(card->LocalScale().x - MiniGameMemoryMatching::kDealtScale) > 1e-3f)
        return false;
    return true;
  }
  /// Every picture exactly twice.
  bool DealRight(int pairs) const {
    // Counts the cards per picture. With 2 pairs, ids 4 4 7 7 pass; 4 4 4 7 has two pictures as
    // well but fails because one comes three times. A card without its flash component is not
    // counted, which also makes the check fail.
    std::map<int, int> count;
    for (auto& card : game_.listOfMemoryMatchingGo)
      if (auto* flash = Flash(card)) count[flash->id] += 1;
    if (int(count.size()) != pairs) return false;
    for (auto& [id, n] : count)
      if (n != 2) return false;
    return true;
  }
  // Both flags must be down, so a single turned card waiting for its partner does not count as
  // idle. That is why Look waits for the cover and not for this.
  bool Idle() const { return !game_.flagIsChecking && !game_.flagFirstCardSelected; }
  /// What the child saw when the card turned: its picture's id once its cover is off.
  void Look(int index) {
    Node* card = game_.listOfMemoryMatchingGo[size_t(index)].Get();
    robot_.PlayUntil([&] { return card->Child(4) && !card->Child(4)->ActiveSelf(); }, 2);
    if (auto* flash = Flash(card)) seen_[index] = flash->id;
  }
  // Cards are known by their list index throughout a level, in seen_ and in the screen order
  // alike, so a matched card must keep its place in the list. This test is what drops it from play
  // once it is gone or inactive.
  bool Live(int index) const {
    Node* card = game_.listOfMemoryMatchingGo[size_t(index)].Get();
    return card && card->ActiveSelf();
  }
  void Turn(int index) {
    robot_.TapNode(*game_.listOfMemoryMatchingGo[size_t(index)]);
    Look(index);
  }
  /// Turns the pair (a, b) and waits until the comparison is over and both lie still.
  void TurnPair(int a, int b) {
    // Read before the taps, because the level's last pair raises the count and the game may move
    // on before an idle moment is seen. The wait below therefore ends on either event.
    const int level = game_.totalLevelCompleted;
    Turn(a);
    Turn(b);
    robot_.PlayUntil([&] { return Idle() || game_.totalLevelCompleted != level; }, 3);
    robot_.Play(0.5f);  // the turn back, or the vanishing
  }

  bool PlayLevel(int n, int pairs, int& wrongToMake, std::string& counter) {
    if (!robot_.PlayUntil([&] { return Dealt(pairs) && Idle(); }, 5)) {
      out_ << "autoplay-game: level " << n << " was not dealt with " << pairs << " pairs\n";
      return false;
    }
    // Taken while the level is freshly dealt and handed back to the caller, which expects level 2
    // of 5 to read "2 / 5".
    counter = game_.textCurrentTotalQuestionAnswered ? game_.textCurrentTotalQuestionAnswered->text : "";
    if (!DealRight(pairs)) {
      out_ << "autoplay-game: level " << n << " did not deal each picture twice\n";
      // The level is still played to its end; the flag reaches Finish through DealsRight and makes
      // the exit status 1 there.
      dealsRight_ = false;
    }
    seen_.clear();
    // The game's count runs over the whole game, so the level's line needs the difference from
    // here.
    const int wrongBefore = game_.totalWrongAnswer;
    const int cards = 2 * pairs;
    // The cards as the child sees them: the top row from the left, then the bottom row (the list's
    // order would give the pairs away).
    std::vector<int> onScreen;
    for (int i = 0; i < cards; ++i) onScreen.push_back(i);
    auto at = [&](int i) { return game_.listOfMemoryMatchingGo[size_t(i)]->WorldPosition(); };
    std::sort(onScreen.begin(), onScreen.end(), [&](int a, int b) {
      // Heights within 0.1 count as one row: cards at y 1.50 and 1.55 are ordered by x, cards at
      // 1.5 and -1.5 by height.
      return std::fabs(at(a).y - at(b).y) > 0.1f ? at(a).y > at(b).y : at(a).x < at(b).x;
    });
    // The first card in screen order that is still in play and not yet seen, leaving out `except`;
    // -1 when there is none. Passing -1 leaves out nothing.
    auto unseen = [&](int except) {
      for (int i : onScreen)
        if (i != except && Live(i) && !seen_.count(i)) return i;
      return -1;
    };
    // The guard ends a level that makes no progress: 6 cards allow at most 24 rounds. The level
    // check after the loop then reports it as unfinished.
    for (int guard = 0; game_.totalLevelCompleted == n - 1 && !game_.IsGameOver() && guard < 4 * cards;
         ++guard) {
      // A pair known to differ, while mismatches are still to be made.
      if (wrongToMake > 0) {
        // Looks among the seen cards for two live ones with different pictures; i < j skips a card
        // paired with itself, and a < 0 keeps the first find.
        int a = -1, b = -1;
        for (auto& [i, id] : seen_)
          for (auto& [j, other] : seen_)
            if (a < 0 && i < j && id != other && Live(i) && Live(j)) a = i, b = j;
        // At the start of a level nothing has been seen, so two unseen cards are turned instead.
        // They may happen to match.
        if (a < 0) {
          a = unseen(-1);
          b = unseen(a);
        }
        if (a >= 0 && b >= 0) {
          const int before = game_.totalWrongAnswer;
          TurnPair(a, b);
          // The budget falls by what the game counted, so a lucky match costs nothing and the
          // mismatch is tried again. What is left when no differing pair can be found, as with the
          // last two cards, carries over to the next level through the reference.
          wrongToMake -= game_.totalWrongAnswer - before;
          continue;
        }
      }
      // A pair seen already, taken at once.
      int a = -1, b = -1;
      for (auto& [i, id] : seen_)
        for (auto& [j, other] : seen_)
          if (a < 0 && i < j && id == other && Live(i) && Live(j)) a = i, b = j;
      if (a >= 0) {
        TurnPair(a, b);
        continue;
      }
      // No pair is known, so one new card is turned and its picture decides the second. TurnPair
      // does not fit here, because it needs both cards chosen beforehand.
      a = unseen(-1);
      if (a < 0) break;
      Turn(a);
      b = -1;
      for (auto& [j, id] : seen_)
        if (j != a && id == seen_[a] && Live(j)) b = j;
      // The partner has not been seen, so the second card is a guess. A miss can add a mismatch
      // beyond the K asked for, which is why the wrong total may exceed it.
      if (b < 0) b = unseen(a);
      if (b < 0) break;
      // Read before the second tap for the same reason as in TurnPair: that tap can finish the
      // level.
      const int level = game_.totalLevelCompleted;
      Turn(b);
      robot_.PlayUntil([&] { return Idle() || game_.totalLevelCompleted != level; }, 3);
      robot_.Play(0.5f);
    }
    if (game_.totalLevelCompleted != n) {
      out_ << "autoplay-game: level " << n << " was not finished\n";
      return false;
    }
    out_ << "level " << n << " pairs " << pairs << " wrong " << game_.totalWrongAnswer - wrongBefore << "\n";
    return true;
  }

  bool DealsRight() const { return dealsRight_; }

 private:
  PictureRobot& robot_;
  MiniGameMemoryMatching& game_;
  std::ostream& out_;
  std::map<int, int> seen_;  ///< card index -> picture, of the cards seen face up in this level
  bool dealsRight_ = true;
};

int PlayMemoryMatching(PictureRobot& robot, platform::World& world, const GameAutoplayOptions& options,
                       int walletBefore, std::ostream& out) {
  MiniGameMemoryMatching* game = MiniGameMemoryMatching::instance.Get();
  if (!game) {
    out << "autoplay-game: the scene " << options.game << " has no game\n";
    return 1;
  }
  MemoryPlayer player(robot, *game, out);
  // Both values are copied before play starts, so the expected deal does not depend on the game
  // changing its fields. Starting from 2 pairs, level 3 expects 2 + 3 - 1 = 4 pairs, that is 8
  // cards.
  const int levels = game->maxMatchLevel;
  const int firstPairs = game->totalMatch;
  int wrongToMake = options.wrong;
  int played = 0;
  for (int n = 1; n <= levels && !game->IsGameOver(); ++n) {
    std::string counter;
    // A failed level still goes to Finish, so the summary line is printed; `played` is then short
    // of `levels` and the status is 1.
    if (!player.PlayLevel(n, firstPairs + n - 1, wrongToMake, counter)) break;
    if (counter != std::to_string(n) + " / " + std::to_string(levels)) {
      out << "autoplay-game: level " << n << " counted \"" << counter << "\"\n";
      return 1;
    }
    ++played;
  }
  // The expected stars are 3 whatever the number of mismatches, unlike the naming games, where
  // they follow from the wrong answers.
  return Finish(robot, world, *game, options.game, played, levels, 3, walletBefore, player.DealsRight(), out);
}

// A naming game's right answer: the tap on the right card, which the game must take within a second,
// and the question's line. False, said on `out`, when the game did not take it.
template <class Game>
bool AnswerRightly(PictureRobot& robot, Game& game, Node& rightCard, int n, int wrongBefore,
                   std::ostream& out) {
  // The count before the tap is the reference; a rise within the second proves that the card was
  // taken. Game may be any type with the counters and question fields used here, which lets both
  // naming games share this.
  const int right = game.totalCorrectAnswer;
  robot.TapNode(rightCard);
  if (!robot.PlayUntil([&] { return game.totalCorrectAnswer > right; }, 1)) {
    out << "autoplay-game: the right card of question " << n << " did not take the tap\n";
    return false;
  }
  // An id outside the list of names prints "?"; a negative id becomes a huge size_t and takes the
  // same way.
  const int id = game.questionId;
  out << "question " << n << " "
      << (size_t(id) < game.questionNames.size() ? game.questionNames[size_t(id)] : "?") << " wrong "
      << game.totalWrongAnswer - wrongBefore << "\n";
  return true;
}

// What is my name: K wrong taps first, then the right card where it stands now.
int PlaySiapaNamaSaya(PictureRobot& robot, platform::World& world, const GameAutoplayOptions& options,
                      int walletBefore, std::ostream& out) {
  MiniGameSiapaNamaSaya* game = MiniGameSiapaNamaSaya::instance.Get();
  if (!game) {
    out << "autoplay-game: the scene " << options.game << " has no game\n";
    return 1;
  }
  // Finds the first card whose being the answer equals `right`. With question id 5, card(true)
  // gives the card with id 5 and card(false) the first card with another id; null when there is no
  // such card.
  auto card = [&](bool right) -> Node* {
    for (auto& ref : game->listOfAnswerGo) {
      auto* flash = ref ? ref->GetComponent<FlashCardSiapaNamaSaya>() : nullptr;
      if (flash && (flash->id == game->questionId) == right) return ref.Get();
    }
    return nullptr;
  };
  int wrongToMake = options.wrong, played = 0;
  bool countedRight = true;
  for (int n = 1; n <= game->totalQuestion && !game->IsGameOver(); ++n) {
    const std::string shown = std::to_string(n) + " / " + std::to_string(game->totalQuestion);
    auto counterText = [&] {
      return game->textCurrentTotalQuestionAnswered ? game->textCurrentTotalQuestionAnswered->text : "";
    };
    // The counter must show this question as well, so that a right card left from the previous
    // question is not tapped.
    if (!robot.PlayUntil([&] { return counterText() == shown && card(true); }, 6)) {
      out << "autoplay-game: question " << n << " did not come\n";
      break;
    }
    robot.Play(0.1f);  // the cards take their shuffled places
    const int wrongBefore = game->totalWrongAnswer;
    // The whole budget goes into the first question reached. It shrinks even when no wrong card is
    // found, so the loop ends.
    for (; wrongToMake > 0; --wrongToMake)
      if (Node* wrong = card(false)) {
        robot.TapNode(*wrong);
        robot.Play(0.3f);
      }
    if (!AnswerRightly(robot, *game, *card(true), n, wrongBefore, out)) break;
    // The counter must still show the same question just after the right answer; a single miss
    // stays in the flag and fails the run in Finish.
    countedRight = countedRight && counterText() == shown;
    ++played;
    robot.PlayUntil([&] { return game->totalCurrentQuestion > n || game->IsGameOver(); }, 4);
  }
  // The 10 is fixed and not read from the game, so a scene set to another number of questions
  // fails.
  return Finish(robot, world, *game, options.game, played, 10,
                MiniGameFrame::StarsForWrongAnswers(game->totalWrongAnswer), walletBefore, countedRight, out);
}

// Who am I: K wrong taps first, then the right card where it glides now, once it is on the screen.
int PlaySiapaSaya(PictureRobot& robot, platform::World& world, const GameAutoplayOptions& options,
                  int walletBefore, std::ostream& out) {
  MiniGameSiapaSayaController* game = MiniGameSiapaSayaController::instance.Get();
  if (!game) {
    out << "autoplay-game: the scene " << options.game << " has no game\n";
    return 1;
  }
  // Cards farther than 7.5 units from the centre are ignored: one at x 8 is not tapped until it
  // has glided in.
  auto onScreen = [](const Node& card) { return std::fabs(card.WorldPosition().x) < 7.5f; };
  auto card = [&](bool right) -> Node* {
    for (auto& ref : game->listOfAnswerGo) {
      auto* flash = ref ? ref->GetComponent<FlashCardSiapaSaya>() : nullptr;
      if (flash && (flash->id == game->questionId) == right && onScreen(*ref)) return ref.Get();
    }
    return nullptr;
  };
  auto counterText = [&] {
    return game->textCurrentTotalQuestionAnswered ? game->textCurrentTotalQuestionAnswered->text : "";
  };
  int wrongToMake = options.wrong, played = 0;
  bool countedRight = true;
  for (int n = 1; n <= game->totalQuestion && !game->IsGameOver(); ++n) {
    const std::string shown = std::to_string(n) + " / " + std::to_string(game->totalQuestion);
    const int wrongBefore = game->totalWrongAnswer;
    // A wrong card must be on the screen for its tap. If none comes within 30 seconds the rest of
    // the budget is kept for the next question, not dropped.
    while (wrongToMake > 0) {
      if (!robot.PlayUntil([&] { return counterText() == shown && card(false); }, 30)) break;
      robot.TapNode(*card(false));
      robot.Play(0.3f);
      --wrongToMake;
    }
    // The stream brings the right card round once a loop.
    if (!robot.PlayUntil([&] { return counterText() == shown && card(true); }, 30)) {
      out << "autoplay-game: the right card of question " << n << " did not come\n";
      break;
    }
    if (!AnswerRightly(robot, *game, *card(true), n, wrongBefore, out)) break;
    countedRight = countedRight && counterText() == shown;
    ++played;
    robot.PlayUntil([&] { return game->totalCurrentQuestion > n || game->IsGameOver(); }, 4);
  }
  return Finish(robot, world, *game, options.game, played, 10,
                MiniGameFrame::StarsForWrongAnswers(game->totalWrongAnswer), walletBefore, countedRight, out);
}

}  // namespace

bool IsPictureGame(const std::string& name) {
  return name == kPadanKad || name == kSiapaNamaSaya || name == kSiapaSaya;
}

int PlayPictureGame(platform::World& world, const GameAutoplayOptions& options, int walletBefore,
                    std::ostream& out) {
  PictureRobot robot(world, out);
  if (options.game == kPadanKad) return PlayMemoryMatching(robot, world, options, walletBefore, out);
  if (options.game == kSiapaNamaSaya) return PlaySiapaNamaSaya(robot, world, options, walletBefore, out);
  if (options.game == kSiapaSaya) return PlaySiapaSaya(robot, world, options, walletBefore, out);
  // Reached by a name IsPictureGame refuses; a new game needs its name in both functions.
  out << "autoplay-game: no robot for " << options.game << "\n";
  return 1;
}

}  // namespace jejak
