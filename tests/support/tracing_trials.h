#pragma once
// Trials of the tracing scene with the tests' own finger (tracing_finger.h): each trial loads the real
// scene on one letter at 1920 x 1080 headless, brings the letter to the touch it is about, plays one
// gesture and says how it went, judged only by what the child could see: the letter finished, an error
// answered, the fill standing still while the finger moves with nothing shown. The caller sets up the
// asset roots, the registered components and a fresh data folder.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "tests/support/tracing_finger.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"

namespace testsupport::finger {

/// What the child could see of a trial.
struct Outcome {
  bool completed = false;    ///< the letter finished
  int errors = 0;            ///< errors answered
  bool silentStall = false;  ///< the finger moved half a second, the fill stood still, nothing was shown
  int dotsByOneTap = 0;      ///< the most dots one tap completed
  bool Clean() const { return completed && errors == 0; }
};

class Trials {
 public:
  /// The letters' codes from assets/content/letter_codes.json, the strokes from letter_strokes.json.
  bool Load(std::string& error) {
    const auto root = jejak::content::AssetsRoot() / "content";
    if (!data.Load(root / "letter_strokes.json", error)) return false;
    std::ifstream in(root / "letter_codes.json");
    try {
      nlohmann::json j = nlohmann::json::parse(in);
      for (const auto& c : j.at("codes")) {
        std::string letter = c.at("letter").get<std::string>(), code = c.at("code").get<std::string>();
        if (!codes_.count(letter)) codes_[letter] = code;
      }
    } catch (const std::exception& e) {
      error = std::string("letter_codes.json: ") + e.what();
      return false;
    }
    return true;
  }

  StrokeData data;

  /// A fresh tracing scene on `letter` alone; false with the reason when it cannot be traced.
  bool Start(const DataLetter& letter, std::string& error) {
    world_.reset();
    world_ = std::make_unique<platform::World>();
    world_->SetBuildList({"tracing"});
    world_->SetSceneBuilder(platform::MakeSceneBuilder());
    auto& settings = world_->Get<jejak::SettingsStore>();
    auto code = codes_.find(letter.name);
    if (code == codes_.end()) {
      error = letter.name + " has no code";
      return false;
    }
    settings.SetString(jejak::keys::kWordToTrace, code->second);
    settings.SetInt(jejak::keys::kPropsEnvironmentId, 0);
    if (!world_->LoadSceneNow("tracing", &error)) return false;
    world_->StepFrames(6);
    manager_ = world_->FindComponent<jejak::GameManagerSukuKata>();
    if (!manager_ || !manager_->shape) {
      error = "no letter to trace";
      return false;
    }
    letter_ = &letter;
    return screen_.Locate(*world_, manager_->shape->GetNode(), letter, data.worldUnitsPerEm / data.unitsPerEm,
                          error);
  }

  platform::World& World() { return *world_; }
  const LetterOnScreen& Screen() const { return screen_; }
  double Em() const { return data.unitsPerEm * letter_->scale * screen_.PxPerFu(); }
  Line TouchLine(size_t touch) const {
    auto t = letter_->Touches()[touch];
    return finger::TouchLine(*letter_, screen_, t.first, t.second);
  }
  /// Stroke k alone, as a line on the screen.
  Line StrokeLine(size_t k) const { return finger::TouchLine(*letter_, screen_, k, k); }

  /// The touches before `touch`, traced on the line and lifted, each followed by a short pause.
  Gesture Before(size_t touch) const {
    Gesture g;
    for (size_t t = 0; t < touch; ++t) AppendTouch(g, t, {});
    return g;
  }
  /// The touches from `touch` to the end, on the line.
  Gesture After(size_t touch) const {
    Gesture g;
    for (size_t t = touch; t < letter_->Touches().size(); ++t) AppendTouch(g, t, {});
    return g;
  }
  /// One whole touch followed as `f` says (a dot is tapped at its centre), lifted, a pause after.
  void AppendTouch(Gesture& g, size_t touch, Follow f) const {
    auto t = letter_->Touches()[touch];
    const DataStroke& s = letter_->strokes[t.first];
    if (s.kind == DataStroke::Dot) {
      AppendTap(g, screen_.Screen(s.centre));
    } else {
      Line line = TouchLine(touch);
      f.from = 0, f.to = 1;
      // Pressed on the start, then off to the distance held within the first stretch.
      AppendFollow(g, line, *letter_, screen_, f, true, std::max(std::fabs(f.offset), f.wobble) * 0.8);
      AppendUp(g);
    }
    AppendStill(g, 12);
  }

