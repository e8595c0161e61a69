/*
 * Enters the letter and stroke components in the registry under text names equal to their class
 * names.
 */
#include "platform/assets/component_registry.h"
#include "tracing/shapes/audio_sources.h"
#include "tracing/shapes/letter_glyph.h"
#include "tracing/shapes/letter_offset.h"
#include "tracing/shapes/letter_scale.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"
#include "tracing/shapes/shapes_manager.h"
#include "tracing/tracing_registration.h"

namespace jejak {

void RegisterShapeComponents(platform::ComponentRegistry& registry) {
  registry.Register<Path>("Path");
  registry.Register<Shape>("Shape");
  registry.Register<LetterOffset>("LetterOffset");
  registry.Register<LetterGlyph>("LetterGlyph");
  // The operation name is separate text, so renaming the method in C++ leaves the registered name
  // unchanged; the same holds for PlayBubbleSFX below.
  registry.Register<LetterScale>("LetterScale").Operation("SetHalfScale", &LetterScale::SetHalfScale);
  registry.Register<ShapesManager>("ShapesManager");
  registry.Register<AudioSources>("AudioSources").Operation("PlayBubbleSFX", &AudioSources::PlayBubbleSFX);
}

}  // namespace jejak
