// The album records, the album's cards, pages and pointers, the paged slider and the album
// handlers of the button hub.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "album_fixture.h"
#include "platform/log/log.h"
#include "shell/settings/album_keys.h"
#include "shell/settings/language_keys.h"
#include "tracing/album/pointer.h"

namespace jejak::testing {
namespace {

using Stars = TableShape::StarsNumber;
using platform::Color;

// ---- Records ---------------------------------------------------------------------------

TEST_F(AlbumTest, StoredColoursReadBackAndBadOnesAreTransparentBlackWithALogLine) {
  struct Case {
    const char* text;
    Color expected;
    bool logged;
  };
  // Fewer than four fields, or a field that is no number, spoils the whole colour: "1,0,x,1" does
  // not keep its three good numbers. Extra fields are ignored, and values above 1 are kept as they
  // are, not clamped.
  const Case cases[] = {
      {"1,0,0,1", {1, 0, 0, 1}, false},
      {"0.5,0.25,0.125,1", {0.5f, 0.25f, 0.125f, 1}, false},
      {"1, 0.9215686, 0.01568628, 1", {1, 0.9215686f, 0.01568628f, 1}, false},  // spaces after the commas
      {"1,0,0,1,7", {1, 0, 0, 1}, false},                                       // only four are read
      {"", {0, 0, 0, 0}, false},
      {"1,0,0", {0, 0, 0, 0}, true},
      {"1,0,x,1", {0, 0, 0, 0}, true},
      {"0,5,0,25", {0, 5, 0, 25}, false},  // four numbers, whatever they meant
  };
  for (const Case& c : cases) {
    // All cases share one key, so a line left by an earlier case would satisfy the log check of a
    // later one.
    platform::log::Clear();
    Settings().SetString(keys::ShapePathKey(3, 1, 2), c.text);
    EXPECT_EQ(DataManager::GetShapePathColor(Settings(), 3, 1, 2), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(platform::log::Contains("Shape-3-Path-1-2"), c.logged) << '"' << c.text << '"';
  }
  // A missing key is not a bad one: an untouched stroke reads as white, a malformed text as
  // transparent black.
  EXPECT_EQ(DataManager::GetShapePathColor(Settings(), 3, 2, 3), Color::White()) << "never traced";
}

// Fields are split at commas, so a decimal comma would break the record: this yellow would become
// "1,0,92156863,0,015686275,1", and the first four fields would read as 1, 0, 92156863, 0.
TEST_F(AlbumTest, AColourIsWrittenWithADecimalPointWhateverTheLocale) {
  // A comma-decimal locale, when this machine has one; the text must not change with it.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied because setlocale may reuse its buffer, and the loop below calls it again.
  std::string saved = old ? old : "C";
  bool comma = false;
  // setlocale returns null and changes nothing for a locale the machine lacks, so the loop stops
  // at the first one it can really set.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "id_ID.UTF-8", "ms_MY.UTF-8"})
    if (std::setlocale(LC_ALL, name)) {
      comma = true;
      break;
    }
  const Color yellow{1, 0.92156863f, 0.015686275f, 1};
  DataManager::SaveShapePathColor(Settings(), 1, 1, 2, yellow);
  const std::string text = Settings().GetString(keys::ShapePathKey(1, 1, 2));
  // The locale belongs to the whole process, so it is put back before any check and cannot leak
  // into later tests. The text was written under the comma locale; the read-back at the end runs
  // under the restored one.
  std::setlocale(LC_ALL, saved.c_str());
  // Enough digits to bring the same float back, which the exact comparison on the next line relies
  // on.
  EXPECT_EQ(text, "1,0.92156863,0.015686275,1") << (comma ? "under a comma locale" : "no comma locale here");
  EXPECT_EQ(DataManager::GetShapePathColor(Settings(), 1, 1, 2), yellow) << "read back exactly";
}

TEST_F(AlbumTest, StarsLocksAndTheirStoredNumbers) {
  // Nothing is stored yet: stars default to zero and card 2 to locked.
  EXPECT_EQ(DataManager::GetShapeStars(Settings(), 1), Stars::ZERO);
  EXPECT_TRUE(DataManager::IsShapeLocked(Settings(), 2));
  DataManager::SaveShapeStars(Settings(), 1, Stars::THREE);
  DataManager::SaveShapeLockedStatus(Settings(), 2, false);
  // The raw numbers are checked as well as the round trip, since a save and a load changed
  // together would still agree with each other but misread progress already stored.
  EXPECT_EQ(Settings().GetInt(keys::ShapeStarsKey(1)), 3);
  EXPECT_EQ(Settings().GetInt(keys::ShapeIsLockedKey(2)), 0);
  EXPECT_EQ(DataManager::GetShapeStars(Settings(), 1), Stars::THREE);
  EXPECT_FALSE(DataManager::IsShapeLocked(Settings(), 2));
  // Only 1 to 3 mean stars; a number outside that range falls back to none.
  for (int stored : {-1, 0, 4, 7}) {
    Settings().SetInt(keys::ShapeStarsKey(5), stored);
    EXPECT_EQ(DataManager::GetShapeStars(Settings(), 5), Stars::ZERO) << stored;
  }
  Settings().SetInt(keys::ShapeIsLockedKey(5), 2);
  EXPECT_FALSE(DataManager::IsShapeLocked(Settings(), 5)) << "only 1 reads as locked";

  EXPECT_EQ(TableShape::FromDialogStars(WinDialog::StarsNumber::ONE), Stars::ONE);
  EXPECT_EQ(TableShape::FromDialogStars(WinDialog::StarsNumber::THREE), Stars::THREE);
  // The casts make values no enumerator has, to reach the fallback of each conversion.
  EXPECT_EQ(TableShape::FromDialogStars(WinDialog::StarsNumber(7)), Stars::ZERO);
  // The stored -1 is harmless on the way back: GetShapeStars reads it as ZERO, as the loop above
  // checks.
  EXPECT_EQ(TableShape::ToStoredInt(Stars(5)), -1);

  Settings().SetString(keys::kLanguage, "en");
  DataManager::ResetGame(Settings());
  EXPECT_FALSE(Settings().HasKey(keys::ShapeStarsKey(1)));
  EXPECT_FALSE(Settings().HasKey(keys::ShapeIsLockedKey(2)));
  EXPECT_EQ(Settings().GetString(keys::kLanguage), "en") << "the parent's language is no progress";
}

TEST_F(AlbumTest, ACardWithoutAnIdReadsItFromItsName) {
  // An id of -1 stands for "not given". It is set after the component is added, so the name can
  // only be read later, on the first step.
  auto card = [&](const char* name, int id = -1) -> TableShape& {
    auto& t = world->CreateNode(name).AddComponent<TableShape>();
    t.ID = id;
    return t;
  };
  TableShape& seven = card("Shape-7");
  // No number after the dash, so the card keeps -1.
  TableShape& named = card("Shape-x");
  TableShape& given = card("Shape-3", 12);
  world->Step();
  EXPECT_EQ(seven.ID, 7);
  EXPECT_EQ(named.ID, -1);
  // An id that was given wins over the 3 in the name.
  EXPECT_EQ(given.ID, 12);
}

// ---- Building the album ------------------------------------------------------------------

TEST_F(AlbumTest, AFreshStoreOpensCardOneAndCountsNoStars) {
  // One letter more than a page holds, which forces a second page.
  BuildAlbum(13);
  ASSERT_EQ(album->Cards().size(), 13u);
  // Card 1 opens without any unlock record, or a new player would have nothing to trace.
  EXPECT_FALSE(album->Cards()[0]->isLocked);
  EXPECT_EQ(album->Cards()[0]->starsNumber, Stars::ZERO);
  EXPECT_FALSE(On(1, "Cover"));
  EXPECT_FALSE(On(1, "Lock"));
  EXPECT_TRUE(On(1, "Stars"));
  EXPECT_EQ(StarSprite(1, "FirstStar"), starOff);
  for (int id = 2; id <= 13; ++id) {
    EXPECT_TRUE(album->Cards()[size_t(id - 1)]->isLocked) << id;
    EXPECT_TRUE(On(id, "Lock")) << id;
    EXPECT_FALSE(On(id, "Stars")) << id;
  }
  // Three stars a card: 13 x 3 = 39.
  EXPECT_EQ(album->collectedStarsText->text, "0/39");
  EXPECT_TRUE(platform::log::Contains("New shapes have been created"));

  // 12 to a page: two pages and two pointers, card 13 alone on the second page.
  Node& pages = *album->groupsParent;
  ASSERT_EQ(pages.ChildCount(), 2u);
  EXPECT_EQ(pages.Child(0)->Name(), "Group-01");
  EXPECT_EQ(pages.Child(1)->Name(), "Group-02");
  EXPECT_EQ(pages.Child(0)->ChildCount(), 12u);
  ASSERT_EQ(pages.Child(1)->ChildCount(), 1u);
  EXPECT_EQ(pages.Child(1)->Child(0)->Name(), "Shape-13");
  // Names count from 1 and Index from 0, so "Group-02" has Index 1.
  EXPECT_EQ(pages.Child(1)->GetComponent<Group>()->Index, 1);
  ASSERT_EQ(album->pointersParent->ChildCount(), 2u);
  EXPECT_EQ(album->pointersParent->Child(1)->Name(), "Pointer-02");
  // A pointer holds the page it leads to; the slider uses this link when the pointer is tapped.
  EXPECT_EQ(album->pointersParent->Child(1)->GetComponent<Pointer>()->group->Index, 1);

  // The records the single-letter scene reads once the album is gone.
  ASSERT_EQ(ShapesTable::shapes.size(), 13u);
  EXPECT_EQ(ShapesTable::shapes.back().ID, 13);
}

TEST_F(AlbumTest, StoredStarsAndUnlocksShowOnTheCards) {
  DataManager::SaveShapeStars(Settings(), 1, Stars::THREE);
  DataManager::SaveShapeLockedStatus(Settings(), 2, false);
  DataManager::SaveShapeStars(Settings(), 2, Stars::ONE);
  // Unlocked but without stars: an open card need not have been finished.
  DataManager::SaveShapeLockedStatus(Settings(), 3, false);
  BuildAlbum(13);
  // 3 + 1 + 0 stars from cards 1 to 3.
  EXPECT_EQ(album->collectedStarsText->text, "4/39");
  EXPECT_EQ(StarSprite(1, "ThirdStar"), starOn);
  EXPECT_EQ(StarSprite(2, "FirstStar"), starOn);
  EXPECT_EQ(StarSprite(2, "SecondStar"), starOff);
  EXPECT_FALSE(album->Cards()[2]->isLocked);
  EXPECT_FALSE(On(3, "Lock"));
  EXPECT_EQ(album->Cards()[2]->starsNumber, Stars::ZERO);
  EXPECT_TRUE(album->Cards()[3]->isLocked);

  // Building again rebuilds from the records instead of adding pages or stars.
  album->CreateShapes();
  // Pages added on top of the old ones would make four, and stars counted twice would show 8/39.
  EXPECT_EQ(album->groupsParent->ChildCount(), 2u);
  EXPECT_EQ(album->collectedStarsText->text, "4/39");
}

TEST_F(AlbumTest, TracedStrokesShowInTheirColoursOnAStillLetter) {
  // The key is card, from, to: this is stroke "Path-1-2" on card 1.
  Settings().SetString(keys::ShapePathKey(1, 1, 2), "1,0,0,1");
  Settings().SetString(keys::ShapePathKey(2, 2, 3), "not a colour");
  BuildAlbum(2);
  // The card's copy of the letter is the first child of its Content.
  Node& letter = *Card(1).Find("Content")->Child(0);
  Node& traced = *letter.Find("Paths/Path-1-2");
  Node& untraced = *letter.Find("Paths/Path-2-3");
  auto fill = [](Node& stroke) { return stroke.Find("Fill")->GetComponent<platform::Image>(); };
  // A stored colour is the only sign that a stroke was traced: it fills the stroke and hides its
  // number, while the stroke without a record stays empty and numbered.
  EXPECT_EQ(fill(traced)->fillAmount, 1);
  EXPECT_EQ(fill(traced)->color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(traced.Find("Numbers/Number")->ActiveSelf());
  EXPECT_EQ(fill(untraced)->fillAmount, 0);
  EXPECT_TRUE(untraced.Find("Numbers/Number")->ActiveSelf());
  Node& broken = *Card(2).Find("Content")->Child(0)->Find("Paths/Path-2-3");
  // The bad text still counts as a record, so the stroke takes the transparent colour instead of
  // staying white.
  EXPECT_EQ(fill(broken)->color, Color::Clear());
  EXPECT_TRUE(platform::log::Contains("Shape-2-Path-2-3"));

  // Nothing of the tracing is alive on the card: no letter to trace, no start or body colliders.
  EXPECT_FALSE(letter.GetComponent<Shape>()->Enabled());
  EXPECT_FALSE(traced.Find("Start")->ActiveSelf());
  // Searches the whole world, so it covers both cards.
  EXPECT_TRUE(world->FindComponents<platform::Collider2D>().empty());
  EXPECT_FALSE(letter.GetComponent<platform::Animator>()->Enabled());
  // The letter fills most of the card's content area.
  auto* box = Card(1).Find("Content")->GetComponent<platform::RectTransform>();
  // With a Content 160 high the letter gets 0.9 x 160 = 144, a scale of 48; its width is then 4 x
  // 48 = 192, inside the 270 available.
  EXPECT_NEAR(letter.LocalScale().x * 3, 0.9f * box->Height(), 0.01f);  // the test letter is 4 x 3
}

TEST_F(AlbumTest, AnOpenCardOpensTheSingleLetterSceneAndALockedOneDoesNothing) {
  std::vector<std::string> loads;
  // Records the requested name and reports success, so no real scene is needed.
  world->SetSceneBuilder([&](platform::World&, const std::string& name, auto&, std::string&) {
    loads.push_back(name);
    return true;
  });
  BuildAlbum(3);
  Card(2).GetComponent<platform::Button>()->onClick.Invoke();
  // A scene request is carried out on a later step, so without this one the empty list would prove
  // nothing.
  world->Step();
  EXPECT_FALSE(TableShape::selectedShape);
  EXPECT_TRUE(loads.empty());
  events->AlbumShapeEvent(nullptr);
  Card(1).GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(TableShape::selectedShape);
  EXPECT_EQ(TableShape::selectedShape->ID, 1);
  world->Step();
  // Exactly one entry: neither the locked card nor the null card asked for a scene.
  EXPECT_EQ(loads, std::vector<std::string>{"Game Suku Kata"});
}

// ---- The paged slider ----------------------------------------------------------------------

TEST_F(AlbumTest, ButtonsPointersAndLoopingFollowThePage) {
  BuildAlbum(5, 2);  // three pages
  ASSERT_EQ(slider->groups.size(), 3u);
  // Lit means both the enabled picture and full opacity; a dimmed pointer differs in both.
  auto lit = [&](size_t i) {
    auto* image = slider->pointers[i]->GetComponent<platform::Image>();
    return image->sprite == starOn && image->color.a == 1.0f;
  };
  EXPECT_EQ(slider->currentGroupIndex, 0);
  // The button is off on the first page even though looping is on; the looping below is reached by
  // calling the slider directly.
  EXPECT_FALSE(Interactable(slider->previousButton.Get()));
  EXPECT_TRUE(Interactable(slider->nextButton.Get()));
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1));

  slider->NextGroup();
  EXPECT_EQ(slider->currentGroupIndex, 1);
  EXPECT_TRUE(Interactable(slider->previousButton.Get()));
  EXPECT_TRUE(Interactable(slider->nextButton.Get()));
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(0));
  EXPECT_EQ(slider->pointers[0]->GetComponent<platform::Image>()->color.a, 0.3f);
  slider->NextGroup();
  EXPECT_FALSE(Interactable(slider->nextButton.Get()));
  slider->NextGroup();
  EXPECT_EQ(slider->currentGroupIndex, 0) << "looped past the last page";
  slider->PreviousGroup();
  EXPECT_EQ(slider->currentGroupIndex, 2) << "looped back from the first page";
  EXPECT_EQ(ShapesTable::lastSelectedGroup, 2);
  // Without looping, a call on the last page leaves the index where it is.
  slider->loop = false;
  slider->NextGroup();
  EXPECT_EQ(slider->currentGroupIndex, 2);

