/*
 * Checks the two ways to get a copy of a node tree: Instantiate builds one from a parsed Template
 * asset, and Clone builds one from live nodes. Both must give copies whose internal references
 * point into the copy itself, and the references must be in place before OnLoaded runs, which
 * TestProbe records in otherAtLoad. Assets stay shared between copies. The last test makes sure
 * that templates which include each other end in an error.
 */
#include "platform/assets/template.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "test_components.h"

namespace platform::test {
namespace {

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFixtures(); }
  World world;
};

TEST_F(TemplateTest, InstancesAreIndependentCopiesLoadedAsTheyAttach) {
  std::string error;
  auto star = AssetCache::Global().Load<Template>("templates/star.json", error);
  ASSERT_TRUE(star) << error;
  EXPECT_EQ(star, AssetCache::Global().Load<Template>("templates/star.json", error));  // parsed once
  Node& parent = world.CreateNode("Parent");
  Node& a = Instantiate(world, *star, &parent);
  Node& b = Instantiate(world, *star, nullptr);
  ASSERT_NE(&a, &b);
  EXPECT_EQ(a.Parent(), &parent);
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_EQ(a.LocalPosition(), Vec3(1, 1, 0));

  auto* pa = a.GetComponent<TestProbe>();
  auto* pb = b.GetComponent<TestProbe>();
  EXPECT_EQ(pa->loadedCalls, 1);
  EXPECT_EQ(pa->otherAtLoad, a.Find("Glow"));
  EXPECT_EQ(pb->other.Get(), b.Find("Glow"));
  EXPECT_EQ(pb->buddy.Get(), b.Find("Glow")->GetComponent<TestProbe>());
  pa->label = "changed";
  // Taking a node out of one copy must not reach the other. The Ref that pointed at the destroyed
  // node then reads as null instead of dangling, as the check on pa->other shows.
  world.DestroyNow(*a.Find("Glow"));
  EXPECT_EQ(pb->label, "star");
  EXPECT_NE(b.Find("Glow"), nullptr);
  EXPECT_EQ(pa->other.Get(), nullptr);
  EXPECT_EQ(TextAsset::loads, 1);
}

TEST_F(TemplateTest, CloneCopiesFieldsAndRetargetsInternalReferences) {
  Node& outside = world.CreateNode("Outside");
  auto& outsideProbe = outside.AddComponent<TestProbe>();
  Node& root = world.CreateNode("Root");
  root.SetLocalPosition({3, 4, 0});
  root.SetLocalRotation(45);
  root.SetTag("piece");
  Node& twinA = root.CreateChild("Twin");
  Node& twinB = root.CreateChild("Twin");  // same name: the copy must still tell them apart
  twinB.SetActive(false);

  auto& p = root.AddComponent<TestProbe>();
  root.AddComponent<Unregistered>();
  p.label = "original";
  p.mood = Mood::Happy;
  // Points at the second twin on purpose: a copy that found its target by name alone would end up
  // at the first.
  p.other = &twinB;
  p.camera = nullptr;
  p.buddy = &outsideProbe;
  p.nodes = {&root, &outside, &twinA, nullptr};
  std::string error;
  p.text = AssetCache::Global().Load<TextAsset>("texts/hello.txt", error);
  // The reference stays valid only while p.texts does not grow, so add no further entries after
  // it. With no file to load again, the copy has to share this very object, which the pointer
  // comparison on c->texts[0] checks.
  auto& generated = p.texts.emplace_back(std::make_shared<TextAsset>());  // no file behind it
  generated->text = "made in code";
  p.steps = {Step{4, {1, 2}, {Color::Black()}}};
  auto& second = twinB.AddComponent<TestProbe>();
  second.buddy = &p;
  second.SetEnabled(false);

  // Emptied first, so the message looked for below can only come from Clone.
  log::Clear();
  Node& copy = Clone(root);
  EXPECT_TRUE(log::Contains("leaves out components of unregistered types: platform::test::Unregistered"));
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_EQ(copy.Name(), "Root");
  EXPECT_EQ(copy.Tag(), "piece");
  EXPECT_EQ(copy.LocalPosition(), Vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(copy.LocalRotation(), 45);
  EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
  ASSERT_EQ(copy.ChildCount(), 2u);
  EXPECT_FALSE(copy.Child(1)->ActiveSelf());

  auto* c = copy.GetComponent<TestProbe>();
  ASSERT_NE(c, &p);
  EXPECT_EQ(c->label, "original");
  EXPECT_EQ(c->mood, Mood::Happy);
  EXPECT_EQ(c->other.Get(), copy.Child(1));  // inside: the copy's second twin
  // Shows that the reference was already retargeted when the copy's OnLoaded ran, not just by the
  // time Clone returned.
  EXPECT_EQ(c->otherAtLoad, copy.Child(1));
  EXPECT_EQ(c->buddy.Get(), &outsideProbe);  // outside: the same target
  ASSERT_EQ(c->nodes.size(), 4u);
  EXPECT_EQ(c->nodes[0].Get(), &copy);
  EXPECT_EQ(c->nodes[1].Get(), &outside);
  EXPECT_EQ(c->nodes[2].Get(), copy.Child(0));
  EXPECT_EQ(c->nodes[3].Get(), nullptr);
  EXPECT_EQ(c->text, p.text);
  ASSERT_EQ(c->texts.size(), 1u);
  EXPECT_EQ(c->texts[0], generated);
  ASSERT_EQ(c->steps.size(), 1u);
  EXPECT_EQ(c->steps[0].count, 4);
  EXPECT_EQ(c->steps[0].colors, (std::vector<Color>{Color::Black()}));

  auto* c2 = copy.Child(1)->GetComponent<TestProbe>();
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->buddy.Get(), c);  // a component reference inside the copy
  EXPECT_FALSE(c2->Enabled());
  EXPECT_EQ(p.other.Get(), &twinB);  // the original is untouched
}

TEST_F(TemplateTest, TemplatesThatIncludeThemselvesAreRefused) {
  TempFolder dir;
  dir.Write("templates/a.json",
            R"({"nodes": [{"name": "A", "children": [{"template": "templates/b.json"}]}]})");
  dir.Write("templates/b.json", R"({"nodes": [{"template": "templates/a.json"}]})");
  // Runs the setup again with the temporary folder ahead of the fixtures and the cache emptied.
  // Loading a.json then needs b.json, whose node needs a.json while that is still being loaded;
  // without the refusal this would recurse without end.
  UseFixtures({dir.path});
  std::string error;
  EXPECT_EQ(AssetCache::Global().Load<Template>("templates/a.json", error), nullptr);
  EXPECT_NE(error.find("needs itself"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::test
