#pragma once
// What every mini game's controller shares: the question generator and its waits, the answer cards
// made from templates at points of the scene, the position shuffle, the removal of the cards, game over
// with its star rule and the star award. Each game derives its controller from MiniGameFrame, lists its
// fields with FrameFields beside its own, and fills in SetUpQuestion (what follows the generator's wait).
//
// The generator: StartGenerator(1) when the scene starts, StartGenerator(2) when a question is done.
// Each start counts one question; past totalQuestion it calls GameOver at once, inside the call that
// started it (no wait after the last question). Cards are removed at the end of the frame in which the
// next ones are made, so by the next input card i is child i of parentAnswer again.
//
// Game over pays the stars into the wallet and plays the star award (award/) with the mini games' values:
// the game-over panel at once, 0.5 s after its "move in" one star a second (each with the game's particle
// effect), then the stars fly to the wallet 0.1 s apart, then "Button Home" lights up.
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"
#include "platform/ui/text.h"

namespace jejak {

class MiniGameFrame : public platform::Component {
 public:
  /// The star rule of the games that rate by wrong answers: none 3, one or two 2, more 1.
  static int StarsForWrongAnswers(int wrong) { return wrong <= 0 ? 3 : wrong <= 2 ? 2 : 1; }

  platform::Ref<platform::Node> gopanelTransition;
  platform::Ref<platform::Node> parentQuestion;
  std::shared_ptr<platform::Template> flashCardQuestionPrefabs;
  platform::Ref<platform::Node> questionPoint;
  platform::Ref<platform::Node> parentAnswer;
  std::shared_ptr<platform::Template> flashCardAnswerPrefabs;
  int totalSetOfAnswer = 0;
  std::vector<platform::Ref<platform::Node>> spawnAnswerPoints;
  std::vector<platform::Ref<platform::Node>> listOfAnswerGo;  ///< code-set: card i is child i of parentAnswer
  platform::Ref<platform::Node> middlePoint;
  platform::Ref<platform::Text> textCurrentTotalQuestionAnswered;
  std::shared_ptr<platform::AudioClip> clipCorrect;
  std::vector<std::shared_ptr<platform::AudioClip>> clipCompliment;
  std::vector<std::shared_ptr<platform::AudioClip>> clipCubaLagi;
  /// Said when the scene starts: what to do, for a child who cannot read.
  std::shared_ptr<platform::AudioClip> clipInstruction;
  platform::Ref<platform::Node> btnRestart;
  int totalQuestion = 10;
  int totalCurrentQuestion = 0;
  int totalCorrectAnswer = 0;
  int totalWrongAnswer = 0;
  int totalStar = 0;
  std::vector<platform::Ref<platform::Node>> star;
  std::shared_ptr<platform::Template> starPrefab;
  /// Where the flying stars are made (a canvas over the scene's UI); null: roots of the scene.
  platform::Ref<platform::Node> goFlyingStarParent;
  platform::Ref<platform::Node> panelGameOver;

  template <class F>
  void FrameFields(F& f) {
    f("gopanelTransition", gopanelTransition);
    f("parentQuestion", parentQuestion);
    f("flashCardQuestionPrefabs", flashCardQuestionPrefabs);
    f("questionPoint", questionPoint);
    f("parentAnswer", parentAnswer);
    f("flashCardAnswerPrefabs", flashCardAnswerPrefabs);
    f("spawnAnswerPoints", spawnAnswerPoints);
    f("middlePoint", middlePoint);
    f("textCurrentTotalQuestionAnswered", textCurrentTotalQuestionAnswered);
    f("clipCorrect", clipCorrect);
    f("clipCompliment", clipCompliment);
    f("clipCubaLagi", clipCubaLagi);
    f("clipInstruction", clipInstruction);
    f("btnRestart", btnRestart);
    f("totalQuestion", totalQuestion);
    f("star", star);
    f("starPrefab", starPrefab);
    f("goFlyingStarParent", goFlyingStarParent);
    f("panelGameOver", panelGameOver);
  }

  /// Switches the transition panel on, says the instruction and starts the first question after 1 s.
  void OnSceneStart() override;

  void StartGenerator(float delay);
  /// Removes every answer card, then every question card (at the end of this frame).
  void DestroyAllChild();
  /// `first` takes `second`'s world position; `second` takes `first`'s former x and y, at z 0.
  static void ShufflePosition(platform::Node& first, platform::Node& second);
  void GameOver();
  virtual platform::Routine AnimateStarCollected(int stars);

  /// Game over has run; the generator is not started again.
  bool IsGameOver() const { return gameOver_; }
  /// Set when the counter text was last written: "3 / 10".
  void SetCounterText();

 protected:
  /// What follows the generator's wait (each game's own order of its steps).
  virtual void SetUpQuestion() = 0;
  /// The generator's first step, before the count (Collecting letters resets its letter count).
  virtual void BeforeNextQuestion() {}
  /// Stars at game over; by default by wrong answers.
  virtual int StarRule() const { return StarsForWrongAnswers(totalWrongAnswer); }
  /// Game over's bookkeeping around the payment into the wallet (a level's record, in the same frame).
  virtual void BeforePayment(int /*stars*/) {}
  virtual void AfterPayment(int /*stars*/) {}
  /// The particle effect of each star of the award.
  virtual int AwardParticle() const { return 1; }

  /// A copy of `tmpl` at `worldPosition` with this controller's rotation, then under `parent` keeping
  /// its local values.
  platform::Node& SpawnCard(const platform::Template& tmpl, platform::Vec3 worldPosition,
                            platform::Node* parent);
  /// The answer cards' world positions, each exchanged with a partner drawn from all of them (itself
  /// included); `afterEach(i)` runs right after card i has moved.
  void ShuffleAnswerPositions(const std::function<void(size_t)>& afterEach = {});
  /// A clip drawn at random from `clips`; nothing for an empty list.
  void PlayRandomClip(const std::vector<std::shared_ptr<platform::AudioClip>>& clips);
  /// Effect `index` of the scene's particle player at a world point; nothing without a player.
  void SpawnParticle(platform::Vec3 position, int index);

 private:
  platform::Routine IEStartGenerator(float delay);
  bool gameOver_ = false;
};

}  // namespace jejak