  // The second pointer belongs to the page with Index 1, so the slider jumps back from page 2.
  events->PointerButtonEvent(album->pointersParent->Child(1)->GetComponent<Pointer>());
  EXPECT_EQ(slider->currentGroupIndex, 1);
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(2));
  events->PointerButtonEvent(nullptr);
  EXPECT_EQ(slider->currentGroupIndex, 1);
}

TEST_F(AlbumTest, TheCurrentPageGlidesToTheMiddleAndFarPagesSleep) {
  BuildAlbum(8, 2);  // four pages
  // Setting the index alone moves nothing; GoToCurrentGroup starts the glide.
  slider->currentGroupIndex = 3;
  slider->GoToCurrentGroup();
  EXPECT_TRUE(slider->isLerping);
  EXPECT_FALSE(slider->groups[0]->Child(0)->ActiveSelf()) << "two pages away";
  // The page beside the current one keeps its cards awake. Sleep switches off a page's cards, not
  // the page, so the row keeps its layout.
  EXPECT_TRUE(slider->groups[2]->Child(0)->ActiveSelf());
  world->StepFrames(120);
  EXPECT_FALSE(slider->isLerping);
  auto* view = slider->GetNode().GetComponent<platform::RectTransform>();
  const Vec2 viewCentre = view->ScreenRect().Center();
  const Vec2 pageCentre = slider->groups[3]->GetComponent<platform::RectTransform>()->ScreenRect().Center();
  // The glide ends as soon as it is close enough, so the centres need not match exactly.
  EXPECT_NEAR(pageCentre.x, viewCentre.x, 6) << "within the snap distance, in pixels";
}

