/*
 * Runs what the tracing scenes share around the letter tracer: setting up hand, sounds and pencil,
 * cleaning up between letters and resetting a letter. Fields such as hand, shape and maxBand are
 * references into the tracer, so a write here takes effect there at once. StartTracing comes
 * first, as it measures the hand and scales the band. A change of letter is then bracketed by
 * ClearForNewLetter and NameNewLetter, while OnFrame passes the pointer on.
 */
#include "tracing/core/tracing_manager.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "shell/locale/translations.h"
#include "shell/navigation/dialog.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/sound_settings.h"
#include "shell/settings/tracing_preferences.h"
#include "tracing/dialogs/area.h"
#include "tracing/shapes/common_util.h"

namespace jejak {

using platform::Node;

TracingManager* TracingManager::Find(platform::World& world) {
  return world.FindComponent<TracingManager>();
}

void TracingManager::OnFrame() {
  tracer.Step(LetterTracer::PointerInWorld(GetWorld(), nullptr));
}

void TracingManager::StartTracing(bool effectsAtSettingsVolume) {
  platform::World& world = GetWorld();
  if (hand) {
    cursorDefaultSize = hand->LocalScale();
    // The pressed hand is smaller by a factor of 1.2: a hand at scale 1.2 gets a click size of
    // 1.0.
    cursorClickSize = cursorDefaultSize / 1.2f;
  }
  if (!effectsAudioSource)
    if (Node* sources = world.FindByName("AudioSources")) {
      auto all = sources->GetComponents<platform::AudioSource>();
      // Effects play through the second source on the node; with fewer than two the field stays
      // null. A source already set by the scene skips this block and keeps its own volume.
      if (all.size() > 1) {
        effectsAudioSource = all[1];
        if (effectsAtSettingsVolume) all[1]->SetVolume(settings::SfxVolume(world.Get<SettingsStore>()));
      }
    }
  // A pencil reads its ink when its own scene start runs, which never happens while its
  // panel is hidden: the starting pencil's ink is read here so strokes take its colour.
  if (currentPencil && !currentPencil->HasStarted()) currentPencil->value = currentPencil->PictureColor();
  if (currentPencil) currentPencil->EnableSelection();
  SetShapeOrderColor();
  targetQuarter = 90;
  // Scales the band in place, so a second call would apply the factor twice.
  maxBand *= settings::TracingBandFactor(settings::ReadTracingBand(world.Get<SettingsStore>()));
}

void TracingManager::UseLeftHand() {
  // Only a positive width is flipped, so a repeated call does not turn the hand back. The stored
  // sizes are mirrored as well, or the next size change would bring the right hand back.
  if (hand && hand->LocalScale().x > 0) {
    platform::Vec3 scale = hand->LocalScale();
    hand->SetLocalScale({-scale.x, scale.y, scale.z});
    cursorDefaultSize.x = -std::abs(cursorDefaultSize.x);
    cursorClickSize.x = -std::abs(cursorClickSize.x);
  }
  tracer.SetLeftHanded(true);
}

void TracingManager::ClearForNewLetter() {
  platform::World& world = GetWorld();
  if (timer) timer->Reset();
  if (Node* dialog = world.FindByName("ResetConfirmDialog"))
    if (auto* d = dialog->GetComponent<Dialog>()) d->Hide();
  Area::Hide();
  if (winDialog) winDialog->Hide();
  if (Node* next = world.FindByName("NextButton"))
    if (auto* animator = next->GetComponent<platform::Animator>()) animator->SetBool("Select", false);
}

void TracingManager::NameNewLetter() {
  // The new letter must already be in shape, which is read here without a null check.
  const std::string title = shape->GetTitle();
  if (writeText) {
    std::string label = shapeLabel;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : label) c = char(std::tolower(static_cast<unsigned char>(c)));
    writeText->text = "Write the " + label + " '" + title + "'";
  }
  if (Node* dialog = GetWorld().FindByName("ResetConfirmDialog")) {
    // The question in the parent's language, and its English beneath while that is Malay.
    auto& translations = GetWorld().Get<locale::Translations>();
    constexpr const char* kQuestion = "Mula semula huruf %s?";
    if (Node* message = CommonUtil::FindChildByTag(dialog, "Message Malay"))
      if (auto* text = message->GetComponent<platform::Text>())
        text->text = translations.Translate(kQuestion, {title});
    if (Node* message = CommonUtil::FindChildByTag(dialog, "Message"))
      if (auto* text = message->GetComponent<platform::Text>())
        text->text = translations.SecondLine(kQuestion, {title});
  }
  isRunning = true;
}

void TracingManager::SetHandDefaultSize() {
  if (hand) hand->SetLocalScale(cursorDefaultSize);
}

void TracingManager::SetHandClickSize() {
  if (hand) hand->SetLocalScale(cursorClickSize);
}

void TracingManager::SetShapeOrderColor() {
  if (currentPencil && shapeOrder) shapeOrder->color = currentPencil->value;
}

void TracingManager::ShowHideColorPanel() {
  // The flag, not the panel's real state, decides: from false the first call shows the panel, the
  // next hides it.
  if (goPanelColor) goPanelColor->SetActive(!flagColorPanel);
  flagColorPanel = !flagColorPanel;
}

void TracingManager::ResetShape() {
  if (!shape) return;
  if (Node* next = GetWorld().FindByName("NextButton"))
    if (auto* animator = next->GetComponent<platform::Animator>()) animator->SetBool("Select", false);
  Area::Hide();
  if (winDialog) winDialog->Hide();
  tracer.ResetLetter();
  if (timer) timer->Reset();
  shape->Spell();
}

}  // namespace jejak
