/*
 * Binds the album's component classes to names in a component registry and gives two of them, the
 * table and the slider, operations that can be looked up by name. The names are string literals
 * apart from the C++ identifiers, so renaming a class or method leaves its registered name as it
 * was.
 */
#include "platform/assets/component_registry.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/group.h"
#include "tracing/album/pointer.h"
#include "tracing/album/scroll_slider.h"
#include "tracing/album/shapes_table.h"
#include "tracing/album/table_shape.h"
#include "tracing/tracing_registration.h"

namespace jejak {

void RegisterAlbumComponents(platform::ComponentRegistry& registry) {
  registry.Register<AlbumCatalogue>("AlbumCatalogue");
  registry.Register<TableShape>("TableShape");
  // ScrollSlider::changeGroupCallBack defaults to the same text, "OnChangeGroup", so a change to
  // this operation's name has to be made there too.
  registry.Register<ShapesTable>("ShapesTable")
      .Operation("CreateShapes", &ShapesTable::CreateShapes)
      .Operation("OnChangeGroup", &ShapesTable::OnChangeGroup);
  registry.Register<Group>("Group");
  registry.Register<Pointer>("Pointer");
  registry.Register<ScrollSlider>("ScrollSlider")
      .Operation("NextGroup", &ScrollSlider::NextGroup)
      .Operation("PreviousGroup", &ScrollSlider::PreviousGroup)
      .Operation("GoToCurrentGroup", &ScrollSlider::GoToCurrentGroup)
      .Operation("OnDragBegin", &ScrollSlider::OnDragBegin)
      .Operation("OnDragEnd", &ScrollSlider::OnDragEnd)
      .Operation("EnableCurrentPointer", &ScrollSlider::EnableCurrentPointer)
      .Operation("DisableCurrentPointer", &ScrollSlider::DisableCurrentPointer)
      .Operation("EnableLerping", &ScrollSlider::EnableLerping)
      .Operation("DisableLerping", &ScrollSlider::DisableLerping);
}

}  // namespace jejak
