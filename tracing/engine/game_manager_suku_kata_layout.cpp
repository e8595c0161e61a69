// The word row of GameManagerSukuKata: the traced letter, placeholders for the letters
// still to come (a phrase's words wordGapX apart), centring and fitting the row to the
// camera. Between two creations the half width and row position of the last letter placed
// are held in the four scratch keys of the settings store. Positions in those keys are
// along the row in reading order; the mirror for right-to-left rows is applied only when
// a node is placed.
#include <string>

#include "content/letter_code_text.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/composite_layers.h"
#include "platform/render/font.h"
#include "platform/render/text_mesh.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/renderer_extensions.h"
#include "tracing/shapes/letter_offset.h"
#include "tracing/shapes/shapes_manager.h"

namespace jejak {

using platform::Node;
using platform::Vec3;

namespace {

// Gives the rect's own width, before the node's scale. A node without a RectTransform counts as
// zero wide, so its neighbours are spaced from its centre.
float WidthOf(const Node& node) {
  auto* rect = node.GetComponent<platform::RectTransform>();
  return rect ? rect->Width() : 0.0f;
}

// The height is read from the letter's own LetterOffset, so letters can sit at different heights
// in one row; without that component the height is 0.
float YPosOf(const Node& node) {
  auto* offset = node.GetComponent<LetterOffset>();
  return offset ? offset->yPos : 0.0f;
}

}  // namespace

void GameManagerSukuKata::CreateShape() {
  ClearForNewLetter();

  std::string error;
  if (!PlaceLetter(error)) platform::log::Write("----- Failed to create new shape ------ " + error);

  if (!shape) return;
  EnlargeBadges(*shape);
  tracer.IntroduceLetter(countLetter == 1 ? 0.5f : 1.0f);
  ShowJoinedWord();
  NameNewLetter();
}

bool GameManagerSukuKata::PlaceLetter(std::string& error) {
  platform::World& world = GetWorld();
  auto& settings = world.Get<SettingsStore>();
  const float r = settings.GetFloat(keys::kLetterRadiusX);
  const float px = settings.GetFloat(keys::kLetterPreviousXPos);
  if (size_t(countLetterComplete) >= word.size()) {
    error = "no letter " + std::to_string(countLetterComplete) + " in the word \"" + word + "\"";
    return false;
  }
  const char code = word[size_t(countLetterComplete)];
  const size_t index = alphabets.find(code);
  if (index == std::string::npos) {
    error = std::string("the code '") + code + "' is not in the code table";
    return false;
  }
  ShapesManager* catalogue = ShapesManager::instance.Get();
  if (!catalogue) {
    error = "no letter catalogue";
    return false;
  }
  const auto* entry =
      index < catalogue->shapes.size() ? catalogue->shapes[index].gamePrefab.Get().get() : nullptr;
  if (!entry) {
    error = "the catalogue has no letter for the code '" + std::string(1, code) + "'";
    return false;
  }
  if (!shapeParent) {
    error = "no shapeParent";
    return false;
  }
  const platform::Template& tmpl = *entry;
  // Without a size of its own a letter would take the rectangle's default, a hundred world units:
  // pictures as large as the renderer allows, drawn every frame. It is not made at all.
  if (!tmpl.RootSets("RectTransform", "sizeDelta")) {
    error = tmpl.DisplayPath() + " gives its letter no size (sizeDelta)";
    return false;
  }

  Node& letter = platform::Instantiate(world, tmpl, shapeParent.Get());
  // While it is still (finished, or waiting to be traced) its layers are drawn as one picture.
  if (!letter.GetComponent<platform::CompositeLayers>()) letter.AddComponent<platform::CompositeLayers>();
  // The first letter keeps its world scale, and the row is fitted to the view around it; the letters
  // after it take the row's scale as the first did, so the whole word stays the size the fit made it
  // (at their own world scale a long word's later letters would run off the screen).
  const Vec3 parentScale = countLetter == 1 ? shapeParent->LossyScale() : Vec3(1, 1, 1);
  const Vec3 own = letter.LocalScale();
  letter.SetLocalScale({own.x / parentScale.x, own.y / parentScale.y, own.z / parentScale.z});
  letter.SetLocalRotation(0);
  const float w = WidthOf(letter);

  float x = 0;
  if (word.size() == 1)
    x = 0;
  else if (countLetter == 1)
    x = offsetLetterX * float(countLetter) - letterSpacingX;
  else
    x = r + px + w / 2 + offsetLetterX + GapBefore(size_t(countLetterComplete));
  letter.SetLocalPosition({RowToLocalX(x), word.size() == 1 ? 0.0f : YPosOf(letter), 0});
  letter.SetName(tmpl.RootName());

  auto* traced = letter.GetComponent<Shape>();
  if (!traced) {
    error = "the template " + tmpl.DisplayPath() + " has no Shape";
    return false;
  }
  tracer.BeginLetter(*traced, false);  // the word's earlier letters stay in the row
  if (Node* strokes = letter.Child(2))
    for (auto& child : strokes->Children())
      if (auto* p = child->GetComponent<Path>()) {
        p->Reset();
        p->flagCombine = p->combineWithNextPath;
      }

  settings.SetFloat(keys::kLetterRadiusX, w / 2);
  settings.SetFloat(keys::kLetterPreviousXPos, x);
  if (countLetter == 1) {
    settings.SetFloat(keys::kDummyLetterRadiusX, w / 2);
    settings.SetFloat(keys::kDummyLetterPreviousXPos, x);
  }
  return true;
}

void GameManagerSukuKata::CreateDummyShape(int pos) {
  platform::World& world = GetWorld();
  auto& settings = world.Get<SettingsStore>();
  // A placeholder that cannot be made is skipped without a word, as the row goes on.
  if (pos < 0 || size_t(pos) >= dummyLetterGO.size() || !dummyLetterGO[size_t(pos)].Get() || !shapeParent)
    return;
  const float r = settings.GetFloat(keys::kDummyLetterRadiusX);
  const float px = settings.GetFloat(keys::kDummyLetterPreviousXPos);
  const platform::Template& tmpl = *dummyLetterGO[size_t(pos)].Get();
  if (!tmpl.RootSets("RectTransform", "sizeDelta")) {  // as for a traced letter: not made
    platform::log::Error(tmpl.DisplayPath() + " gives its placeholder no size (sizeDelta): not drawn");
    return;
  }
  Node& dummy = platform::Instantiate(world, tmpl, shapeParent.Get());
  if (!dummy.GetComponent<platform::CompositeLayers>()) dummy.AddComponent<platform::CompositeLayers>();
  const float w = WidthOf(dummy);
  const float x = r + px + w / 2 + offsetLetterX + GapBefore(size_t(countDummyLetter - 1));
  dummy.SetLocalPosition({RowToLocalX(x), YPosOf(dummy), 0});
  dummy.SetName(tmpl.RootName());
  dummy.SetLocalScale({1, 1, 1});
  settings.SetFloat(keys::kDummyLetterRadiusX, w / 2);
  settings.SetFloat(keys::kDummyLetterPreviousXPos, x);

  // A row whose last child is missing cannot be centred, and is then not fitted either.
  if (size_t(countDummyLetter) == word.size() && CentreRow()) FitRow();
}

bool GameManagerSukuKata::CentreRow() {
  Node& row = *shapeParent;
  const size_t length = word.size();
  Node* first = row.Child(0);
  Node* last = row.Child(size_t(countDummyLetter - 1));
  if (!first || !last) return false;
  const float left = LocalToRowX(first->LocalPosition().x) - WidthOf(*first) / 2;
  const float right = LocalToRowX(last->LocalPosition().x) + WidthOf(*last) / 2 + SignRoomAfter(length - 1);
  const float shift = (left + right) / 2;
  auto& settings = GetWorld().Get<SettingsStore>();
  for (size_t i = 0; i < length; ++i) {
    Node* child = row.Child(i);
    if (!child) break;
    const float x = LocalToRowX(child->LocalPosition().x) - shift;
    child->SetLocalPosition({RowToLocalX(x), YPosOf(*child), child->LocalPosition().z});
    if (i == 0) settings.SetFloat(keys::kLetterPreviousXPos, x);
  }
  return true;
}

void GameManagerSukuKata::FitRow() {
  Node& row = *shapeParent;
  Node* first = row.Child(0);
  // Like every failure of a placeholder's creation, a missing probe is passed over quietly.
  if (!camera || !img || !goShapeCheckVisible || !first) return;
  // The row's two ends: its first letter and its last, so a long word's last letter is on the screen too.
  Node* last = row.Child(row.ChildCount() - 1);
  Node& probe = img->GetNode();
  auto* probeRect = probe.GetComponent<platform::RectTransform>();
  if (!probeRect) probeRect = &probe.AddComponent<platform::RectTransform>();
  probe.SetParent(goShapeCheckVisible.Get(), false);
  probe.SetActive(true);
  auto fullyVisible = [&](Node& letter) {
    auto* image = letter.GetComponent<platform::Image>();
    auto* rect = letter.GetComponent<platform::RectTransform>();
    img->sprite = image ? image->sprite : nullptr;
    if (rect) probeRect->SetSizeDelta(rect->LocalRect().Size());
    probe.SetLocalPosition(letter.LocalPosition());
    // Within the screen's uncovered part: clear of a phone's notch and rounded corners.
    return RendererExtensions::CountCornersVisibleFrom(*probeRect, *camera, GetWorld().SafeAreaInsets()) == 4;
  };

  isFullyVisible = false;
  float c = 1;
  while (true) {
    row.SetLocalScale({c, c, c});
    goShapeCheckVisible->SetLocalScale(row.LocalScale());
    isFullyVisible = fullyVisible(*first) && (!last || last == first || fullyVisible(*last));
    c -= 0.01f;
    if (isFullyVisible) break;
    // Shrinking only helps while the row's origin is on screen; stop at a floor rather
    // than loop for ever.
    if (c < kMinimumRowScale) {
      platform::log::Write("the row does not fit the view even at scale " + std::to_string(kMinimumRowScale) +
                           "; it stays at that scale");
      c = kMinimumRowScale + 0.01f;
      break;
    }
  }
  if (auto* image = first->GetComponent<platform::Image>()) img->sprite = image->sprite;
  row.SetLocalScale({c - 0.02f, c - 0.02f, c});
  probe.SetActive(false);
  if (shape) EnlargeBadges(*shape);
}

void GameManagerSukuKata::EnlargeBadges(Shape& letter) {
  platform::Camera* view = platform::Camera::Main(GetWorld());
  if (!view || view->orthographicSize <= 0) return;
  const float pixelsPerWorld = 1080 / (2 * view->orthographicSize);  // lines of a screen 1080 high
  for (auto& stroke : letter.paths) {
    Node* numbers = stroke ? stroke->GetNode().Find("Numbers") : nullptr;
    if (!numbers) continue;
    for (auto& number : numbers->Children()) {
      auto* rect = number->GetComponent<platform::RectTransform>();
      if (!rect || !number->GetComponent<platform::Image>()) continue;
      // Its size on the screen at rest (its own scale is its pulses').
      const float across = rect->Width() * numbers->LossyScale().x * pixelsPerWorld;
      if (across <= 0 || across >= kBadgePixels) continue;
      // The numbers' node grows, and the number keeps its place.
      const float grow = kBadgePixels / across;
      const Vec3 scale = numbers->LocalScale();
      numbers->SetLocalScale({scale.x * grow, scale.y * grow, scale.z});
      for (auto& each : numbers->Children()) {
        const Vec3 place = each->LocalPosition();
        each->SetLocalPosition({place.x / grow, place.y / grow, place.z});
      }
      break;
    }
  }
  // Grown, two numbers side by side (a letter's dots) may come to overlap: they move apart, each by half.
  std::vector<std::pair<Node*, float>> badges;  // a number and its radius on the screen, world units
  for (auto& stroke : letter.paths)
    if (Node* number = stroke ? stroke->GetNode().Find("Numbers/Number") : nullptr)
      if (auto* rect = number->GetComponent<platform::RectTransform>();
          rect && number->GetComponent<platform::Image>())
        badges.push_back({number, rect->Width() / 2 * number->Parent()->LossyScale().x});
  for (size_t i = 0; i < badges.size(); ++i)
    for (size_t j = i + 1; j < badges.size(); ++j) {
      Node& a = *badges[i].first;
      Node& b = *badges[j].first;
      const platform::Vec2 pa = a.WorldPosition().XY(), pb = b.WorldPosition().XY();
      const platform::Vec2 apart = pb - pa;
      const float distance = apart.Length(), room = (badges[i].second + badges[j].second) * 1.05f;
      if (distance >= room || distance <= 0) continue;
      const platform::Vec2 push = apart * ((room - distance) / 2 / distance);
      a.SetWorldPosition({pa.x - push.x, pa.y - push.y, a.WorldPosition().z});
      b.SetWorldPosition({pb.x + push.x, pb.y + push.y, b.WorldPosition().z});
    }
}

// Each sign stands after its letter, in the row as it was laid out and centred: a ٢ in the room made
// for it, a hyphen in the middle of the gap between the two halves. The traced letters take their
// placeholders' places, so the signs never move. They follow the row's children of the layout (the
// letter and the placeholders), which the layout looks up by their index.
void GameManagerSukuKata::WriteSignsInRow() {
  if (!shapeParent) return;
  Node& row = *shapeParent;
  if (row.ChildCount() < word.size()) return;  // a letter or placeholder could not be made
  for (size_t i = 0; i < word.size() && i < signAfter_.size(); ++i) {
    const bool repeat = repeatAfter_[i];
    const bool hyphen = signAfter_[i].find(content::SignText(content::kHyphenCode)) != std::string::npos;
    if (!repeat && !hyphen) continue;
    Node* letter = row.Child(i);
    if (!letter) continue;
    const float end = LocalToRowX(letter->LocalPosition().x) + WidthOf(*letter) / 2;
    float x = end + signRoomX / 2;
    if (!repeat) {  // a hyphen: halfway to the next letter
      Node* next = i + 1 < word.size() ? row.Child(i + 1) : nullptr;
      if (next) x = (end + LocalToRowX(next->LocalPosition().x) - WidthOf(*next) / 2) / 2;
    }
    Node& sign = GetWorld().CreateNode(repeat ? "Sign Repeat" : "Sign Hyphen", &row);
    sign.SetLocalPosition({RowToLocalX(x), signY, 0});
    auto& text = sign.AddComponent<platform::TextMesh>();
    text.text = repeat ? std::string(content::SignText(content::kRepeatCode))
                       : std::string(content::SignText(content::kHyphenCode));
    text.font = platform::Font::Default(platform::Script::Arabic);  // a hyphen alone is drawn as Jawi text
    text.fontSize = signFontSize;
    text.color = signColor;
    text.sortingOrder = 10;
  }
}

// Swaps the placeholder for a letter to trace. countLetterComplete must already point at the new
// letter, as both the child hidden here and the code PlaceLetter reads depend on it. The
// placeholder is hidden and not removed, so the child indices of the others stay valid.
void GameManagerSukuKata::NextShapeLetter() {
  if (shapeParent)
    if (Node* due = shapeParent->Child(size_t(countLetterComplete))) due->SetActive(false);
  CreateShape();
}

}  // namespace jejak