TEST_F(AlbumTest, AFlickPagesOnAndASlowDragSettlesOnTheNearestPage) {
  BuildAlbum(6, 2);  // three pages
  world->StepFrames(30);
  auto* view = slider->GetNode().GetComponent<platform::RectTransform>();
  const Vec2 centre = view->ScreenRect().Center();
  // Drags by `pixels` in equal steps, one a frame, so the frame count sets the speed. The release
  // is at the last position, and the frames after it let the page settle before the next drag.
  auto drag = [&](float pixels, int frames) {
    In().QueuePointerDown(centre);
    world->Step();
    for (int f = 1; f <= frames; ++f) {
      In().QueuePointerMove(centre + Vec2{pixels * f / frames, 0});
      world->Step();
    }
    In().QueuePointerUp(centre + Vec2{pixels, 0});
    world->Step();
    world->StepFrames(90);
  };
  // 60 pixels a frame: the speed turns the page, as 300 pixels is well under half of a 1500-wide
  // page.
  drag(-300, 5);  // fast to the left
  EXPECT_EQ(slider->currentGroupIndex, 1);
  drag(-200, 120);  // slowly, less than half a page
  EXPECT_EQ(slider->currentGroupIndex, 1) << "settled back";
  // 8 pixels a frame is no flick, but 1200 pixels is past the halfway mark of 750, so the next
  // page is now the nearest.
  drag(-1200, 150);  // slowly, most of a page
  EXPECT_EQ(slider->currentGroupIndex, 2) << "settled on the nearest page";
  // 150 pixels a frame the other way goes back one page, from 2 to 1.
  drag(600, 4);  // fast to the right
  EXPECT_EQ(slider->currentGroupIndex, 1);
}

}  // namespace
}  // namespace jejak::testing
