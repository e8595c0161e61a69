#pragma once
namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// The tracing components (letters, the tracing managers, timer, pencils, dialogs, the album) by
/// their class names. Each folder registers its own part (its *_registration.cpp), so no one file
/// compiles every component's field reading.
void RegisterTracingComponents(platform::ComponentRegistry& registry);

/// The parts: the letters and their strokes (shapes/); the word tracing scene (engine/); the letter
/// album (album/); the single-letter scene (single_letter/).
void RegisterShapeComponents(platform::ComponentRegistry& registry);
void RegisterWordTracingComponents(platform::ComponentRegistry& registry);
void RegisterAlbumComponents(platform::ComponentRegistry& registry);
void RegisterSingleLetterComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
