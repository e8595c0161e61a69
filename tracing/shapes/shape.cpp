#include "tracing/shapes/shape.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "tracing/shapes/audio_sources.h"

namespace jejak {

void Shape::OnSceneStart() {
  if (paths.empty()) return;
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
  int current = GetCurrentPathIndex();
  if (current < 0) return;
  auto* animator = GetAnimator();
  if (!animator || !paths[size_t(current)]) return;
  animator->SetBool(HandAnimationName(*paths[size_t(current)]), false);
}

std::string Shape::GetTitle() const {
  const std::string& name = GetNode().Name();
  return name.substr(0, name.find('-'));
}

std::string Shape::HandAnimationName(const Path& path) const {
  std::string name = path.GetNode().Name();
  const std::string title = GetTitle();
  static constexpr std::string_view kPath = "Path";
  for (size_t at = name.find(kPath); at != std::string::npos; at = name.find(kPath, at + title.size()))
    name.replace(at, kPath.size(), title);
  return name;
}

void Shape::Spell() {
  if (!clip) return;
  platform::AudioSource* voice = AudioSources::VoiceSource();
  if (!voice) return;
  voice->Stop();
  voice->clip = clip;
  voice->Play();
}

platform::Animator* Shape::GetAnimator() const {
  return GetNode().GetComponent<platform::Animator>();
}

}  // namespace jejak
