// The layer check (cmake/check_layers.cmake) on a small tree of its own: an engine umbrella with one
// module, and two game libraries, `low` below `high`. Each case breaks the tree in one way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// The declarations as the build writes them (<build>/layers.cmake).
constexpr const char* kLayers = R"(set(JEJAK_LAYERS "engine_core;engine;low;high")
set(JEJAK_LAYER_TOP app)
set(JEJAK_LAYER_app_FOLDERS app)
set(JEJAK_LAYER_engine_core_FOLDERS engine/core)
set(JEJAK_LAYER_engine_FOLDERS engine)
set(JEJAK_LAYER_engine_DEPENDS engine_core)
set(JEJAK_LAYER_engine_UMBRELLA TRUE)
set(JEJAK_LAYER_low_FOLDERS low)
set(JEJAK_LAYER_low_DEPENDS engine)
set(JEJAK_LAYER_low_GAME 1)
set(JEJAK_LAYER_high_FOLDERS high)
set(JEJAK_LAYER_high_DEPENDS low)
set(JEJAK_LAYER_high_PRIVATE engine)
set(JEJAK_LAYER_high_GAME 1)
)";

// CMake breaks the long lines of its messages: the text with each run of white space made one space.
std::string Flat(const std::string& text) {
  std::string flat;
  // A space goes in only after a non-space character, so a leading run vanishes and "which low\n
  // does not" becomes "which low does not". A trailing run leaves one space, which does no harm to
  // a substring search.
  for (char c : text) {
    bool space = c == ' ' || c == '\n' || c == '\t';
    if (!space || (!flat.empty() && flat.back() != ' ')) flat += space ? ' ' : c;
  }
  return flat;
}

// A tree that keeps its declarations, so a test can break one thing and know what caused the
// failure. app/main.cpp includes high/high.h, which is not written here; the tree is still
// expected to pass the include check.
struct Tree {
  testsupport::TempFolder folder{"jejak_layers"};
  Tree() {
    folder.Write("layers.cmake", kLayers);
    folder.Write("engine/core/node.h", "#pragma once\n");
    folder.Write("low/low.h", "#pragma once\n#include \"engine/core/node.h\"\n");
    // This file holds the tree's one include of low from high. The case of the unused library
    // relies on that: writing over this file leaves the declared dependency with no include behind
    // it.
    folder.Write("high/high.cpp", "#include \"low/low.h\"\n#include \"engine/core/node.h\"\n");
    folder.Write("app/main.cpp", "#include \"high/high.h\"\n");
    // The marker pair starts out empty and has text on both sides, so a test can see the tables
    // appear between the markers and the text after them survive.
    folder.Write("doc.md", "# Layers\n\n<!-- layers: begin -->\n<!-- layers: end -->\n\nAfter.\n");
  }
  // CMake takes the -D definitions only when they stand before -P. The paths are quoted for the
  // shell, and 2>&1 joins the error stream, where CMake writes its failures, to the output the
  // tests search.
  testsupport::CommandRun Check(const std::string& mode) const {
    const std::string root = folder.path.string();
    return testsupport::RunCommand(
        "cmake -DLAYERS='" + root + "/layers.cmake' -DSOURCE_DIR='" + root + "' -DMODE=" + mode +
        " -DDOCUMENT=doc.md -P '" JEJAK_SOURCE_DIR "/cmake/check_layers.cmake' 2>&1");
  }
  std::string Read(const std::string& file) const {
    std::ifstream in(folder.path / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST(Layers, AnIncludeThatStepsAroundTheDeclarationsFailsAndSaysWhatToChange) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* says;  // empty: the tree passes
  } cases[] = {
      {"as declared", "high/more.h", "#include \"low/low.h\"\n", ""},
      {"a relative include", "engine/core/node.cpp", "#include \"../../high/high.h\"\n",
       "climbs out of its folder: name the header from the top of the tree (\"high/high.h\")"},
      {"a relative include in a test", "tests/low/low_test.cpp", "#include \"../support/x.h\"\n",
       "tests/low/low_test.cpp: `#include \"../support/x.h\"` climbs out"},
      {"a library not declared", "low/low.cpp", "#include \"high/high.h\"\n",
       "low/low.cpp includes \"high/high.h\" of high, which low does not declare: add high to DEPENDS"},
      {"a declared library unused", "high/high.cpp", "#include \"engine/core/node.h\"\n",
       "high declares low, but none of its files includes a header of low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree for each case keeps one case's broken file from failing the next.
    Tree tree;
    tree.folder.Write(c.file, c.text);
    testsupport::CommandRun run = tree.Check("includes");
    if (!*c.says) {
      EXPECT_EQ(run.status, 0) << run.output;
      continue;
    }
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(Flat(run.output).find(c.says), std::string::npos) << run.output;
  }
}

TEST(Layers, TheDocumentIsWrittenFromTheDeclarationsAndFailsOnceWhenItWasNot) {
  Tree tree;
  // The first run both fills in the tables and fails, so a stale document cannot pass unnoticed.
  // The rows below show the DEPENDS and PRIVATE lists in separate columns, and engine_core in a
  // two-column row of its own.
  testsupport::CommandRun first = tree.Check("document");
  EXPECT_NE(first.status, 0) << first.output;
  EXPECT_NE(Flat(first.output).find("commit the document"), std::string::npos) << first.output;
  const std::string doc = tree.Read("doc.md");
  EXPECT_NE(doc.find("| 2 | `high` | `high/` | low | engine |"), std::string::npos) << doc;
  EXPECT_NE(doc.find("| 1 | `low` | `low/` | engine |"), std::string::npos) << doc;
  EXPECT_NE(doc.find("| `engine_core` | `engine/core/` |"), std::string::npos) << doc;
  EXPECT_NE(doc.find("<!-- layers: end -->\n\nAfter.\n"), std::string::npos) << doc;

  // Run again on its own result, the check must pass and leave the text as it was; otherwise the
  // document would go on changing with each run.
  testsupport::CommandRun second = tree.Check("document");
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(tree.Read("doc.md"), doc);

  // Without the markers there is no place to write, so the run must fail and name the marker it
  // looked for.
  tree.folder.Write("doc.md", "# Layers, with no place for the tables\n");
  testsupport::CommandRun unmarked = tree.Check("document");
  EXPECT_NE(unmarked.status, 0) << unmarked.output;
  EXPECT_NE(unmarked.output.find("layers: begin"), std::string::npos) << unmarked.output;
}

}  // namespace
