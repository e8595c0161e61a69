/*
 * Loads scene files into a World and compares the resulting nodes, fields and references with what
 * the files say, then checks the build list, asset path rules, root order and component registry.
 * In the fixture's tests, SetUp registers the component types, sets the asset roots and installs
 * the scene builder; LoadSceneNow then builds a scene, and the test walks it from SceneRoots or
 * FindByName. Asset roots, cache, load counter and log are shared by the whole program, so tests
 * that need other roots set them after SetUp, and the next SetUp puts the fixtures back.
 */
#include "platform/assets/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/assets/template.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "test_components.h"

namespace platform::test {
namespace {

class SceneLoaderTest : public ::testing::Test {
 protected:
  // With no extra roots only the shared fixture folder is searched. The reset of TextAsset::loads
  // done here is what lets a test compare it with an exact number.
  void SetUp() override {
    UseFixtures();
    world.SetSceneBuilder(MakeSceneBuilder());
  }
  World world;
};

// The expected values mirror scenes/every_field.json in the fixture folder, so the two must be
// changed together.
TEST_F(SceneLoaderTest, ReadsEveryFieldTypeAndTheNodeTree) {
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("every_field", &error)) << error;
  ASSERT_EQ(world.SceneRoots().size(), 2u);

  Node& camNode = *world.SceneRoots()[0];
  EXPECT_EQ(camNode.Tag(), "MainCamera");
  EXPECT_EQ(camNode.LocalPosition(), Vec3(0, 0, -10));
  auto* cam = camNode.GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.5f);
  EXPECT_EQ(cam->backgroundColor, Color::FromBytes(0x33, 0x66, 0x99));
  EXPECT_EQ(cam->depth, 0);  // missing: the default stays

  Node& canvas = *world.SceneRoots()[1];
  EXPECT_EQ(canvas.LocalPosition(), Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(canvas.LocalRotation(), 30);
  EXPECT_EQ(canvas.LocalScale(), Vec3(2, 3, 1));  // [x, y] keeps z
  ASSERT_EQ(canvas.ChildCount(), 3u);
  EXPECT_EQ(canvas.Child(0)->Name(), "Panel");
  EXPECT_EQ(canvas.Child(1)->Tag(), "first");  // file order is sibling order
  EXPECT_EQ(canvas.Child(2)->Tag(), "second");
  EXPECT_EQ(canvas.Child(2)->Child(0)->Name(), "Tip");

  Node& panel = *canvas.Child(0);
  EXPECT_FALSE(panel.ActiveSelf());
  auto probes = panel.GetComponents<TestProbe>();
  ASSERT_EQ(probes.size(), 2u);
  // The values checked here differ from TestProbe's defaults (count 7, speed 1.5, label
  // "default"), so a field the loader skipped would show.
  TestProbe& p = *probes[0];
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -3);
  EXPECT_FLOAT_EQ(p.speed, 2);
  EXPECT_EQ(p.label, "جاوي");
  EXPECT_EQ(p.offset, Vec2(1.5f, -2));
  // The default is {9, 9, 9}, so the 9 in the middle is the member left alone.
  EXPECT_EQ(p.target, Vec3(4, 9, 6));  // object form: missing members keep the default
  EXPECT_EQ(p.tint, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(p.mood, Mood::Sleepy);
  EXPECT_EQ(p.plain, Plain::B);
  // Two siblings named "Star": a path names the first.
  EXPECT_EQ(p.other.Get(), canvas.Child(1));
  EXPECT_EQ(p.camera.Get(), cam);
  // Refers to the second TestProbe on the same node, which a lookup by type alone would not reach.
  EXPECT_EQ(p.buddy.Get(), probes[1]);
  ASSERT_TRUE(p.text);
  EXPECT_EQ(p.text->text, "hello");
  EXPECT_EQ(p.text->AssetPath(), "texts/hello.txt");
  ASSERT_EQ(p.texts.size(), 3u);
  EXPECT_EQ(p.texts[0], p.text);  // one load per path
  EXPECT_EQ(p.texts[1]->text, "bye");
  EXPECT_EQ(p.texts[2], nullptr);
  // Four asset fields were read, yet only two files: hello.txt for text and texts[0], bye.txt for
  // texts[1], and nothing for the null texts[2].
  EXPECT_EQ(TextAsset::loads, 2);
  EXPECT_EQ(p.step.count, 2);
  EXPECT_EQ(p.step.at, Vec2(3, 4));
  ASSERT_EQ(p.step.colors.size(), 2u);
  EXPECT_EQ(p.step.colors[0], Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(p.step.colors[1], (Color{0, 1, 0, 1}));
  ASSERT_EQ(p.steps.size(), 2u);
  EXPECT_EQ(p.steps[0].count, 5);
  EXPECT_EQ(p.steps[1].at, Vec2(0, 9));
  EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.flags, (std::vector<bool>{true, false, true}));
  ASSERT_EQ(p.nodes.size(), 4u);
  EXPECT_EQ(p.nodes[0].Get(), &canvas);
  EXPECT_EQ(p.nodes[1].Get(), canvas.Child(1));
  // An empty reference keeps its place in the list, so the entry after it stays at index 3.
  EXPECT_EQ(p.nodes[2].Get(), nullptr);
  EXPECT_EQ(p.nodes[3].Get(), &camNode);

  EXPECT_EQ(probes[1]->label, "second");
  EXPECT_FALSE(probes[1]->Enabled());
  EXPECT_EQ(probes[1]->count, 7);
}

// OnLoaded copies what the reference yields at that moment into otherAtLoad. Checking other
// afterwards would not show whether it was resolved in time.
TEST_F(SceneLoaderTest, ReferencesAreResolvedBeforeComponentsLoad) {
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("with_templates", &error)) << error;
  Node* watcher = world.FindByName("Watcher");
  ASSERT_NE(watcher, nullptr);
  auto* w = watcher->GetComponent<TestProbe>();
  EXPECT_EQ(w->loadedCalls, 1);
  // The reference points at a later node, into a template copy named by the scene.
  Node* board = world.FindByName("Board");
  EXPECT_EQ(w->otherAtLoad, board->Find("Right/Glow"));
  EXPECT_EQ(w->buddy.Get(), board->Find("Left")->GetComponent<TestProbe>());
}

