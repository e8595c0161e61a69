// Laying a word out: the traced letter, placeholders, centring, fitting, the next letter,
// and the row mirrored for right-to-left reading.
#include <limits>

#include "platform/assets/json.h"
#include "platform/core/camera.h"
#include "platform/render/text_mesh.h"
#include "tests/tracing/tracing_fixture.h"

namespace jejak::testing {
namespace {

class WordLayoutTest : public TracingTest {
 protected:
  LetterSpec SimpleLetter(std::string rootName = "ba-test", Vec2 size = {4, 3}) {
    LetterSpec l;
    l.rootName = std::move(rootName);
    l.size = size;
    l.strokes = {Point({0, 0})};
    return l;
  }
  Node& Row() { return *manager->shapeParent; }
  float X(size_t child) { return Row().Child(child)->LocalPosition().x; }
};

TEST_F(WordLayoutTest, OneLetterWordSitsAtTheOriginUnscaled) {
  LetterSpec l = SimpleLetter();
  l.yPos = 0.7f;  // a one-letter word ignores it
  MakeCatalogue({l});
  StartScene("a");
  ASSERT_EQ(Row().ChildCount(), 1u);
  EXPECT_EQ(Row().Child(0)->LocalPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(Row().LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(Row().Child(0)->Name(), "ba-test");
  EXPECT_EQ(&Letter(), Row().Child(0)->GetComponent<Shape>());
}

struct RowCase {
  const char* what;
  bool mirror;
  float first, placeholder, second;  // expected local x
};

TEST_F(WordLayoutTest, TwoLetterWordIsCentredAndTheNextLetterFollowsTheFirst) {
  // Letter width 4, placeholder width 2, gap 0.5, first shifted by 0.2: the first starts at
  // 0.5 - 0.2 = 0.3, the placeholder at 0.3 + 2 + 1 + 0.5 = 3.8; the outer edges -1.7 and
  // 4.8 centre on 1.55, so the row becomes -1.25 and 2.25 (edges -3.25 and 3.25). The second
  // traced letter follows the centred first one: -1.25 + 2 + 2 + 0.5 = 3.25.
  std::vector<RowCase> cases = {
      {"left to right", false, -1.25f, 2.25f, 3.25f},
      {"mirrored for right to left", true, 1.25f, -2.25f, -3.25f},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MakeCatalogue({SimpleLetter("ba-test"), SimpleLetter("ta-test")});
    StartScene("ab", 2, c.mirror);
    ASSERT_EQ(Row().ChildCount(), 2u);
    EXPECT_NEAR(X(0), c.first, 1e-5);
    EXPECT_NEAR(X(1), c.placeholder, 1e-5);
    EXPECT_NEAR(Row().LocalScale().x, 0.97f, 1e-5) << "a row that fits ends 0.03 below 1";
    EXPECT_NEAR(Row().LocalScale().z, 0.99f, 1e-5);
    EXPECT_FALSE(manager->img->GetNode().ActiveSelf()) << "the probe is hidden after the fit";
    EXPECT_TRUE(manager->isFullyVisible);

    Down(At(0, {0, 0}));  // the only stroke: the first letter completes
    ASSERT_EQ(manager->countLetterComplete, 1);
    ASSERT_EQ(Row().ChildCount(), 3u);
    EXPECT_FALSE(Row().Child(1)->ActiveSelf()) << "the placeholder of the letter now due is hidden";
    EXPECT_TRUE(Row().Child(0)->ActiveSelf()) << "a completed letter stays visible";
    EXPECT_NEAR(X(2), c.second, 1e-5);
    EXPECT_EQ(Letter().GetNode().Name(), "ta-test");
    EXPECT_NEAR(Letter().GetNode().LossyScale().x, 0.97f, 1e-5) << "a later letter takes the row's scale";
  }
}

TEST_F(WordLayoutTest, PlaceholdersFollowEachOtherWithTheGap) {
  MakeCatalogue({SimpleLetter()});
  StartScene("aaaa", 1, false, 0.5f, 0);
  // 0.5, then 0.5 + 2 + 0.5 + 0.5 = 3.5, 5, 6.5; edges -1.5 and 7: shifted by -2.75.
  ASSERT_EQ(Row().ChildCount(), 4u);
  const float expected[] = {-2.25f, 0.75f, 2.25f, 3.75f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(X(i), expected[i], 1e-5) << i;
  EXPECT_FLOAT_EQ(Settings().GetFloat(keys::kLetterPreviousXPos), -2.25f);
}

// A phrase's codes have a gap between its words: no letter, but wordGapX more room in the row, for
// the placeholders and for the letter traced after the gap alike.
TEST_F(WordLayoutTest, ThePhrasesWordsStandApartByTheWordGap) {
  MakeCatalogue({SimpleLetter()});
  StartScene("aa aa", 1, false, 0.5f, 0);
  EXPECT_EQ(manager->word, "aaaa");
  ASSERT_EQ(Row().ChildCount(), 4u);
  const float step = X(1) - X(0) - 1.5f;  // placeholder after the traced letter: 2 + 0.5 + 0.5 further
  EXPECT_NEAR(step, 1.5f, 1e-5);
  EXPECT_NEAR(X(2) - X(1), 1.5f + manager->wordGapX, 1e-5) << "the gap stands between the words";
  EXPECT_NEAR(X(3) - X(2), 1.5f, 1e-5);

  for (int letter = 0; letter < 2; ++letter) {  // the first word's two letters, each one stroke
    Down(At(0, {0, 0}));
    Up(At(0, {0, 0}));
  }
  ASSERT_EQ(manager->countLetterComplete, 2);
  ASSERT_EQ(Row().ChildCount(), 6u);  // letters 2 and 3 follow the four of the first layout
  // A traced letter follows the one before by 2 + 2 + 0.5; the first of the second word by the gap more.
  EXPECT_NEAR(X(4) - X(0), 4.5f, 1e-4);
  EXPECT_NEAR(X(5) - X(4), 4.5f + manager->wordGapX, 1e-4) << "the second word starts after the gap";
}

// The ٢ of a reduplicated word and a kept hyphen are written in the row after their letter, but are no
// letters of it: a ٢ takes room of its own (the row is centred with it), a hyphen stands in the middle of
// the gap between the two halves, and the signs stay where they are while the letters are traced.
TEST_F(WordLayoutTest, SignsAreWrittenInTheRowNotTraced) {
  MakeCatalogue({SimpleLetter()});
  StartScene("aa2", 4, false, 0.5f, 0);  // placeholders as wide as their letters (4)
  EXPECT_EQ(manager->word, "aa");
  ASSERT_EQ(Row().ChildCount(), 3u);  // the letter, its placeholder and the sign
  Node& repeat = *Row().Child(2);
  auto* text = repeat.GetComponent<platform::TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "\xD9\xA2");
  const float room = manager->signRoomX, signX = repeat.LocalPosition().x;
  EXPECT_NEAR(signX, X(1) + 2 + room / 2, 1e-5) << "in the room after the last letter";
  EXPECT_NEAR(X(0) - 2, -(X(1) + 2 + room), 1e-5) << "the row is centred with the sign's room";
  const float placeholder = X(1);
  for (int letter = 0; letter < 2; ++letter) {
    Down(At(0, {0, 0}));
    Up(At(0, {0, 0}));
  }
  ASSERT_EQ(manager->countLetterComplete, 2);
  ASSERT_EQ(Row().ChildCount(), 4u);
  EXPECT_NEAR(X(3), placeholder, 1e-4) << "the second letter traced where its placeholder stood";
  EXPECT_TRUE(repeat.ActiveInHierarchy());
  EXPECT_FLOAT_EQ(repeat.LocalPosition().x, signX);

  TearDown();
  SetUp();
  MakeCatalogue({SimpleLetter()});
  StartScene("a2a-a", 1, false, 0.5f, 0);
  EXPECT_EQ(manager->word, "aaa");
  ASSERT_EQ(Row().ChildCount(), 5u);
  EXPECT_NEAR(X(1) - X(0), 3.0f + room, 1e-5) << "a ٢ inside the row pushes the next letter along";
  EXPECT_NEAR(X(2) - X(1), 1.5f + manager->wordGapX, 1e-5) << "a hyphen parts the row as a phrase's gap";
  EXPECT_EQ(Row().Child(3)->GetComponent<platform::TextMesh>()->text, "\xD9\xA2");
  EXPECT_NEAR(X(3), X(0) + 2 + room / 2, 1e-5);
  EXPECT_EQ(Row().Child(4)->GetComponent<platform::TextMesh>()->text, "\xE2\x80\x90");  // U+2010
  EXPECT_NEAR(X(4), (X(1) + 0.5f + X(2) - 0.5f) / 2, 1e-5) << "the hyphen in the middle of the gap";
}

TEST_F(WordLayoutTest, ALargeRowShrinksUntilTheFirstLetterFits) {
  MakeCatalogue({SimpleLetter("wide-test", {30, 3})});
  StartScene("aa");
  const float scale = Row().LocalScale().x;
  EXPECT_LT(scale, 0.6f);
  EXPECT_GT(scale, 0.3f);
  auto* rect = Row().Child(0)->GetComponent<platform::RectTransform>();
  EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*rect, *camera), 4);
}

TEST_F(WordLayoutTest, TheFitStopsAtAFloorWhenTheLetterCanNeverBeInView) {
  MakeCatalogue({SimpleLetter()});
  camera->GetNode().SetLocalPosition({100, 0, 0});  // the row's origin is off screen
  StartScene("aa");
  EXPECT_NEAR(Row().LocalScale().x, GameManagerSukuKata::kMinimumRowScale - 0.01f, 1e-4);
  EXPECT_FALSE(manager->isFullyVisible);
  EXPECT_TRUE(platform::log::Contains("does not fit the view"));
}

TEST_F(WordLayoutTest, TextsNameTheLetter) {
  MakeCatalogue({SimpleLetter()});
  Node& textNode = world->CreateNode("Write");
  auto& write = textNode.AddComponent<platform::Text>();
  Node& dialog = world->CreateNode("ResetConfirmDialog");
  Node& message = world->CreateNode("Message", &dialog);
  message.SetTag("Message Malay");
  auto& question = message.AddComponent<platform::Text>();
  // The manager is made by StartScene; give it the text before the scene starts.
  Settings().SetString(keys::kWordToTrace, "a");
  GameManagerSukuKata* m = nullptr;
  {
    Node& row = world->CreateNode("Row");
    Node& managerNode = world->CreateNode("GameManager");
    m = &managerNode.AddComponent<GameManagerSukuKata>();
    m->shapeParent = &row;
    m->writeText = &write;
    world->StepFrames(2);
  }
  EXPECT_EQ(write.text, "Write the shape 'ba'");
  EXPECT_EQ(question.text, "Mula semula huruf ba?");
  EXPECT_TRUE(m->isRunning);
}

TEST_F(WordLayoutTest, WordsThatCannotBeBuilt) {
  struct Case {
    const char* what;
    std::string word;
  };
  for (const Case& c : {Case{"empty word", ""}, Case{"code outside the table", "?"},
                        Case{"code without a catalogue entry", "z"}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MakeCatalogue({SimpleLetter()});
    StartScene(c.word);
    EXPECT_TRUE(platform::log::Contains("----- Failed to create new shape ------")) << c.what;
    EXPECT_EQ(manager->shape.Get(), nullptr);
    Down({0, 0});  // nothing to trace, nothing breaks
    Up({0, 0});
  }
}

TEST_F(WordLayoutTest, StartUpReadsTheKeysAndAPlaceholderThatCannotBeMadeIsSkipped) {
  MakeCatalogue({SimpleLetter()});
  Settings().SetInt(keys::kWordsIndex, 5);  // past the end of an empty word list
  StartScene("a?");
  EXPECT_EQ(manager->wordsIndex, 0);
  EXPECT_EQ(manager->currentLevelId, 7);
  EXPECT_EQ(manager->word, "a?");
  EXPECT_EQ(Row().ChildCount(), 1u);
  EXPECT_EQ(Row().LocalScale(), Vec3(1, 1, 1)) << "without its last placeholder the row is not fitted";
}

// A letter or placeholder whose file gives no size would be drawn at the rectangle's default
// (a hundred world units, pictures as large as the renderer allows): it is not made at all.
TEST_F(WordLayoutTest, ATemplateWithoutItsSizeDrawsNothing) {
  MakeCatalogue({SimpleLetter("ba-test"), SimpleLetter("ta-test")});
  Json unsized = {{"name", "placeholder-b"},
                  {"components", Json::array({{{"type", "RectTransform"}}, {{"type", "LetterOffset"}}})}};
  platform::log::SetEcho(false);
  Settings().SetString(keys::kWordToTrace, "ab");
  Node& row = world->CreateNode("Row");
  manager = &world->CreateNode("GameManager").AddComponent<GameManagerSukuKata>();
  manager->shapeParent = &row;
  manager->dummyLetterGO.resize(manager->alphabets.size());
  manager->dummyLetterGO[1] = MakeTemplate({{"nodes", Json::array({unsized})}}, "placeholder-b");
  world->StepFrames(2);
  EXPECT_EQ(Row().ChildCount(), 1u) << "the traced letter only";
  EXPECT_TRUE(platform::log::Contains("gives its placeholder no size"));
  platform::log::SetEcho(true);
}

// A damaged level key cannot make the next level's id overflow: it is read within range.
TEST_F(WordLayoutTest, AStoredLevelIdIsReadWithinRange) {
  for (auto [stored, read] :
       {std::pair{std::numeric_limits<int>::max(), 1 << 20}, std::pair{std::numeric_limits<int>::min(), 0}}) {
    world = std::make_unique<platform::World>();
    MakeCatalogue({SimpleLetter()});
    Settings().SetInt(keys::kCurrentLevelId, stored);
    Settings().SetString(keys::kWordToTrace, "a");
    Node& row = world->CreateNode("Row");
    manager = &world->CreateNode("GameManager").AddComponent<GameManagerSukuKata>();
    manager->shapeParent = &row;
    world->StepFrames(2);
    EXPECT_EQ(manager->currentLevelId, read) << stored;
  }
}

TEST_F(WordLayoutTest, AMissingMiddlePlaceholderLeavesTheRowUncentredAndUnfitted) {
  // The row's last child is not where the count of placeholders says: centring cannot
  // find it, and the fit that follows it does not run either.
  MakeCatalogue({SimpleLetter("ba-test"), SimpleLetter("ta-test")});
  StartScene("a?b");
  ASSERT_EQ(Row().ChildCount(), 2u);
  EXPECT_NEAR(X(0), 0.3f, 1e-5);
  EXPECT_NEAR(X(1), 3.8f, 1e-5);
  EXPECT_EQ(Row().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(WordLayoutTest, ARowWithoutItsProbeIsCentredButNotFittedAndLogsNothing) {
  MakeCatalogue({SimpleLetter("ba-test"), SimpleLetter("ta-test")});
  Settings().SetString(keys::kWordToTrace, "ab");
  Node& row = world->CreateNode("Row");
  Node& managerNode = world->CreateNode("GameManager");
  manager = &managerNode.AddComponent<GameManagerSukuKata>();
  manager->shapeParent = &row;
  manager->dummyLetterGO.resize(manager->alphabets.size());
  manager->dummyLetterGO[1] = PlaceholderTemplate("placeholder-b", 2);
  world->StepFrames(2);  // no camera, probe image or probe node
  ASSERT_EQ(Row().ChildCount(), 2u);
  EXPECT_NEAR(X(0), -1.0f, 1e-5) << "centred as with a probe (no gap, no shift)";
  EXPECT_NEAR(X(1), 2.0f, 1e-5);
  EXPECT_EQ(Row().LocalScale(), Vec3(1, 1, 1));
  for (const std::string& line : platform::log::Lines())
    EXPECT_EQ(line.rfind("current level id = ", 0), 0u) << "unexpected log line: " << line;
}

}  // namespace
}  // namespace jejak::testing
