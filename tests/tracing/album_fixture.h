/*
 * Puts a small album into the test world without loading a scene. JSON for letters, cards, pages
 * and pointers goes through MakeTemplate, and BuildAlbum wires the templates into a ShapesTable,
 * has it create the cards, and only then adds the ScrollSlider that pages through them. Cards take
 * their stars, locks and stroke colours from the settings while they are created, so a test writes
 * its stored progress before calling BuildAlbum. The helpers that look at a card work only after
 * that call.
 */
#pragma once
// The letter album built in code over the tracing fixture: an album catalogue of small test
// letters whose strokes are named "Path-" + from + "-" + to, card, page and pointer templates
// without pictures, and the album builder with its paged slider under a 1920 x 1080 canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/json.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_rect.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/data_manager.h"
#include "tracing/album/scroll_slider.h"
#include "tracing/album/shapes_table.h"
#include "tracing/album/table_shape.h"
#include "tracing_fixture.h"

namespace jejak::testing {

/// A letter of two vertical linear strokes side by side, named "Path-1-2" and "Path-2-3".
inline Json AlbumLetterJson(const std::string& rootName) {
  LetterSpec spec;
  spec.rootName = rootName;
  spec.strokes = {Linear({-0.8f, 0}), Linear({0.8f, 0})};
  Json file = LetterJson(spec);
  // A reference, so the renaming below changes `file` itself, which is what gets returned.
  Json& root = file["nodes"][0];
  Json paths = Json::array();
  for (auto& child : root["children"])
    if (child["name"] == "Paths")
      for (size_t k = 0; k < child["children"].size(); ++k) {
        // The names count from 1 and each stroke starts where the one before ended: k = 0 gives
        // "Path-1-2", k = 1 gives "Path-2-3". The two numbers are the ones ShapePathKey takes
        // after the card's id.
        std::string name = "Path-" + std::to_string(k + 1) + "-" + std::to_string(k + 2);
        child["children"][k]["name"] = name;
        paths.push_back(rootName + "/Paths/" + name);
      }
  // Shape refers to its strokes by full node path, so its list must carry the new names; paths
  // with the old ones would point at nodes that no longer exist.
  for (auto& c : root["components"])
    if (c["type"] == "Shape") c["paths"] = paths;
  return file;
}

class AlbumTest : public TracingTest {
 protected:
  void SetUp() override {
    // The base goes first: it provides the world and the settings that everything here uses.
    TracingTest::SetUp();
    // These two are static and outlive a test's world, so cards left by an earlier test would
    // otherwise show up in this one.
    ShapesTable::shapes.clear();
    TableShape::selectedShape.reset();
  }

  /// The album catalogue of `count` test letters.
  void MakeAlbumCatalogue(int count) {
    Node& node = world->CreateNode("AlbumCatalogue");
    auto& letters = node.AddComponent<AlbumCatalogue>();
    // Numbered from 1 like the cards, so letter1-test ends up on card 1.
    for (int i = 1; i <= count; ++i) {
      std::string name = "letter" + std::to_string(i) + "-test";
      letters.shapes.push_back({true, MakeTemplate(AlbumLetterJson(name), name)});
    }
  }

  static Json UiRect(Vec2 size) { return {{"type", "RectTransform"}, {"sizeDelta", V(size)}}; }

  // The child names are a contract: tests reach the parts as "Content", "Cover", "Lock" and
  // "Stars/FirstStar", and a renamed node makes those lookups fail. The card's size, 440 x 185, is
  // also the page grid's cell size.
  std::shared_ptr<platform::Template> CardTemplate() {
    auto star = [](const char* name) {
      return Json{{"name", name}, {"components", Json::array({UiRect({40, 40}), {{"type", "Image"}}})}};
    };
    Json card = {
        {"name", "Shape"},
        {"components",
         Json::array(
             {UiRect({440, 185}), {{"type", "Image"}}, {{"type", "Button"}}, {{"type", "TableShape"}}})},
        {"children",
         Json::array({{{"name", "Content"}, {"components", Json::array({UiRect({270, 160})})}},
                      {{"name", "Stars"},
                       {"components", Json::array({UiRect({60, 170})})},
                       {"children", Json::array({star("FirstStar"), star("SecondStar"), star("ThirdStar")})}},
                      {{"name", "Cover"}, {"components", Json::array({UiRect({440, 185})})}},
                      {{"name", "Lock"}, {"components", Json::array({UiRect({70, 90})})}}})}};
    return MakeTemplate({{"nodes", Json::array({card})}}, "card");
  }

  // Room for the default twelve cards: three cells of 440 take 1320 of the 1500 width, four rows
  // of 185 take 740 of the 800 height.
  std::shared_ptr<platform::Template> PageTemplate() {
    Json page = {{"name", "Group"},
                 {"tag", "Group"},
                 {"components", Json::array({UiRect({1500, 800}),
                                             {{"type", "GridLayoutGroup"}, {"cellSize", V({440, 185})}},
                                             {{"type", "Group"}}})}};
    return MakeTemplate({{"nodes", Json::array({page})}}, "page");
  }

  std::shared_ptr<platform::Template> PointerTemplate() {
    Json pointer = {
        {"name", "Pointer"},
        {"tag", "Pointer"},
        {"components",
         Json::array(
             {UiRect({144, 144}), {{"type", "Image"}}, {{"type", "Button"}}, {{"type", "Pointer"}}})}};
    return MakeTemplate({{"nodes", Json::array({pointer})}}, "pointer");
  }