// Left and Right are two copies of one template, so any difference between them comes from the
// scene's overrides.
TEST_F(SceneLoaderTest, TemplateNodesTakeTheirOverridesAndStayIndependent) {
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("with_templates", &error)) << error;
  Node* board = world.FindByName("Board");
  ASSERT_EQ(board->ChildCount(), 2u);
  Node& left = *board->Child(0);
  Node& right = *board->Child(1);
  EXPECT_EQ(left.Name(), "Left");
  EXPECT_EQ(left.LocalPosition(), Vec3(-2, 0, 0));
  EXPECT_EQ(right.LocalPosition(), Vec3(2, 0, 0));
  EXPECT_FALSE(right.ActiveSelf());
  auto* l = left.GetComponent<TestProbe>();
  auto* r = right.GetComponent<TestProbe>();
  // The template's own references point into each copy.
  EXPECT_EQ(l->other.Get(), left.Find("Glow"));
  EXPECT_EQ(r->other.Get(), right.Find("Glow"));
  // The reference from child back to root must lead to this copy's root, not to the other copy's.
  EXPECT_EQ(left.Find("Glow")->GetComponent<TestProbe>()->other.Get(), &left);
  EXPECT_EQ(l->text, r->text);  // assets are shared, nodes are not
  EXPECT_EQ(l->loadedCalls, 1);
  EXPECT_EQ(r->loadedCalls, 0);  // inactive: not loaded yet
}

TEST_F(SceneLoaderTest, BuildListNamesScenesInOrder) {
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(LoadBuildList(names, error)) << error;
  EXPECT_EQ(names, (std::vector<std::string>{"every_field", "with_templates"}));
  world.SetBuildList(names);
  ASSERT_TRUE(world.LoadSceneNow("with_templates", &error)) << error;
  // Indices count from 0 in build list order, so "with_templates", the second name, is 1.
  EXPECT_EQ(world.ActiveSceneIndex(), 1);
}

