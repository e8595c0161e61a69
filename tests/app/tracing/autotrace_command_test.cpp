// The command line of the tracing scene: its options, and the built game opening the scene
// on a word and playing it with the robot finger.
#include "app/autotrace/autotrace_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autotrace/catalogue_hand_off.h"
#include "app/game_app.h"
#include "content/content_paths.h"
#include "platform/storage/key_value_store.h"
#include "shell/settings/scene_keys.h"
#include "support/run_command.h"
#include "tracing_scene_fixture.h"

namespace jejak::tracingscene {
namespace {

struct Result {
  int status = -1;
  std::string out;
};

/// Runs the built game with `args` and the given environment prefix; stdout is captured.
Result RunGame(const std::string& args, const std::string& env = "") {
  std::string command = env + " " + JEJAK_BINARY_DIR + "/jejak " + args + " 2>/dev/null";
  testsupport::CommandRun run = testsupport::RunCommand(command);
  return {run.status, run.output};
}

size_t Lines(const std::string& text) {
  return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST(TraceOptionsTest, WordsAndMistakes) {
  auto parse = [](std::vector<const char*> args, AppOptions& o, std::string& error) {
    args.insert(args.begin(), "jejak");
    return ParseCommandLine(int(args.size()), const_cast<char**>(args.data()), o, error);
  };
  AppOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--autotrace", "sai", "--sloppy", "--trace", "kucing"}, o, error))
      << error;
  EXPECT_EQ(o.trace.autotraceWord, "sai");
  EXPECT_EQ(o.trace.traceWord, "kucing");
  EXPECT_TRUE(o.trace.sloppy);
  EXPECT_TRUE(o.trace.Autotrace());
  // The codes the own-word map hands over: a phrase's words with a gap, ٢ after a reduplicated base.
  ASSERT_TRUE(parse({"--trace", "krita api", "--autotrace", "anq2"}, o, error)) << error;
  EXPECT_EQ(o.trace.traceWord, "krita api");
  EXPECT_EQ(o.trace.autotraceWord, "anq2");
  ASSERT_TRUE(parse({"--autotrace-all"}, o, error));
  EXPECT_TRUE(o.trace.autotraceAll);

  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--trace"}, "--trace needs a word"},
      {{"--autotrace"}, "--autotrace needs a word"},
      {{"--trace", ""}, "the word to trace is empty"},
      {{"--trace", " sai"},
       "\" sai\" is not a word of letter codes (a-z, A-Z; after a letter a space between "
       "words, 2 for the repetition sign or -)"},
      {{"--trace", "2"},
       "\"2\" is not a word of letter codes (a-z, A-Z; after a letter a space between words, "
       "2 for the repetition sign or -)"},
      {{"--autotrace", "../x"},
       "\"../x\" is not a word of letter codes (a-z, A-Z; after a letter a space "
       "between words, 2 for the repetition sign or -)"},
      {{"--level", "-1"}, "--level needs a level id from 0 to 1000000, not \"-1\""},
  };
  for (auto& c : cases) {
    AppOptions x;
    EXPECT_FALSE(parse(c.args, x, error));
    EXPECT_EQ(error, c.error);
  }
}

// A plain --trace picks its catalogue word from the code table, not the robot's stroke atlas:
// both give every catalogue word the same codes.
TEST_F(TracingSceneTest, TheCodeTableSpellsEveryCatalogueWordAsTheAtlasDoes) {
  content::WordCatalogue catalogue;
  std::vector<content::LetterCode> codes;
  std::string error;
  ASSERT_TRUE(content::LoadWordCatalogue(content::WordCatalogueFile(content::AssetsRoot()), catalogue, error))
      << error;
  ASSERT_TRUE(content::ReadLetterCodes(content::AssetsRoot(), codes, error)) << error;
  auto byAtlas = autotrace::TraceableWords(catalogue, atlas);
  auto byTable = autotrace::TraceableWords(catalogue, codes);
  ASSERT_GT(byAtlas.size(), 30u);
  ASSERT_EQ(byTable.size(), byAtlas.size());
  for (size_t i = 0; i < byAtlas.size(); ++i) {
    EXPECT_EQ(byTable[i].word, byAtlas[i].word);
    EXPECT_EQ(byTable[i].codes, byAtlas[i].codes) << byAtlas[i].word->rumi;
    EXPECT_EQ(byTable[i].category, byAtlas[i].category);
  }
  for (const char* given : {"saya", "sai", "kucing", "no-such-word"}) {
    auto a = autotrace::ChooseCatalogueWord(catalogue, atlas, given);
    auto t = autotrace::ChooseCatalogueWord(catalogue, codes, given);
    ASSERT_EQ(a.has_value(), t.has_value()) << given;
    if (a) {
      EXPECT_EQ(a->codes, t->codes) << given;
    }
  }
}

TEST_F(TracingSceneTest, TraceStoresTheWordAndOpensTheScene) {
  std::string dataArgs = " --data-dir " + dataFolder.string();
  Result r = RunGame("--headless --frames 3 --trace kucing" + dataArgs);
  EXPECT_EQ(r.status, 0);
  auto store = platform::KeyValueStore::Open(dataFolder / "settings.sqlite");
  ASSERT_TRUE(store);
  // A catalogue word traces its Jawi letters, کوچيڠ, as a level button would store them.
  EXPECT_EQ(store->GetString(keys::kWordToTrace, ""), "kociN");
  EXPECT_TRUE(store->HasKey(keys::kLetterRadiusX)) << "the tracing scene laid the word out";
}

// The codes the own-word map hands over open the scene as they stand: a phrase's gap and the ٢ of a
// reduplicated word are kept for the captions, and the robot traces the letters only.
TEST_F(TracingSceneTest, APhrasesCodesAreTracedWithTheirSigns) {
  std::string dataArgs = " --data-dir " + dataFolder.string();
  Result r = RunGame("--headless --frames 3 --trace 'krita api'" + dataArgs);  // کريتا اڤي
  EXPECT_EQ(r.status, 0);
  {
    auto store = platform::KeyValueStore::Open(dataFolder / "settings.sqlite");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString(keys::kWordToTrace, ""), "krita api");
  }
  struct Case {
    const char* word;
    const char* line;
  };
  for (Case c : {Case{"anq2", "3 of 3 letters completed, 0 error(s)"},             // انق٢
                 Case{"'kopo2 trbN'", "8 of 8 letters completed, 0 error(s)"}}) {  // کوڤو٢ تربڠ
    r = RunGame(std::string("--headless --autotrace ") + c.word + dataArgs);
    EXPECT_EQ(r.status, 0) << c.word << "\n" << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << c.word << "\n" << r.out;
  }
}

// Strays against the rating bands, and a second run on the same data folder that pays only the difference.
TEST_F(TracingSceneTest, AutotraceStraysSetTheStarsAndARepeatPaysTheDifference) {
  // As level 0 of a map: only a level's best rating is kept between runs.
  std::string dataArgs = " --level 0 --data-dir " + dataFolder.string();
  struct Case {
    const char* args;
    const char* line;
  };
  for (Case c : {Case{"--stray 1 --autotrace ayam", "word ayam stars 2 paid 2 total 102\n"},
                 Case{"--stray 0 --autotrace ayam", "word ayam stars 3 paid 1 total 103\n"},
                 Case{"--stray 4 --autotrace ayam", "word ayam stars 1 paid 0 total 103\n"}}) {
    Result r = RunGame(std::string("--headless ") + c.args + dataArgs);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << c.args << "\n" << r.out;
  }
  Result bad = RunGame("--headless --stray x --autotrace ayam" + dataArgs);
  EXPECT_EQ(bad.status, 2);
}

TEST_F(TracingSceneTest, AutotracePrintsALinePerLetterAndKeepsThePlayersStore) {
  // No --data-dir: the run must leave the player's own data folder alone.
  std::filesystem::path home = dataFolder / "home";
  std::string env = "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string();
  Result r = RunGame("--headless --autotrace sai", env);  // saya
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Lines(r.out), 5u) << r.out;
  EXPECT_NE(r.out.find("sin          completed      errors 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("word sai stars 3 paid 3 total 103\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3 of 3 letters completed, 0 error(s)"), std::string::npos) << r.out;
  bool stored = false;
  if (std::filesystem::exists(home))
    for (auto& f : std::filesystem::recursive_directory_iterator(home))
      stored |= f.path().filename() == "settings.sqlite";
  EXPECT_FALSE(stored);
}

// Watched in a window (SDL's dummy video here), the robot's frames are drawn and shown as a player's, in
// real time; the window closing (SIGTERM is a quit to SDL) ends the run at once, even in the
// celebration, as a player's closing would.
TEST_F(TracingSceneTest, AWatchedRobotRunShowsItsFramesAndEndsWithItsWindow) {
  const std::string dataArgs = " --data-dir " + dataFolder.string();
  Result watched = RunGame("--autotrace a --watch --scene-times" + dataArgs,
                           "SDL_VIDEODRIVER=dummy timeout --preserve-status -s TERM 3");
  EXPECT_EQ(watched.status, 0) << watched.out;
  EXPECT_NE(watched.out.find("scene tracing shown at "), std::string::npos) << watched.out;
  EXPECT_NE(watched.out.find("stopped by a signal after"), std::string::npos) << watched.out;
}

}  // namespace
}  // namespace jejak::tracingscene
