/*
 * Builds the letter album as pages of cards from AlbumCatalogue and the saved settings.
 * CreateShapes clears the previous build, then makes each card in catalogue order: AddLetter puts
 * a still copy of the letter inside, and SettingUpShape reads lock and stars and adds to the
 * running star total. The total is written out once the loop ends. A letter's id is its catalogue
 * position plus one, and the same id keys its stroke colours, lock and stars in the settings, so
 * reordering the catalogue would shift saved progress to other letters.
 */
#include "tracing/album/shapes_table.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/rect.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/settings_store.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/data_manager.h"
#include "tracing/album/group.h"
#include "tracing/album/pointer.h"
#include "tracing/engine/ui_events.h"
#include "tracing/shapes/common_util.h"
#include "tracing/shapes/shape.h"

namespace jejak {

using platform::Node;

std::vector<AlbumCard> ShapesTable::shapes;
int ShapesTable::lastSelectedGroup = 0;

namespace {

void SetChildActive(Node& node, std::string_view child, bool active) {
  if (Node* c = node.Find(child)) c->SetActive(active);
}

void ZeroOffsets(Node& node) {
  if (auto* rect = node.GetComponent<platform::RectTransform>()) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
}

/// The box, in the letter's own units, around every picture of it that shows: the track, the
/// strokes, the dots and the number badges.
platform::Rect DrawnExtent(Node& letter) {
  const platform::Affine2 toLetter = letter.LocalToWorld().Inverse();
  bool any = false;
  platform::Vec2 lo, hi;
  auto walk = [&](auto& self, Node& node) -> void {
    if (!node.ActiveSelf()) return;
    auto* image = node.GetComponent<platform::Image>();
    if (image && image->Enabled() && image->color.a > 0) {
      platform::Rect r = platform::TransformedBounds(toLetter * node.LocalToWorld(), image->PictureRect());
      if (r.width > 0 && r.height > 0) {
        lo = any ? platform::Vec2{std::min(lo.x, r.x), std::min(lo.y, r.y)} : r.Min();
        hi = any ? platform::Vec2{std::max(hi.x, r.Max().x), std::max(hi.y, r.Max().y)} : r.Max();
        any = true;
      }
    }
    for (const auto& child : node.Children()) self(self, *child);
  };
  walk(walk, letter);
  return any ? platform::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : platform::Rect{};
}

}  // namespace

void ShapesTable::OnLoaded() {
  if (createShapesOnLoad) CreateShapes();
}

void ShapesTable::CreateShapes() {
  // The records, the live cards and the star total start from nothing together; otherwise a
  // rebuild would append the album again and count its stars twice.
  shapes.clear();
  cards_.clear();
  collectedStars = 0;
  platform::World& world = GetWorld();
  // A second build replaces the first rather than piling pages on it.
  for (Node* parent : {groupsParent.Get(), pointersParent.Get()})
    if (parent)
      while (parent->ChildCount() > 0) world.DestroyNow(*parent->Child(parent->ChildCount() - 1));

  const auto& catalogue = AlbumCatalogue::Entries();
  const size_t count = catalogue.size();
  Node* page = nullptr;
  // At least one card to a page, which also keeps the modulo below from dividing by zero.
  const size_t perPage = size_t(std::max(1, shapesPerGroup));
  for (size_t i = 0; i < count; ++i) {
    // A page opens at each multiple of perPage: with 30 letters and 12 to a page, at i = 0, 12 and
    // 24, as pages 0, 1 and 2.
    if (i % perPage == 0) {
      const int p = int(i / perPage);
      page = Group::CreateGroup(shapesGroupPrefab, groupsParent.Get(), p, columnsPerGroup);
      if (page && !EnableGroupGridLayout)
        if (auto* grid = page->GetComponent<platform::GridLayoutGroup>()) grid->SetEnabled(false);
      if (page && createGroupsPointers) Pointer::CreatePointer(p, page, pointerPrefab, pointersParent.Get());
    }
    if (!page || !shapePrefab) break;

    const int id = int(i) + 1;
    Node& card = platform::Instantiate(world, *shapePrefab, page);
    TableShape* table = card.GetComponent<TableShape>();
    if (!table) table = &card.AddComponent<TableShape>();
    table->ID = id;
    card.SetName("Shape-" + std::to_string(id));
    card.SetLocalScale({1, 1, 1});
    ZeroOffsets(card);
    tempTransform = &card;

    if (const auto& letter = catalogue[i].gamePrefab.Get()) AddLetter(card, *letter, id);

    if (auto* button = card.GetComponent<platform::Button>()) {
      // The listener holds a Ref and tests it, so a click that comes after the card is gone does
      // nothing. Whether the card is locked is judged at the click, in AlbumShapeEvent.
      platform::Ref<TableShape> self(table);
      button->AddListener([self] {
        if (!self) return;
        if (auto* events = self->GetWorld().FindComponent<UIEvents>()) events->AlbumShapeEvent(self.Get());
      });
    }
    SettingUpShape(table, id);
    // Recorded after the ID is set, since Record copies it. Both lists grow together, so the card
    // with a given id sits at index id - 1 in each.
    shapes.push_back(table->Record());
    cards_.push_back(table);
  }

  if (collectedStarsText)
    collectedStarsText->text = std::to_string(collectedStars) + "/" + std::to_string(3 * count);
  platform::log::Write(count ? "New shapes have been created" : "There are no Shapes found");
}

void ShapesTable::AddLetter(Node& card, const platform::Template& letter, int id) {
  Node* content = card.Find("Content");
  if (!content) content = &card;
  platform::World& world = GetWorld();
  std::string error;
  // The copy is owned here, outside the scene, until Attach at the end. If building fails, the
  // card stays without a letter but still gets its button, stars and lock.
  std::unique_ptr<Node> tree = letter.BuildTree(world, error);
  if (!tree) {
    platform::log::Write("----- Failed to create new shape ------");
    platform::log::Write(error);
    return;
  }

  // A still picture: nothing of the tracing may come alive, so the parts that would are
  // switched off before the copy joins the scene (colliders then never reach the physics).
  Node& copy = *tree;
  if (auto* shape = copy.GetComponent<Shape>()) shape->SetEnabled(false);
  for (const char* part : {"TracingHand", "Collider", "Hints"}) SetChildActive(copy, part, false);
  for (auto* animator : copy.GetComponentsInChildren<platform::Animator>(true)) animator->SetEnabled(false);

  auto& settings = world.Get<SettingsStore>();
  if (Node* paths = copy.Find("Paths"))
    for (Node* stroke : CommonUtil::FindChildrenByTag(paths, "Path")) {
      int from = 0, to = 0;
      // A child whose name doesn't parse as a stroke is left as it is; the from and to numbers in
      // the name are the key to its saved colour.
      if (!DataManager::ReadPathName(stroke->Name(), from, to)) continue;
      for (const char* live : {"Start", "Colliders", "Collider"}) SetChildActive(*stroke, live, false);
      // A stroke with no saved colour keeps its numbers and its template look; one with a colour
      // loses its numbers and is shown filled to the end.
      if (!DataManager::HasShapePathColor(settings, id, from, to)) continue;
      for (Node* number : CommonUtil::FindChildrenByTag(stroke->Find("Numbers"), "Number"))
        number->SetActive(false);
      if (Node* fill = CommonUtil::FindChildByTag(stroke, "Fill"))
        if (auto* image = fill->GetComponent<platform::Image>()) {
          image->fillAmount = 1;
          image->color = DataManager::GetShapePathColor(settings, id, from, to);
        }
    }

  // The letter is drawn in its own units: scale what it shows (its dots and number badges reach
  // past its own rectangle) to fill the card's content area, centred there.
  auto* box = content->GetComponent<platform::RectTransform>();
  // Measured only after the hints, hand and numbers are switched off, since hidden parts must not
  // widen the box.
  platform::Rect drawn = DrawnExtent(copy);
  if (box && drawn.width > 0 && drawn.height > 0) {
    const platform::Rect area = box->LocalRect();
    // The tighter side decides, so the letter keeps its proportions. A 100 by 250 drawing in a 200
    // by 200 area gives min(2, 0.8) = 0.8, times a letterFill of 0.9 = 0.72.
    const float scale = letterFill * std::min(area.width / drawn.width, area.height / drawn.height);
    const platform::Vec2 shift = drawn.Center() * -scale;  // from the middle of the area
    copy.SetLocalScale({scale, scale, 1});
    if (auto* rect = copy.GetComponent<platform::RectTransform>())
      rect->SetAnchoredPosition(shift);  // anchored at the middle of its parent
    else
      copy.SetLocalPosition({area.Center().x + shift.x, area.Center().y + shift.y, copy.LocalPosition().z});
  }
  world.Attach(std::move(tree), content);
}

// Call once per card and build, because it adds to collectedStars. It only switches parts off, so
// it relies on a freshly made card whose cover, lock and stars are still as the prefab has them.
void ShapesTable::SettingUpShape(TableShape* card, int id) {
  if (!card) return;
  const auto& settings = GetWorld().Get<SettingsStore>();
  card->isLocked = DataManager::IsShapeLocked(settings, id);
  card->starsNumber = DataManager::GetShapeStars(settings, id);
  // The first letter is open whatever the settings say, so there is a way into the album.
  if (card->ID == 1) card->isLocked = false;

  Node& node = card->GetNode();
  if (!card->isLocked) {
    SetChildActive(node, "Cover", false);
    SetChildActive(node, "Lock", false);
  } else {
    SetChildActive(node, "Stars", false);
  }

  // The enum's values are the counts themselves: TWO gives 2, which lights k = 0 and 1 and leaves
  // the third star off. Stars of a locked card are hidden but still join the total.
  const int lit = int(card->starsNumber);
  collectedStars += lit;
  if (Node* stars = node.Find("Stars")) {
    const char* names[] = {"FirstStar", "SecondStar", "ThirdStar"};
    for (int k = 0; k < 3; ++k)
      if (Node* star = stars->Find(names[k]))
        if (auto* image = star->GetComponent<platform::Image>()) image->sprite = k < lit ? starOn : starOff;
  }
}

void ShapesTable::OnChangeGroup(int group) {
  if (saveLastSelectedGroup) lastSelectedGroup = group;
}

}  // namespace jejak
