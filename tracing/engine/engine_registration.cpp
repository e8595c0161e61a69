/*
 * Ties the names of the word scene's components and their operations to C++ types and member
 * functions. The strings are independent of the identifiers: renaming a method leaves its
 * registered name as it was, and changing a string breaks whoever still uses the old one.
 */
#include "platform/assets/component_registry.h"
#include "tracing/album/pointer.h"
#include "tracing/album/table_shape.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/joined_word.h"
#include "tracing/engine/ui_events.h"
#include "tracing/tracing_registration.h"

namespace jejak {

void RegisterWordTracingComponents(platform::ComponentRegistry& registry) {
  // Registered without operations; the manager drives it directly in C++ through PlaceAt and Show.
  registry.Register<JoinedWord>("JoinedWord");
  using Manager = GameManagerSukuKata;
  // Several of these operations are inherited from TracingManager and are reached through the
  // derived type. NextShape and PreviousShape are virtual, so their pointers still call the
  // override of the actual object. CloseCompliment differs from its neighbours here in needing an
  // argument, the index of the compliment to move out.
  registry.Register<Manager>("GameManagerSukuKata")
      .Operation("ShowHideColorPanel", &Manager::ShowHideColorPanel)
      .Operation("ResetShape", &Manager::ResetShape)
      .Operation("SetHandDefaultSize", &Manager::SetHandDefaultSize)
      .Operation("SetHandClickSize", &Manager::SetHandClickSize)
      .Operation("ReleasePath", &Manager::ReleasePath)
      .Operation("ResetTargetQuarter", &Manager::ResetTargetQuarter)
      .Operation("EnableGameManager", &Manager::EnableGameManager)
      .Operation("DisableGameManager", &Manager::DisableGameManager)
      .Operation("NextShape", &Manager::NextShape)
      .Operation("PreviousShape", &Manager::PreviousShape)
      .Operation("EnableHand", &Manager::EnableHand)
      .Operation("DisableHand", &Manager::DisableHand)
      .Operation("PlayAudioWord", &Manager::PlayAudioWord)
      .Operation("PlayAudioHurufandWord", &Manager::PlayAudioHurufandWord)
      .Operation("ShowRandomCompliment", &Manager::ShowRandomCompliment)
      .Operation("ShowAllCompliment", &Manager::ShowAllCompliment)
      .Operation("CloseCompliment", &Manager::CloseCompliment)
      .Operation("NextWords", &Manager::NextWords)
      .Operation("DemonstrateWholeLetter", &Manager::DemonstrateWholeLetter);
  // ResetShape is also an operation name of the manager above; here it is bound to the method of
  // UIEvents instead.
  registry.Register<UIEvents>("UIEvents")
      .Operation("ResetShape", &UIEvents::ResetShape)
      .Operation("ResetConfirmDialogEvent", &UIEvents::ResetConfirmDialogEvent)
      .Operation("SpeechClickEvent", &UIEvents::SpeechClickEvent)
      .Operation("ResetGame", &UIEvents::ResetGame)
      .Operation("LeaveApp", &UIEvents::LeaveApp)
      .Operation("PencilClickEvent", &UIEvents::PencilClickEvent)
      .Operation("AlbumShapeEvent", &UIEvents::AlbumShapeEvent)
      .Operation("LoadGameScene", &UIEvents::LoadGameScene)
      .Operation("LoadAlbumScene", &UIEvents::LoadAlbumScene)
      .Operation("PointerButtonEvent", &UIEvents::PointerButtonEvent)
      .Operation("PreviousClickEvent", &UIEvents::PreviousClickEvent)
      .Operation("NextClickEvent", &UIEvents::NextClickEvent);
}

}  // namespace jejak
