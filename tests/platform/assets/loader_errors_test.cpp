// Malformed files: each must be refused with one message naming the file, the node
// path and the field of every problem, and must build nothing.
#include <gtest/gtest.h>

#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "test_components.h"

namespace platform::test {
namespace {

// One row of the table: a scene file that must be refused and the text its refusal must contain.
// The pointers refer to string literals, which live as long as the program, so a copied row stays
// valid.
struct BadFile {
  // Serves three times: as the file name under assets/scenes, as the scene name given to
  // LoadSceneNow and as the suffix of the test's name. It must therefore be unique in the table
  // and hold only letters, digits and underscores, as GoogleTest requires of parameter names.
  const char* name;
  const char* text;
  // Each entry is searched for as a piece of the whole message, so it may leave out the file and
  // node, as the "flag" entry of wrong_types does. Neither the order of the problems nor
  // additional ones are checked.
  std::vector<const char*> expected;  // every line must appear in the message
};

const BadFile kBadFiles[] = {
    {"syntax",
     "{\"nodes\": [\n  {\"name\": \"A\",}\n]}",
     {"assets/scenes/syntax.json: invalid JSON: line 2, column 16: syntax error"}},
    // A number too large for a double is the JSON library's other way to fail.
    {"huge_number",
     R"({"nodes": [{"name": "A", "components": [{"type": "TestProbe", "speed": 1e400}]}]})",
     {"assets/scenes/huge_number.json: invalid JSON: ", "1e400"}},
    {"huge_number_in_template",
     R"({"nodes": [{"name": "A", "template": "templates/huge.json"}]})",
     {"assets/templates/huge.json: invalid JSON: "}},
    {"unknown_type",
     R"({"nodes": [{"name": "Root", "components": [{"type": "Camra"}]}]})",
     {R"(assets/scenes/unknown_type.json: node "Root" component #0: unknown component type "Camra")"}},
    {"unknown_field",
     R"({"nodes": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "Camera", "orthograpicSize": 4}]}]}]})",
     {R"(assets/scenes/unknown_field.json: node "Root/Child" component Camera field "orthograpicSize": unknown field)"}},
    {"wrong_types",
     R"({"nodes": [{"name": "A", "components": [{"type": "TestProbe", "count": "3", "flag": 1, "speed": true,
        "label": 5, "offset": [1], "target": {"w": 1}, "tint": [2, 0, 0], "mood": "Grumpy", "plain": 7.5,
        "numbers": {"a": 1}, "steps": [{}, {"count": 1.5}], "step": {"colours": []}}]}]})",
     {R"(node "A" component TestProbe field "count": expected an integer, got a string)",
      R"(field "flag": expected true or false, got an integer)",
      R"(field "speed": expected a number, got a boolean)",
      R"(field "label": expected a string, got an integer)", R"(field "offset": expected [x, y])",
      R"(field "target": unknown member "w")", R"(field "tint": colour channels are between 0 and 1, got 2)",
      R"(field "mood": unknown value "Grumpy" (one of Calm, Happy, Sleepy))",
      R"(field "plain": expected a name or a number, got a number)",
      R"(field "numbers": expected a list, got an object)", R"(field "steps[1].count": expected an integer)",
      R"(field "step.colours": unknown field)"}},
    {"bad_colour",
     R"({"nodes": [{"name": "A", "components": [{"type": "Camera", "backgroundColor": "#12345"}]}]})",
     {R"(field "backgroundColor": expected "#RRGGBB" or "#RRGGBBAA", got "#12345")"}},
    {"integer_range",
     R"({"nodes": [{"name": "A", "components": [{"type": "TestProbe", "count": 3000000000}]}]})",
     {R"(field "count": integer out of range)"}},
    {"unresolved",
     R"({"nodes": [{"name": "Canvas", "children": [{"name": "Panel", "components": [{"type": "TestProbe", "other": "Canvas/Pnl", "nodes": ["Canvas", "Nowhere"]}]}]}]})",
     {R"(assets/scenes/unresolved.json: node "Canvas/Panel" component TestProbe field "other": no node "Canvas/Pnl")",
      R"(field "nodes[1]": no node "Nowhere")"}},
    {"wrong_component",
     R"({"nodes": [{"name": "A", "components": [{"type": "TestProbe", "camera": "A", "buddy": {"node": "A", "component": "Camera"}}]}]})",
     {R"(node "A" component TestProbe field "camera": node "A" has no component of the expected type)",
      R"(node "A" component TestProbe field "buddy": node "A" has no component of Camera)"}},
    {"missing_asset",
     R"({"nodes": [{"name": "A", "components": [{"type": "TestProbe", "text": "texts/missing.txt"}]}]})",
     {R"(node "A" component TestProbe field "text": no file "texts/missing.txt" in the asset folders)"}},
    {"escaping_asset",
     R"({"nodes": [{"name": "A", "components": [{"type": "TestProbe", "texts": ["../secret.txt", "/etc/hostname"]}]}]})",
     {R"(field "texts[0]": asset path "../secret.txt" must not contain "..")",
      R"(field "texts[1]": asset path "/etc/hostname" must be relative)"}},
    {"node_keys",
     R"({"nodes": [{"name": "A", "postion": [1, 2], "children": [{"tag": "x"}, {"name": "B/C"}, 3]}]})",
     {R"(node "A": unknown key "postion")", R"(node "A/#0": a node needs a "name")",
      R"(node "A/B/C": a node name cannot contain '/')",
      R"(node "A/#2": a node is an object, got an integer)"}},
    {"file_keys", R"({"nodes": [], "node": []})", {R"(assets/scenes/file_keys.json: unknown key "node")"}},
    {"not_a_list",
     R"({"nodes": {"name": "A"}})",
     {R"(assets/scenes/not_a_list.json: "nodes" must be a list of nodes)"}},
    {"missing_template",
     R"({"nodes": [{"name": "A", "template": "templates/none.json"}]})",
     {R"(node "A": template "templates/none.json": no file "templates/none.json")"}},
    {"template_children",
     R"({"nodes": [{"name": "A", "template": "templates/star.json", "children": [], "position": "left"}]})",
     {R"(node "A": a template instance takes no "children")",
      R"(node "A" field "position": expected a vector)"}},
    {"broken_template",
     R"({"nodes": [{"name": "A", "template": "templates/broken.json"}]})",
     {"assets/scenes/broken_template.json: node \"A\": template \"templates/broken.json\" has errors:\n"
      "assets/templates/broken.json: node \"Star\" component TestProbe field \"speed\": expected a number",
      R"(assets/templates/broken.json: node "Star/Glow" component TestProbe field "other": a template names its nodes from its root)"}},
    // Events: each listener is checked against the operations of its target.
    {"event_listeners",
     R"({"nodes": [{"name": "R", "components": [{"type": "Receiver"}, {"type": "TestProbe"}, {"type": "Receiver"}]},
        {"name": "S", "components": [{"type": "Sender", "onPing": [
          {"target": "R", "operation": "Pong"},
          {"target": {"node": "R", "component": "Receiver"}, "operation": "TakeInt", "argument": "3"},
          {"target": "Nowhere", "operation": "Ping"},
          {"operation": "Ping"},
          {"target": "R", "operation": ""},
          {"target": {"node": "R", "component": "Receiver"}, "operation": "Ping", "argument": 1},
          {"target": {"node": "R", "component": "Receiver"}, "operation": "TakeString"},
          {"target": "R", "operation": "Ping"},
          {"target": {"node": "R", "component": "Receiver"}, "operation": "TakeProbe", "argument": {"node": "R", "component": "Receiver"}},
          {"target": {"node": "R", "component": "Receiver"}, "operation": "TakeText", "argument": "texts/missing.txt"},
          {"target": {"node": "R", "component": "Camera"}, "operation": "Ping"},
          {"target": {"node": "R", "component": "Receiver", "index": 2}, "operation": "Ping"},
          {"target": "R", "operation": "Ping", "arg": 1}],
          "onValue": [{"target": {"node": "R", "component": "Receiver"}, "operation": "TakeInt"}],
          "onText": {"target": "R"}}]}]})",
     {R"(assets/scenes/event_listeners.json: node "S" component Sender field "onPing[0]": nothing on node "R" has a bindable operation "Pong" (there: Node: SetActive; Receiver: DestroyNow, LoadSceneNow, Ping, TakeBool, TakeFloat, TakeInt, TakeNode, TakeProbe, TakeString, TakeText, TakeVector; TestProbe: Count))",
      R"(field "onPing[1]": "TakeInt" takes an int, got a string)", R"(field "onPing[2]": no node "Nowhere")",
      R"(field "onPing[3]": a listener needs a "target")",
      R"(field "onPing[4]": a listener needs an "operation")",
      R"(field "onPing[5]": "Ping" takes no argument)",
      R"(field "onPing[6]": "TakeString" takes a string: give it an "argument")",
      R"(field "onPing[7]": several on node "R" have "Ping" (Receiver, Receiver): name one)",
      R"(field "onPing[8]": "TakeProbe" takes another kind of component than Receiver)",
      R"(field "onPing[9]": no file "texts/missing.txt" in the asset folders)",
      R"(field "onPing[10]": node "R" has no Camera)",
      R"(field "onPing[11]": node "R" has no Receiver at index 2)",
      R"(field "onPing[12]": unknown member "arg" of a listener (target, operation, argument))",
      R"(field "onValue[0]": "TakeInt" takes an int: give it an "argument" (the event sends a float))",
      R"(field "onText": expected a list of listeners, got an object)"}},
    {"event_unknown_operation",
     R"({"nodes": [{"name": "R", "components": [{"type": "Receiver"}]},
        {"name": "S", "components": [{"type": "Sender", "onPing": [{"target": {"node": "R", "component": "Receiver"}, "operation": "Pnig"}]}]}]})",
     {R"(node "S" component Sender field "onPing[0]": Receiver has no bindable operation "Pnig" (it has DestroyNow, LoadSceneNow, Ping, TakeBool, TakeFloat, TakeInt, TakeNode, TakeProbe, TakeString, TakeText, TakeVector))"}},
    {"two_root_template",
     R"({"nodes": [{"name": "A", "template": "templates/two.json"}]})",
     {R"(assets/templates/two.json: a template holds exactly one root node, found 2)"}},
};

