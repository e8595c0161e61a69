#pragma once
// The tracing settings a parent chooses for the current child, read by the tracing scenes: the
// band a finger may wander in, and left-handed mode. The keys are in parent_keys.h.
#include <string_view>

#include "shell/settings/parent_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak::settings {

enum class TracingBand { Narrow, Normal, Wide };

inline TracingBand ReadTracingBand(const SettingsStore& store) {
  std::string band = store.GetString(keys::kTracingBand);
  if (band == "narrow") return TracingBand::Narrow;
  if (band == "wide") return TracingBand::Wide;
  return TracingBand::Normal;
}

inline std::string_view TracingBandName(TracingBand band) {
  return band == TracingBand::Narrow ? "narrow" : band == TracingBand::Wide ? "wide" : "normal";
}

inline void WriteTracingBand(SettingsStore& store, TracingBand band) {
  store.SetString(keys::kTracingBand, TracingBandName(band));
}

/// What the scene's band is multiplied by: a narrow band for a child who traces well, a wide one
/// for a younger child (the letter's own geometry still keeps the band off its other parts).
inline float TracingBandFactor(TracingBand band) {
  return band == TracingBand::Narrow ? 0.65f : band == TracingBand::Wide ? 1.4f : 1.0f;
}

inline bool ReadLeftHanded(const SettingsStore& store) {
  return store.GetInt(keys::kLeftHanded) == 1;
}

}  // namespace jejak::settings
