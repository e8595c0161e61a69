/*
 * Fills gaps in a scene at load; each copy takes its template's root name, so later lookups by
 * name find it.
 */
#include "tracing/single_letter/singleton_manager.h"

#include "platform/core/world.h"

namespace jejak {

void SingletonManager::OnLoaded() {
  platform::World& world = GetWorld();
  for (const auto& value : values) {
    if (!value || world.FindByName(value->RootName())) continue;
    platform::Node& copy = platform::Instantiate(world, *value);
    copy.SetName(value->RootName());
  }
}

}  // namespace jejak