// Used by both TEST_P and TEST_F. GetParam() is valid only in the parameterized test; the plain
// ones write their own files. GoogleTest makes a new object for each test, so each row begins with
// its own folder and world.
class LoaderErrorsTest : public ::testing::TestWithParam<BadFile> {
 protected:
  // The templates and the good scene are written under a folder named assets, which becomes the
  // first asset root. Messages are expected to begin with that folder name, as in
  // assets/scenes/syntax.json, while files refer to each other relative to the root, as in
  // templates/broken.json.
  void SetUp() override {
    // Two problems at different depths: a string for the float speed on the root, and a node path
    // with a leading slash on its child. The broken_template row expects both in one message, so
    // checking has to go on after the first.
    folder.Write("assets/templates/broken.json", R"({"nodes": [{"name": "Star",
      "components": [{"type": "TestProbe", "speed": "fast"}],
      "children": [{"name": "Glow", "components": [{"type": "TestProbe", "other": "/Star"}]}]}]})");
    // The overflowing number sits in the template and not in the scene that uses it, so the
    // message has to name huge.json. The scene in row huge_number_in_template is itself valid
    // JSON.
    folder.Write("assets/templates/huge.json",
                 R"({"nodes": [{"name": "H", "components": [{"type": "TestProbe",
      "offset": [1, -1e400]}]}]})");
    // Valid JSON with valid nodes; only the number of roots is wrong for a template. A scene may
    // have several.
    folder.Write("assets/templates/two.json", R"({"nodes": [{"name": "A"}, {"name": "B"}]})");
    // Loaded before the bad scenes, so that a refusal has a current scene to leave untouched.
    folder.Write("assets/scenes/good.json", R"({"nodes": [{"name": "Good"}]})");
    // UseFixtures appends the shared fixture folder after this one, so a path such as
    // templates/star.json, which is not written here, is looked up there. It also empties the
    // asset cache and resets TextAsset::loads.
    UseFixtures({folder.path / "assets"});
    world.SetSceneBuilder(MakeSceneBuilder());
  }
  // Declared before the world, so it is destroyed after it.
  TempFolder folder;
  World world;
};

