#pragma once
// The album builder: one card per letter of the catalogue, twelve to a page, each showing
// the still letter (a copy of its template with nothing live left on it), the colours the
// child traced its strokes in, its stars and, until the letter before it is traced, a lock.
// The cards are rebuilt from the album records each time CreateShapes runs.
#include <memory>
#include <vector>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"
#include "platform/ui/text.h"
#include "tracing/album/table_shape.h"

namespace jejak {

class Group;

class ShapesTable : public platform::Component {
 public:
  bool createGroupsPointers = true;
  bool saveLastSelectedGroup = true;
  /// The cards in album order, as plain records: the single-letter scene reads them after
  /// the album's nodes are gone.
  static std::vector<AlbumCard> shapes;
  /// The page shown last (OnChangeGroup); nothing reads it back.
  static int lastSelectedGroup;
  platform::Ref<platform::Node> groupsParent;
  platform::Ref<platform::Node> pointersParent;
  platform::Ref<platform::Text> collectedStarsText;
  platform::Ref<platform::Node> shapeBright;
  std::shared_ptr<platform::Picture> starOn;
  std::shared_ptr<platform::Picture> starOff;
  std::shared_ptr<platform::Template> shapePrefab;
  std::shared_ptr<platform::Template> shapesGroupPrefab;
  std::shared_ptr<platform::Template> pointerPrefab;
  platform::Ref<platform::Node> tempTransform;  ///< run-time: the card being set up
  int shapesPerGroup = 12;
  int columnsPerGroup = 3;
  bool EnableGroupGridLayout = true;
  platform::Ref<platform::Node> lastShape;
  int collectedStars = 0;
  /// Builds the album as soon as the scene loads (before the paged slider looks for pages).
  bool createShapesOnLoad = false;
  /// Share of the card's "Content" rectangle the letter fills.
  float letterFill = 0.9f;

  template <class F>
  void Fields(F& f) {
    f("createGroupsPointers", createGroupsPointers);
    f("saveLastSelectedGroup", saveLastSelectedGroup);
    f("groupsParent", groupsParent);
    f("pointersParent", pointersParent);
    f("collectedStarsText", collectedStarsText);
    f("shapeBright", shapeBright);
    f("starOn", starOn);
    f("starOff", starOff);
    f("shapePrefab", shapePrefab);
    f("shapesGroupPrefab", shapesGroupPrefab);
    f("pointerPrefab", pointerPrefab);
    f("shapesPerGroup", shapesPerGroup);
    f("columnsPerGroup", columnsPerGroup);
    f("EnableGroupGridLayout", EnableGroupGridLayout);
    f("lastShape", lastShape);
    f("createShapesOnLoad", createShapesOnLoad);
    f("letterFill", letterFill);
  }

  void OnLoaded() override;
  /// (Re)builds every page, pointer and card from the catalogue and the album records.
  void CreateShapes();
  void SettingUpShape(TableShape* card, int id);
  /// The slider's page-change message.
  void OnChangeGroup(int group);

  /// The live cards of the last CreateShapes, in album order.
  const std::vector<platform::Ref<TableShape>>& Cards() const { return cards_; }

 private:
  void AddLetter(platform::Node& card, const platform::Template& letter, int id);

  std::vector<platform::Ref<TableShape>> cards_;
};

}  // namespace jejak
