#pragma once
// What the two naming games share (What is my name, Who am I): a picture on the question card with
// "?" for its name, answer cards that each show a name from the catalogue, and the answer check. A right
// tap fills the name in on the question card, the other cards react ("wrong answer", with effect 0),
// the chosen card flies to the middle 1 s later and the next question follows 2 s after it lands; a
// wrong tap shakes the card ("select") with a try-again voice and costs stars by the wrong-answer rule.
//
// The catalogue is a PictureCatalogue (picture, Jawi name, the name's picture, the spoken name); a card's
// name is said when the card is tapped. A catalogue with fewer names than a question's answer cards (or
// fewer than two: a wrong name must differ from the right one) refuses the scene at load.
#include <memory>
#include <string>
#include <vector>

#include "minigames/frame/mini_game_frame.h"
#include "minigames/frame/picture_catalogue.h"

namespace jejak {

class NamingGame : public MiniGameFrame {
 public:
  static constexpr int kReactEffect = 0;
  static constexpr float kFlightDelay = 1;
  static constexpr float kFlightSeconds = 0.3f;

  std::vector<platform::LazyAsset<platform::Picture>> questionPrefabs;
  std::vector<std::string> questionNames;
  std::vector<platform::LazyAsset<platform::Picture>> svgQuestionNames;
  std::vector<platform::LazyAsset<platform::AudioClip>> clipQuestionNames;
  int questionId = 0;                               ///< catalogue index of the current picture
  platform::Ref<platform::Node> currentQuestionGo;  ///< the picture on the question card

  template <class F>
  void NamingFields(F& f) {
    FrameFields(f);
    f("questionPrefabs", questionPrefabs);
    f("questionNames", questionNames);
    f("svgQuestionNames", svgQuestionNames);
    f("clipQuestionNames", clipQuestionNames);
    f("totalSetOfAnswer", totalSetOfAnswer);
  }

  PictureCatalogue Catalogue() {
    return {questionPrefabs, questionNames, svgQuestionNames, clipQuestionNames};
  }

  /// Fills the catalogue from the "Word Library" where the scene left it empty, then as every game.
  void OnSceneStart() override;
  std::string CheckContent(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) const override;

  /// The question card at the question point: a picture drawn from the catalogue, "?" for its name.
  void SpawnQuestion();
  /// Says the name of catalogue entry `id` (a card tapped).
  void SayName(int id);

 protected:
  /// The class's name, for what the check at load says.
  virtual const char* GameName() const = 0;
  /// A catalogue index other than questionId, each as likely.
  int DrawWrongId() const;
  /// Shows entry `id` on an answer card: its name text at child `nameChild`, the name's picture at
  /// `namePictureChild`, and the picture itself in the slot at `pictureChild` (none: -1).
  void FillAnswerCard(platform::Node& card, int id, size_t nameChild, size_t namePictureChild,
                      int pictureChild);
  /// The right answer's feedback on `chosen`: the name on the question card, the others react (the
  /// stream stops first when `stopAll`), the flight to the middle and the next question, the praise.
  void AnswerRight(platform::Node& chosen, int answerId, bool stopAll);
  /// A wrong answer on `card`: counted, the card shakes, a try-again voice.
  void AnswerWrong(platform::Node* card);
  /// After the question card is made (Who am I turns the picture into a silhouette).
  virtual void QuestionShown() {}
  /// After the name is filled in (Who am I shows the picture's colours).
  virtual void NameRevealed() {}
  /// The catalogue index a card of parentAnswer shows.
  virtual int CardId(const platform::Node& card) const = 0;
};

/// Every active sprite of `node` and below it tinted `color`.
void TintPictures(platform::Node& node, platform::Color color);

}  // namespace jejak