  /// The album scene of `letters` letters, `perPage` cards a page, built and started.
  ShapesTable& BuildAlbum(int letters, int perPage = 12) {
    // Nothing below hands the catalogue to the table, so it has to be in the world before
    // CreateShapes runs.
    MakeAlbumCatalogue(letters);
    Node& canvasNode = world->CreateNode("Canvas");
    canvasNode.AddComponent<platform::Canvas>();
    canvasNode.AddComponent<platform::RectTransform>();
    Node& view = canvasNode.CreateChild("Album");
    auto& viewRect = view.AddComponent<platform::RectTransform>();
    // The same size as a page, so one page fills the view.
    viewRect.sizeDelta = {1500, 800};
    view.AddComponent<platform::Image>().color = {1, 1, 1, 0};
    Node& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<platform::RectTransform>();
    // Anchored and pivoted at the left edge, so the row of pages grows to the right as pages are
    // added.
    contentRect.anchorMin = contentRect.anchorMax = {0, 0.5f};
    contentRect.pivot = {0, 0.5f};
    contentRect.sizeDelta = {100, 800};
    auto& pages = content.AddComponent<platform::GridLayoutGroup>();
    // A single row puts the pages side by side, to match a scroll that moves only sideways.
    pages.constraint = platform::GridConstraint::FixedRowCount;
    pages.constraintCount = 1;
    pages.fitToContent = true;
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    scroll.content = &contentRect;
    scroll.vertical = false;
    Node& pointers = canvasNode.CreateChild("Pointers");
    auto& pointersRect = pointers.AddComponent<platform::RectTransform>();
    pointersRect.sizeDelta = {720, 144};
    pointersRect.anchoredPosition = {0, -470};
    auto& pointerGrid = pointers.AddComponent<platform::GridLayoutGroup>();
    Node& previous = canvasNode.CreateChild("Previous");
    auto& previousRect = previous.AddComponent<platform::RectTransform>();
    previousRect.sizeDelta = {160, 160};
    previousRect.anchoredPosition = {-860, 0};
    previous.AddComponent<platform::Image>();
    previous.AddComponent<platform::Button>();
    Node& next = canvasNode.CreateChild("Next");
    auto& nextRect = next.AddComponent<platform::RectTransform>();
    nextRect.sizeDelta = {160, 160};
    nextRect.anchoredPosition = {860, 0};
    next.AddComponent<platform::Image>();
    next.AddComponent<platform::Button>();
    Node& counter = canvasNode.CreateChild("Counter");
    counter.AddComponent<platform::RectTransform>();
    auto& counterText = counter.AddComponent<platform::Text>();

    Node& hub = world->CreateNode("Managers");
    // The hub carries both the button handlers and the table, and the slider gets the same node as
    // its callback holder.
    events = &hub.AddComponent<UIEvents>();
    auto& table = hub.AddComponent<ShapesTable>();
    table.groupsParent = &content;
    table.pointersParent = &pointers;
    table.collectedStarsText = &counterText;
    table.starOn = starOn;
    table.starOff = starOff;
    table.shapePrefab = CardTemplate();
    table.shapesGroupPrefab = PageTemplate();
    table.pointerPrefab = PointerTemplate();
    table.shapesPerGroup = perPage;
    // Called by hand once every field above is set, and before the slider exists, so the pages and
    // pointers are already there when the slider starts.
    table.CreateShapes();

    auto& s = view.AddComponent<ScrollSlider>();
    s.groupsGridLayout = &pages;
    s.pointersGridLayout = &pointerGrid;
    s.nextButton = &next;
    s.previousButton = &previous;
    // The star pictures double as the lit and dimmed pointer, so a test recognises the current
    // page's pointer by starOn.
    s.pointerEnabled = starOn;
    s.pointerDisabled = starOff;
    s.pointersWidthRatio = 0.2f;
    s.callBackHolder = &hub;
    slider = &s;
    album = &table;
    // Lets the new components start and the layouts settle before a test reads them.
    world->StepFrames(2);
    return table;
  }

  // Ids start at 1 and the vector at 0. Call it after BuildAlbum with an id from 1 to the number
  // of letters; id 0 would wrap to a huge index.
  Node& Card(int id) { return album->Cards()[size_t(id - 1)]->GetNode(); }
  // Reads the child's own switch, whatever its parents are set to; the child must exist.
  bool On(int id, const char* child) { return Card(id).Find(child)->ActiveSelf(); }
  std::shared_ptr<platform::Picture> StarSprite(int id, const char* star) {
    return Card(id).Find(std::string("Stars/") + star)->GetComponent<platform::Image>()->sprite;
  }
  bool Interactable(Node* button) { return button->GetComponent<platform::Button>()->interactable; }
  // Uses nothing of the fixture, since it runs in the member initialisers, before SetUp.
  static std::shared_ptr<platform::Picture> Dot(const char* colour) {
    std::string error;
    return platform::Picture::FromSvg(
        std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">") +
            "<circle cx=\"4\" cy=\"4\" r=\"4\" fill=\"" + colour + "\"/></svg>",
        error);
  }

  // Two distinct pictures stand for the lit and dimmed stars (only their identity is compared).
  std::shared_ptr<platform::Picture> starOn = Dot("#FFD166");
  std::shared_ptr<platform::Picture> starOff = Dot("#8D99AE");
  // Both are borrowed from components the world owns, and stay null until BuildAlbum sets them.
  ShapesTable* album = nullptr;
  ScrollSlider* slider = nullptr;
};

}  // namespace jejak::testing
