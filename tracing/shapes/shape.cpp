/*
 * Keeps a letter's strokes in order and drives its hand hints and voice. The current stroke is
 * worked out from the strokes' `completed` flags on each call, so no stored index can fall out of
 * step. Hint triggers and hint nodes are found through names built from the letter's and strokes'
 * node names, so renaming a node means renaming those with it.
 */
#include "tracing/shapes/shape.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/tween/tween_animation.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/sound_settings.h"
#include "tracing/shapes/audio_sources.h"

namespace jejak {

void Shape::OnSceneStart() {
  if (paths.empty()) return;
  // The current stroke is looked up when the 0.2 seconds are over, not now.
  Invoke([this] { EnableTracingHand(); }, 0.2f);
  ShowPathNumbers(0);
}

int Shape::GetCurrentPathIndex() const {
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] && !paths[i]->completed) return int(i);
  return -1;
}

bool Shape::IsCurrentPath(const Path* path) const {
  if (!path) return false;
  auto it = std::find_if(paths.begin(), paths.end(), [path](const auto& p) { return p.Get() == path; });
  if (it == paths.end()) return true;  // not one of ours
  // The range stops before `path` itself, so the first stroke always passes and a completed stroke
  // can still give true; empty entries count as done. With only strokes 0 and 1 completed, strokes
  // 0 to 2 give true and stroke 3 false.
  return std::all_of(paths.begin(), it, [](const auto& p) { return !p || p->completed; });
}

void Shape::ShowPathNumbers(int index) {
  for (size_t k = 0; k < paths.size(); ++k)
    if (paths[k]) paths[k]->SetNumbersStatus(int(k) == index);
}

void Shape::EnableTracingHand() {
  int current = GetCurrentPathIndex();
  if (current < 0) return;
  auto* animator = GetAnimator();
  if (!animator || !paths[size_t(current)]) return;
  animator->SetTrigger(GetNode().Name());
  animator->SetTrigger(HandAnimationName(*paths[size_t(current)]));
}

void Shape::DisableTracingHand() {
  // Call this before the stroke is marked completed: afterwards the lookup gives the next stroke,
  // and that one's hint would be switched off instead.
  int current = GetCurrentPathIndex();
  if (current < 0) return;
  auto* animator = GetAnimator();
  if (!animator || !paths[size_t(current)]) return;
  animator->SetBool(HandAnimationName(*paths[size_t(current)]), false);
}

std::string Shape::GetTitle() const {
  const std::string& name = GetNode().Name();
  // Without a dash, find gives npos and the whole name is the title.
  return name.substr(0, name.find('-'));
}

std::string Shape::HandAnimationName(const Path& path) const {
  std::string name = path.GetNode().Name();
  const std::string title = GetTitle();
  static constexpr std::string_view kPath = "Path";
  // The search resumes behind the inserted title, so a title that itself holds "Path" cannot loop
  // for ever. With the title "Ba", "Path-1-2" becomes "Ba-1-2".
  for (size_t at = name.find(kPath); at != std::string::npos; at = name.find(kPath, at + title.size()))
    name.replace(at, kPath.size(), title);
  return name;
}

namespace {
// The letter's name on the shared voice source, so a new name cuts the last one short; at the
// effects volume stored now, as every other clip.
void Say(const std::shared_ptr<platform::AudioClip>& clip) {
  if (!clip) return;
  platform::AudioSource* voice = AudioSources::VoiceSource();
  if (!voice) return;
  voice->Stop();
  voice->clip = clip;
  voice->SetVolume(settings::SfxVolume(voice->GetWorld().Get<SettingsStore>()));
  voice->Play();
}
}  // namespace

void Shape::Spell() {
  Say(clip);
}

void Shape::SpellInstruction() {
  Say(clipInstruction);
}

float Shape::ShowStrokeHint(size_t k) {
  auto* animator = GetAnimator();
  if (!animator || k >= paths.size() || !paths[k]) return 0;
  animator->SetTrigger(GetNode().Name());  // no other hint stays up
  animator->SetTrigger(HandAnimationName(*paths[k]));
  // One pass is the hint's tween's delay and duration.
  if (platform::Node* hint = StrokeHint(k))
    if (auto* tween = hint->GetComponent<platform::TweenAnimation>()) return tween->delay + tween->duration;
  return 1.5f;
}

platform::Node* Shape::StrokeHint(size_t k) const {
  if (k >= paths.size() || !paths[k]) return nullptr;
  // The hint of "Path-1-2" is "Hints/Hint-1-2".
  const std::string& name = paths[k]->GetNode().Name();
  // A name without a dash is appended whole: "Path" looks for "HintPath".
  const size_t dash = name.find('-');
  platform::Node* hints = GetNode().Find("Hints");
  return hints ? hints->Find("Hint" + (dash == std::string::npos ? name : name.substr(dash))) : nullptr;
}

void Shape::HideStrokeHint(size_t k) {
  auto* animator = GetAnimator();
  if (animator && k < paths.size() && paths[k]) animator->SetBool(HandAnimationName(*paths[k]), false);
}

platform::Animator* Shape::GetAnimator() const {
  return GetNode().GetComponent<platform::Animator>();
}

}  // namespace jejak