// Loads a good scene, then the bad one, and checks both the message and that the world did not
// change. The returned false alone would not show a loader that drops the old scene before it
// finds the error.
TEST_P(LoaderErrorsTest, RefusedWithOneMessageNamingEveryProblem) {
  const BadFile& bad = GetParam();
  folder.Write(std::string("assets/scenes/") + bad.name + ".json", bad.text);
  std::string error;
  // ASSERT, because the checks at the end mean nothing unless the good scene is really in the
  // world.
  ASSERT_TRUE(world.LoadSceneNow("good", &error)) << error;

  EXPECT_FALSE(world.LoadSceneNow(bad.name, &error));
  // EXPECT rather than ASSERT inside the loop, so one run reports every missing piece along with
  // the message received.
  for (const char* line : bad.expected)
    EXPECT_NE(error.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << error;
  // Nothing half-built: the scene before it is still the one in the world.
  EXPECT_EQ(world.ActiveSceneName(), "good");
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(world.SceneRoots().size(), 1u);
  EXPECT_EQ(world.SceneRoots()[0]->Name(), "Good");
}

// The last argument names each test after its row, for example
// Table/LoaderErrorsTest.RefusedWithOneMessageNamingEveryProblem/bad_colour, which can be passed
// to --gtest_filter to run a single row.
INSTANTIATE_TEST_SUITE_P(Table, LoaderErrorsTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// Covers the other way to load: LoadScene is given no error string, so the refusal is looked for
// after Step, in the log.
TEST_F(LoaderErrorsTest, ALaterBadSceneIsRefusedAndTheCurrentOneGoesOn) {
  folder.Write("assets/scenes/bad.json", R"({"nodes": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("good", &error)) << error;
  // The refusal is expected, so echoing is off around it. The setting belongs to the log as a
  // whole, not to this test, and has to be turned on again for later ones.
  log::SetEcho(false);
  // Lines logged earlier could otherwise satisfy the Contains check.
  log::Clear();
  world.LoadScene("bad");
  world.Step();
  log::SetEcho(true);
  EXPECT_EQ(world.ActiveSceneName(), "good");
  EXPECT_TRUE(
      log::Contains(R"(assets/scenes/bad.json: node "X" component #0: unknown component type "Nope")"));
  // The scene name turns into the path scenes/does_not_exist.json, and the message gives that
  // path.
  EXPECT_FALSE(world.LoadSceneNow("does_not_exist", &error));
  EXPECT_NE(error.find("no file \"scenes/does_not_exist.json\""), std::string::npos) << error;
}

// Entries are counted from 0: here entry 2 is the second "logo" and entry 3 is the number. One
// call must report both.
TEST_F(LoaderErrorsTest, BuildListMustNameEachSceneOnce) {
  folder.Write("assets/scenes/build.json", R"(["logo", "home", "logo", 3])");
  // Starts with a value so the last check can tell an untouched list from one that was emptied or
  // partly filled with "logo" and "home".
  std::vector<std::string> names{"kept"};
  std::string error;
  EXPECT_FALSE(LoadBuildList(names, error));
  EXPECT_NE(error.find(R"(assets/scenes/build.json: entry 2: "logo" is listed twice)"), std::string::npos)
      << error;
  EXPECT_NE(error.find("entry 3: expected a scene name"), std::string::npos) << error;
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace platform::test
