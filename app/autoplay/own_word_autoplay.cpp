#include "app/autoplay/own_word_autoplay.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/scene_robot.h"
#include "app/autotrace/robot_finger.h"
#include "content/content_paths.h"
#include "content/letter_code_text.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/own_word/own_word_shelf.h"
#include "platform/core/camera.h"
#include "platform/core/tintable.h"
#include "platform/input/input.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"

namespace jejak {

namespace {

using platform::Node;
using platform::Vec2;

constexpr const char* kTracing = "tracing";

struct OwnWord {
  bool jawiKeys;                  ///< spelled on the Jawi keys, else typed on the Rumi keys
  std::vector<const char*> keys;  ///< the keys tapped in turn ("Delete" corrects a slip)
  const char* jawi;               ///< what the board must show
};

// Words outside the word catalogue, in their standard (DBP) spellings: batu باتو and guru ݢورو (open
// syllables: a with alif, u with wau, g as ga), sekolah سکوله (e pepet unwritten, final h as ha),
// pasar ڤاسر (a in a closed syllable without alif, p as pa), cawan چاون (c as ca), dapur داڤور; then
// meja ميجا (its e taling from the lexicon), kupu-kupu کوڤو٢ (the hyphen key: a base repeated, written
// once with ٢), pérang ڤيرڠ (the é key: an e taling Rumi does not mark) and kereta api کريتا اڤي (the
// space bar: a phrase, traced in one row with a gap between its words).
const std::vector<OwnWord>& Words() {
  static const std::vector<OwnWord> words = {
      {false, {"b", "a", "t", "u"}, "باتو"},
      {true, {"ga", "wau", "ro", "wau"}, "ݢورو"},
      {false, {"s", "e", "k", "o", "l", "a", "h"}, "سکوله"},
      {false, {"p", "a", "s", "a", "t", "Delete", "r"}, "ڤاسر"},
      {true, {"ca", "alif", "wau", "mim", "Delete", "nun"}, "چاون"},
      {false, {"d", "a", "p", "u", "r"}, "داڤور"},
      {false, {"m", "e", "j", "a"}, "ميجا"},
      {false, {"k", "u", "p", "u", "hyphen", "k", "u", "p", "u"}, "کوڤو٢"},
      {false, {"p", "\xc3\xa9", "r", "a", "n", "g"}, "ڤيرڠ"},
      {false, {"k", "e", "r", "e", "t", "a", "space", "a", "p", "i"}, "کريتا اڤي"},
  };
  return words;
}

class OwnWordRobot : public autoplay::SceneRobot {
 public:
  using SceneRobot::SceneRobot;

  OwnWordShelf* Shelf() const { return world_.FindComponent<OwnWordShelf>(); }
  Node* GoButton() const { return FindPath("Levels/Go Button"); }

  /// The number of the level the pencil traces now, 0 when it does not pulse.
  int PulsingLevel() const {
    OwnWordShelf* shelf = Shelf();
    Node* go = GoButton();
    auto* level = go ? go->GetComponent<LevelUnlock>() : nullptr;
    if (!shelf || !level || !level->isLatestUnlockLevel) return 0;
    return level->levelId - shelf->firstLevelId + 1;
  }

  bool PaintedCompleted(int number) const {
    Node* word = FindPath("Levels/Own Word " + std::to_string(number));
    Node* disc = word ? word->Child(0) : nullptr;
    auto* tint = disc ? disc->GetComponent<platform::Tintable>() : nullptr;
    auto* level = word ? word->GetComponent<LevelUnlock>() : nullptr;
    return tint && level && !level->isLatestUnlockLevel &&
           tint->GetTint() == LevelUnlockNode::kCompletedColor;
  }