  /// Plays `g`; a trial ends at its first error unless `untilEnd`.
  Outcome Run(const Gesture& g, bool untilEnd = false) {
    Outcome out;
    const int errorsBefore = manager_->totalError;
    double stillFor = 0, lastFill = Filled();
    P last = g.empty() ? P{} : g.front().at;
    bool down = false;
    int dotsAtPress = 0;
    for (const Frame& f : g) {
      if (f.kind == Frame::Down) dotsAtPress = DotsDone();
      Play(*world_, f);
      if (f.kind == Frame::Down) down = true;
      if (f.kind == Frame::Up) down = false;
      if (down || f.kind == Frame::Up)
        out.dotsByOneTap = std::max(out.dotsByOneTap, DotsDone() - dotsAtPress);
      if (!manager_->IsLive() || !manager_->shape) break;
      out.errors = manager_->totalError - errorsBefore;
      if (manager_->shape->completed) break;
      if (out.errors > 0 && !untilEnd) break;
      // A stall: the finger down and moving, the fill not growing, no hand shown.
      double fill = Filled();
      bool moved = (f.at - last).Length() > 0.5;
      last = f.at;
      if (down && moved && fill <= lastFill + 1e-4 && !Helping()) {
        stillFor += 1.0 / 60;
        if (stillFor >= 0.5) out.silentStall = true;
      } else if (fill > lastFill + 1e-4 || !down || Helping()) {
        stillFor = 0;
      }
      lastFill = std::max(lastFill, fill);
      if (fill < lastFill - 1e-4) lastFill = fill;
    }
    out.completed = manager_->IsLive() && manager_->shape && manager_->shape->completed;
    return out;
  }

  /// How much of the letter is filled: one per completed stroke, the active one's fill between.
  double Filled() const {
    double sum = 0;
    for (Strokes each = Each(); auto* p : each.paths)
      if (p) sum += p->completed ? 1.0 : (p->FillImage() ? p->FillImage()->fillAmount : 0.0);
    return sum;
  }
  int DotsDone() const {
    int n = 0;
    Strokes each = Each();
    for (size_t k = 0; k < each.paths.size() && k < letter_->strokes.size(); ++k)
      n += letter_->strokes[k].kind == DataStroke::Dot && each.paths[k] && each.paths[k]->completed;
    return n;
  }
  bool StrokeDone(size_t k) const {
    Strokes each = Each();
    return k < each.paths.size() && each.paths[k] && each.paths[k]->completed;
  }
  /// The hand or a hint shows the way.
  bool Helping() const {
    platform::Node* hints = manager_->shape->GetNode().Find("Hints");
    if (!hints) return false;
    for (size_t i = 0; i < hints->ChildCount(); ++i)
      if (hints->Child(i)->ActiveSelf()) return true;
    return false;
  }

 private:
  struct Strokes {
    std::vector<jejak::Path*> paths;
  };
  Strokes Each() const {
    Strokes s;
    if (platform::Node* paths = manager_->shape->GetNode().Find("Paths"))
      for (size_t i = 0; i < paths->ChildCount(); ++i)
        s.paths.push_back(paths->Child(i)->GetComponent<jejak::Path>());
    return s;
  }

  std::map<std::string, std::string> codes_;
  std::unique_ptr<platform::World> world_;
  jejak::GameManagerSukuKata* manager_ = nullptr;
  const DataLetter* letter_ = nullptr;
  LetterOnScreen screen_;
};

}  // namespace testsupport::finger
