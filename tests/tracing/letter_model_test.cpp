// The letter model: titles, hand hints, stroke order, numbers, spelling and the catalogue.
#include "platform/assets/json.h"
#include "platform/audio/audio_source.h"
#include "tests/tracing/tracing_fixture.h"
#include "tracing/shapes/audio_sources.h"
#include "tracing/shapes/common_util.h"

namespace jejak::testing {
namespace {

// Each test builds letters from a LetterSpec turned into JSON and then a template, so the shape
// under test is loaded the way a template file is. The tests then set stroke state directly, such
// as completed or the node's name, and read back what the shape, its strokes or the shared helpers
// make of it. Time moves only where a test steps the world.
class LetterModelTest : public TracingTest {
 protected:
  // Strokes sit one unit apart on x, at 0, 1, 2 and so on. The template is local to this call, but
  // the instantiated node belongs to the world, so the returned reference holds until that node is
  // destroyed.
  Shape& Build(std::string rootName, int strokes = 3) {
    LetterSpec l;
    l.rootName = std::move(rootName);
    for (int k = 0; k < strokes; ++k) l.strokes.push_back(Linear({float(k), 0}));
    auto tmpl = MakeTemplate(LetterJson(l), l.rootName);
    Node& node = platform::Instantiate(*world, *tmpl);
    return *node.GetComponent<Shape>();
  }
};

TEST_F(LetterModelTest, TitleAndHandAnimationNames) {
  struct Case {
    const char* root;
    const char* stroke;
    const char* title;
    const char* hand;
  };
  // The title is the root name up to its first dash, so "ta-x-y" gives "ta" and "alif" stays
  // whole. The hand name is the stroke's node name with each "Path" replaced by the title:
  // "PathPath" under "ya" becomes "yaya", and "Stroke" has nothing to replace.
  for (const Case& c :
       {Case{"ba-isolated", "Path-1-2", "ba", "ba-1-2"}, Case{"alif", "Path-1-2", "alif", "alif-1-2"},
        Case{"ta-x-y", "Stroke", "ta", "Stroke"}, Case{"ya-1", "PathPath", "ya", "yaya"}}) {
    Shape& s = Build(c.root, 1);
    s.paths[0]->GetNode().SetName(c.stroke);
    EXPECT_EQ(s.GetTitle(), c.title) << c.root;
    EXPECT_EQ(s.HandAnimationName(*s.paths[0]), c.hand) << c.root << " " << c.stroke;
  }
}

TEST_F(LetterModelTest, StrokeOrderAndNumbers) {
  Shape& s = Build("ba-test");
  Shape& other = Build("ta-test", 1);
  EXPECT_EQ(s.GetCurrentPathIndex(), 0);
  EXPECT_TRUE(s.IsCurrentPath(s.paths[0].Get()));
  EXPECT_FALSE(s.IsCurrentPath(s.paths[1].Get()));
  // IsCurrentPath asks whether a listed stroke before this one is still open. A stroke from
  // another letter is not held back by this letter's order, while null is refused.
  EXPECT_TRUE(s.IsCurrentPath(other.paths[0].Get())) << "a stroke the letter does not list";
  EXPECT_FALSE(s.IsCurrentPath(nullptr));
  s.paths[0]->completed = true;
  EXPECT_TRUE(s.IsCurrentPath(s.paths[1].Get()));
  EXPECT_TRUE(s.IsCurrentPath(s.paths[0].Get())) << "the stroke's own state is not looked at";
  s.paths[1]->completed = s.paths[2]->completed = true;
  // With no open stroke left there is no index to give, so callers must handle -1 before indexing
  // paths.
  EXPECT_EQ(s.GetCurrentPathIndex(), -1);

  // The argument is an index from 0. The chosen stroke alone gets an enabled start collider, a
  // selected number and full alpha; the others wait at kWaitingNumberAlpha.
  s.ShowPathNumbers(1);
  for (size_t k = 0; k < 3; ++k) {
    Path& p = *s.paths[k];
    Node* number = CommonUtil::FindChildByTag(p.GetNode().Find("Numbers"), "Number");
    EXPECT_EQ(p.StartCollider()->Enabled(), k == 1);
    EXPECT_EQ(number->GetComponent<platform::Animator>()->GetBool("Select"), k == 1);
    EXPECT_FLOAT_EQ(number->GetComponent<platform::Image>()->color.a,
                    k == 1 ? 1.0f : Path::kWaitingNumberAlpha);
  }
  // -1 matches no stroke, so every start collider goes off and no stroke can be begun.
  s.ShowPathNumbers(-1);
  for (auto& p : s.paths) EXPECT_FALSE(p->StartCollider()->Enabled());

  Path& p = *s.paths[0];
  p.AutoFill();
  // Fill and numbers are both changed first, so that the checks after Reset show it restoring each
  // of them.
  p.SetNumbersVisibility(false);
  EXPECT_EQ(p.FillImage()->fillAmount, 1);
  p.Reset();
  EXPECT_EQ(p.FillImage()->fillAmount, 0);
  EXPECT_FALSE(p.completed);
  EXPECT_TRUE(p.GetNode().Find("Numbers")->Child(0)->ActiveSelf());
}

TEST_F(LetterModelTest, TracingHandFollowsTheCurrentStroke) {
  Shape& s = Build("ba-test");
  world->StepFrames(1);  // the letter starts: numbers of stroke 0, the hint after 0.2 s
  EXPECT_TRUE(s.paths[0]->StartCollider()->Enabled());
  EXPECT_FALSE(s.paths[1]->StartCollider()->Enabled());
  auto* animator = s.GetAnimator();
  Node& hint = world->CreateNode("hint");
  // The hint starts inactive, so finding it active later can only come from the rule fired by the
  // trigger "ba-1".
  hint.SetActive(false);
  platform::AnimatorRule show;
  show.parameter = "ba-1";
  show.kind = platform::AnimatorParameterKind::Trigger;
  show.activate = {&hint};
  // The rule is added after the letter has started but before its 0.2 s delay ends; added later,
  // it would miss the trigger.
  animator->rules.push_back(show);
  world->StepFrames(10);  // 1/6 s
  EXPECT_FALSE(hint.ActiveSelf());
  // Three more frames make 14 since the letter was built, about 0.23 s, which is past the delay.
  world->StepFrames(3);
  EXPECT_TRUE(hint.ActiveSelf()) << "the hint of stroke 1 plays 0.2 s after the letter starts";
  s.paths[0]->completed = true;
  // Stroke index 1 is now the first open one, and its trigger counts from 1, hence "ba-2".
  s.EnableTracingHand();
  EXPECT_TRUE(animator->GetTrigger("ba-2"));
  // Set by hand so that DisableTracingHand has a true value to clear.
  animator->SetBool("ba-2", true);
  s.DisableTracingHand();
  EXPECT_FALSE(animator->GetBool("ba-2"));
}

TEST_F(LetterModelTest, ChildLookupByTagIsDirectOnly) {
  Node& parent = world->CreateNode("parent");
  Node& a = world->CreateNode("a", &parent);
  Node& b = world->CreateNode("b", &parent);
  Node& grandchild = world->CreateNode("c", &a);
  a.SetTag("Fill");
  b.SetTag("Fill");
  grandchild.SetTag("Deep");
  // Two children share the tag, and the single lookup returns the first in child order.
  EXPECT_EQ(CommonUtil::FindChildByTag(&parent, "Fill"), &a);
  EXPECT_EQ(CommonUtil::FindChildrenByTag(&parent, "Fill"), (std::vector<Node*>{&a, &b}));
  EXPECT_EQ(CommonUtil::FindChildByTag(&parent, "Deep"), nullptr);
  // An empty tag finds nothing, even though a node may have no tag of its own.
  EXPECT_EQ(CommonUtil::FindChildByTag(&parent, ""), nullptr);
  EXPECT_EQ(CommonUtil::FindChildByTag(nullptr, "Fill"), nullptr);
  EXPECT_TRUE(CommonUtil::FindChildrenByTag(nullptr, "Fill").empty());
}

TEST_F(LetterModelTest, SpellWithoutAClipLeavesTheVoiceSourceAlone) {
  Node& node = world->CreateNode("AudioSources");
  node.AddComponent<platform::AudioSource>();
  auto& voice = node.AddComponent<platform::AudioSource>();
  voice.playOnAwake = false;
  node.AddComponent<AudioSources>();
  // The voice source is the second AudioSource on the node, so the order in which the two are
  // added matters.
  ASSERT_EQ(AudioSources::VoiceSource(), &voice);
  Shape& s = Build("ba-test", 1);
  s.Spell();
  EXPECT_EQ(voice.clip, nullptr);
  EXPECT_FALSE(voice.IsPlaying());

  Node& second = world->CreateNode("AudioSources");
  // A Ref turns null when its node is destroyed, so it can be tested after the step, when the
  // plain reference would dangle.
  platform::Ref<Node> secondRef(&second);
  second.AddComponent<AudioSources>();
  world->Step();
  EXPECT_FALSE(secondRef) << "a later copy removes its own node";
  EXPECT_EQ(AudioSources::instance.Get(), node.GetComponent<AudioSources>());
}

TEST_F(LetterModelTest, ALaterCatalogueIsDestroyedAndTheFirstKeepsServing) {
  MakeCatalogue({});
  // Kept as a plain pointer to compare with the instance once the second catalogue has come and
  // gone.
  ShapesManager* first = catalogue;
  EXPECT_TRUE(first->GetNode().IsKeptAcrossScenes());
  Node& later = world->CreateNode("ShapesManager");
  platform::Ref<Node> laterRef(&later);
  later.AddComponent<ShapesManager>();
  world->Step();
  EXPECT_FALSE(laterRef);
  EXPECT_EQ(ShapesManager::instance.Get(), first);
}

TEST_F(LetterModelTest, TemplatesNameTheirEnumerations) {
  Json file = LetterJson([] {
    LetterSpec l;
    l.strokes = {Linear({0, 0})};
    return l;
  }());
  // A reference into the JSON, so the edits below reach the file before the template is made. The
  // fixed indices lead to the first stroke's second component and depend on the layout LetterJson
  // writes.
  auto& path = file["nodes"][0]["children"][2]["children"][0]["components"][1];
  path["fillMethod"] = "Point";
  path["shapeType"] = "Horizontal";
  auto tmpl = MakeTemplate(file, "named");
  Node& node = platform::Instantiate(*world, *tmpl);
  Path& p = *node.GetComponent<Shape>()->paths[0];
  EXPECT_EQ(p.fillMethod, FillMethod::Point);
  EXPECT_EQ(p.type, ShapeType::Horizontal);
  // This test does not set these three values, so they show that naming the enumerations leaves
  // the other fields as they were.
  EXPECT_EQ(p.completeOffset, 0.85f);
  EXPECT_EQ(p.offset, 90);
  EXPECT_TRUE(p.quarterRestriction);
}

}  // namespace
}  // namespace jejak::testing
