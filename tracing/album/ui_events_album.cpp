// The album handlers of the tracing scenes' button hub.
#include "platform/core/world.h"
#include "shell/navigation/scene_loader.h"
#include "tracing/album/pointer.h"
#include "tracing/album/scroll_slider.h"
#include "tracing/album/table_shape.h"
#include "tracing/core/tracing_manager.h"
#include "tracing/engine/ui_events.h"

namespace jejak {

namespace {
constexpr const char* kGameSceneName = "Game Suku Kata";
constexpr const char* kAlbumSceneName = "Album Suku Kata";
}  // namespace

// A locked card ignores the tap. The choice is stored before the load starts, as a plain record
// that doesn't depend on the card's node.
void UIEvents::AlbumShapeEvent(TableShape* card) {
  if (!card || card->isLocked) return;
  TableShape::selectedShape = card->Record();
  LoadGameScene();
}

void UIEvents::LoadGameScene() {
  StartRoutine(SceneLoader::LoadSceneAsync(GetWorld(), kGameSceneName));
}

void UIEvents::LoadAlbumScene() {
  StartRoutine(SceneLoader::LoadSceneAsync(GetWorld(), kAlbumSceneName));
}

// The order matters: the current pointer is disabled while currentGroupIndex still names the old
// page, and GoToCurrentGroup, which takes no page argument, runs once the index names the new one.
void UIEvents::PointerButtonEvent(Pointer* pointer) {
  if (!pointer || !pointer->group) return;
  auto* slider = GetWorld().FindComponent<ScrollSlider>();
  if (!slider) return;
  slider->DisableCurrentPointer();
  slider->currentGroupIndex = pointer->group->Index;
  slider->GoToCurrentGroup();
}

// Does nothing in a scene without a TracingManager.
void UIEvents::PreviousClickEvent() {
  if (auto* manager = TracingManager::Find(GetWorld())) manager->PreviousShape();
}

}  // namespace jejak