TEST_F(SceneLoaderTest, AssetPathsStayInsideTheAssetFolders) {
  std::string error;
  EXPECT_FALSE(ResolveAssetPath("texts/hello.txt", error).empty());
  // The fixture root is itself named data, so both paths with ".." lead back to the existing
  // hello.txt. They must be refused for their form, not because a file is missing.
  for (const char* bad : {"/etc/passwd", "../data/texts/hello.txt", "texts/../../data/texts/hello.txt", ""}) {
    // Cleared each time so that a message left by the previous path cannot pass for this one's.
    error.clear();
    EXPECT_TRUE(ResolveAssetPath(bad, error).empty()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_TRUE(ResolveAssetPath("texts/none.txt", error).empty());
  EXPECT_NE(error.find("no file \"texts/none.txt\""), std::string::npos) << error;
}

// Scene files stay parsed between loads; one rewritten since (here keeping its size) is read anew,
// and one that no longer parses is refused rather than built from what it held before.
TEST_F(SceneLoaderTest, AChangedSceneFileIsReadAgain) {
  TempFolder front;
  SetAssetRoots({front.path, FixtureRoot()});
  std::string error;
  // Alpha and Omega have five letters each, so the file size never changes, and the third round
  // returns to the first content.
  for (const char* name : {"Alpha", "Omega", "Alpha"}) {
    front.Write("scenes/changing.json", std::string(R"({"nodes": [{"name": ")") + name + R"("}]})");
    ASSERT_TRUE(world.LoadSceneNow("changing", &error)) << error;
    ASSERT_EQ(world.SceneRoots().size(), 1u);
    EXPECT_EQ(world.SceneRoots()[0]->Name(), name);
  }
  // The closing bracket and brace are missing, so parsing fails although the name is still
  // readable.
  front.Write("scenes/changing.json", R"({"nodes": [{"name": "Alpha"})");
  EXPECT_FALSE(world.LoadSceneNow("changing", &error));
  EXPECT_NE(error.find("invalid JSON"), std::string::npos) << error;
}

// Both roots have texts/hello.txt and the first one wins; texts/bye.txt is not in the front folder
// and is found in the second. SetUp emptied the cache, so neither result is left from an earlier
// test.
TEST_F(SceneLoaderTest, EarlierRootsHideLaterOnes) {
  TempFolder front;
  front.Write("texts/hello.txt", "front");
  SetAssetRoots({front.path, FixtureRoot()});
  std::string error;
  auto a = AssetCache::Global().Load<TextAsset>("texts/hello.txt", error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->text, "front");
  EXPECT_EQ(AssetCache::Global().Load<TextAsset>("texts/bye.txt", error)->text, "bye");
}

// Uses a registry of its own, so the conflicts do not touch the global one.
TEST(ComponentRegistryTest, NamesTypesAndRefusesConflicts) {
  ComponentRegistry registry;
  registry.Register<Camera>("Camera");
  registry.Register<Camera>("Camera");  // again: no-op
  log::SetEcho(false);
  // Cleared after the accepted registrations, so the two lines counted below belong to the two
  // conflicts: a name already taken by another type, and a type that already has another name.
  log::Clear();
  registry.Register<TestProbe>("Camera");
  registry.Register<Camera>("OtherCamera");
  log::SetEcho(true);
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Camera"}));
  EXPECT_EQ(log::Lines().size(), 2u);

  World world;
  Node& n = world.CreateNode("n");
  Component* c = registry.Create(n, "Camera");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(n.GetComponent<Camera>(), c);
  EXPECT_EQ(registry.TypeName(*c), "Camera");
  EXPECT_EQ(registry.Create(n, "Nope"), nullptr);
  // A type that was not registered yields an empty name rather than an error.
  EXPECT_EQ(registry.TypeName(n.AddComponent<Unregistered>()), "");
}

}  // namespace
}  // namespace platform::test
