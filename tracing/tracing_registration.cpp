#include "tracing/tracing_registration.h"

#include "platform/assets/component_registry.h"
#include "shell/navigation/dialog.h"
#include "tracing/album/album_catalogue.h"
#include "tracing/album/group.h"
#include "tracing/album/pointer.h"
#include "tracing/album/scroll_slider.h"
#include "tracing/album/shapes_table.h"
#include "tracing/album/table_shape.h"
#include "tracing/dialogs/area.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/joined_word.h"
#include "tracing/engine/ui_events.h"
#include "tracing/pencils/pencil.h"
#include "tracing/shapes/audio_sources.h"
#include "tracing/shapes/letter_glyph.h"
#include "tracing/shapes/letter_offset.h"
#include "tracing/shapes/letter_scale.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"
#include "tracing/shapes/shapes_manager.h"
#include "tracing/single_letter/game_manager.h"
#include "tracing/single_letter/singleton_manager.h"
#include "tracing/single_letter/stars_effect.h"
#include "tracing/timer/progress.h"
#include "tracing/timer/timer.h"

namespace jejak {

void RegisterTracingComponents(platform::ComponentRegistry& registry) {
  registry.Register<Path>("Path");
  registry.Register<Shape>("Shape");
  registry.Register<LetterOffset>("LetterOffset");
  registry.Register<LetterGlyph>("LetterGlyph");
  registry.Register<JoinedWord>("JoinedWord");
  registry.Register<LetterScale>("LetterScale").Operation("SetHalfScale", &LetterScale::SetHalfScale);
  registry.Register<ShapesManager>("ShapesManager");
  registry.Register<AudioSources>("AudioSources").Operation("PlayBubbleSFX", &AudioSources::PlayBubbleSFX);
  using Manager = GameManagerSukuKata;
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
  registry.Register<Dialog>("Dialog");
  registry.Register<Area>("Area");
  registry.Register<WinDialog>("WinDialog")
      .Operation("Show", &WinDialog::Show)
      .Operation("Hide", &WinDialog::Hide)
      .Operation("FadeStars", &WinDialog::FadeStars)
      .Operation("SetLevelTitle", &WinDialog::SetLevelTitle);
  registry.Register<Timer>("Timer");
  registry.Register<Progress>("Progress");
  registry.Register<Pencil>("Pencil");
  registry.Register<AlbumCatalogue>("AlbumCatalogue");
  registry.Register<TableShape>("TableShape");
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
  registry.Register<GameManager>("GameManager")
      .Operation("CreateShape", &GameManager::CreateShape)
      .Operation("NextShape", &GameManager::NextShape)
      .Operation("PreviousShape", &GameManager::PreviousShape)
      .Operation("ResetShape", &GameManager::ResetShape)
      .Operation("ShowHideColorPanel", &GameManager::ShowHideColorPanel)
      .Operation("SetHandDefaultSize", &GameManager::SetHandDefaultSize)
      .Operation("SetHandClickSize", &GameManager::SetHandClickSize)
      .Operation("ReleasePath", &GameManager::ReleasePath)
      .Operation("ResetTargetQuarter", &GameManager::ResetTargetQuarter)
      .Operation("EnableGameManager", &GameManager::EnableGameManager)
      .Operation("DisableGameManager", &GameManager::DisableGameManager)
      .Operation("EnableHand", &GameManager::EnableHand)
      .Operation("DisableHand", &GameManager::DisableHand)
      .Operation("DemonstrateWholeLetter", &GameManager::DemonstrateWholeLetter);
  registry.Register<StarsEffect>("StarsEffect")
      .Operation("CreateStarsEffect", &StarsEffect::CreateStarsEffect);
  registry.Register<SingletonManager>("SingletonManager");
}

}  // namespace jejak