  std::string Describe() const {
    std::string completed;
    Node* levels = FindPath("Levels");
    OwnWordShelf* shelf = Shelf();
    for (size_t i = 0; levels && shelf && i < levels->ChildCount(); ++i) {
      auto* level = levels->Child(i)->GetComponent<LevelUnlock>();
      if (!level || levels->Child(i) == GoButton()) continue;
      int number = level->levelId - shelf->firstLevelId + 1;
      if (PaintedCompleted(number)) completed += (completed.empty() ? "" : ",") + std::to_string(number);
    }
    int pulsing = PulsingLevel();
    return std::string("map ") + kOwnWordMap + " completed " + (completed.empty() ? "none" : completed) +
           " pulsing " + (pulsing ? std::to_string(pulsing) : "none");
  }

  /// Types the word on the real keys and checks the board; false with a line when it went wrong.
  bool Type(const OwnWord& word) {
    const std::string panel = word.jawiKeys ? "Canvas/Jawi Keys" : "Canvas/Rumi Keys";
    if (!TapUi(word.jawiKeys ? "Canvas/Button Jawi Keys" : "Canvas/Button Rumi Keys")) return false;
    Play(0.2f);
    for (const char* key : word.keys) {
      if (!TapUi(panel + "/" + (std::string(key) == "Delete" ? "Delete" : "Key " + std::string(key))))
        return false;
      Play(0.15f);
    }
    if (!TapUi(panel + "/Close")) return false;
    Play(0.3f);
    Node* board = FindPath("Board Word");
    auto* text = board ? board->GetComponent<platform::TextMesh>() : nullptr;
    if (!text || text->text != word.jawi) {
      out_ << "autoplay: the board shows \"" << (text ? text->text : "") << "\", not \"" << word.jawi
           << "\"\n";
      return false;
    }
    return true;
  }

  bool TapGo() {
    Node* go = GoButton();
    platform::Camera* camera = platform::Camera::Main(world_);
    if (!go || !camera) return false;
    Tap(camera->WorldToScreen(go->WorldPosition()));
    return true;
  }
};

}  // namespace

int PlayOwnWordLevels(platform::World& world, const autotrace::StrokeAtlas& atlas, int levels,
                      std::ostream& out) {
  OwnWordRobot robot(world, out);
  int finished = 0;
  for (int n = 0; n < levels; ++n) {
    robot.Play(1.0f);  // the map's fade-in
    int level = robot.PulsingLevel();
    if (level <= 0) {
      out << "autoplay: the pencil does not pulse on " << kOwnWordMap << "\n";
      break;
    }
    const OwnWord& word = Words()[size_t(level - 1) % Words().size()];
    if (!robot.Type(word)) break;
    if (!robot.TapGo() || !robot.InScene(kTracing, 10)) {
      out << "autoplay: the pencil of level " << level << " did not open the tracing scene\n";
      break;
    }
    autotrace::RobotFinger finger(world, atlas);
    std::string codes = settings::WordToTrace(world.Get<SettingsStore>());
    auto runs = finger.TraceWord();
    // every letter is traced, none of the signs (a phrase's gaps, ٢, a hyphen)
    const auto letters =
        size_t(std::count_if(codes.begin(), codes.end(), [](char c) { return !content::IsSignCode(c); }));
    bool traced = !codes.empty() && runs.size() == letters;
    for (auto& r : runs) traced = traced && r.completed;
    bool celebrated = traced && finger.WaitForCelebration();
    GameManagerSukuKata* manager = finger.Manager();
    int stars = manager ? manager->starsEarned : 0;
    out << "level " << level << " word " << codes << " ("
        << content::JawiTextOfCodes(codes, content::AssetsRoot()) << ") stars " << stars
        << (celebrated ? "" : " (not finished)") << "\n";
    if (!celebrated) break;
    robot.PressBack();
    if (!robot.InScene(kOwnWordMap, 10)) {
      out << "autoplay: the back key did not return to " << kOwnWordMap << "\n";
      break;
    }
    robot.Play(0.2f);
    if (!robot.PaintedCompleted(level) || robot.PulsingLevel() != level + 1) {
      out << "autoplay: word " << level << " is not painted completed on the shelf\n";
      break;
    }
    ++finished;
  }
  robot.Play(1.0f);
  out << robot.Describe() << "\n";
  return finished == levels ? 0 : 1;
}

}  // namespace jejak
