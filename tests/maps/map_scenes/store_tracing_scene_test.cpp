// The tracing scene of the maps with a level-unlock store is the tracing scene itself with one
// switch turned: it must not drift from it when the tracing scene changes.
#include <gtest/gtest.h>

#include <fstream>

#include "content/content_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"

namespace jejak {
namespace {

platform::Json ReadScene(const std::string& file) {
  std::ifstream in(content::AssetsRoot() / "scenes" / file);
  EXPECT_TRUE(in) << file;
  return platform::Json::parse(in);
}

TEST(StoreTracingScene, IsTheTracingSceneRecordingInTheStore) {
  std::string error;
  ASSERT_TRUE(content::LocateDataFolders(error)) << error;
  platform::Json tracing = ReadScene("tracing.json");
  const platform::Json store = ReadScene("tracing store.json");
  int managers = 0;
  for (auto& node : tracing["nodes"]) {
    if (!node.contains("components")) continue;
    for (auto& component : node["components"])
      if (component.value("type", "") == "GameManagerSukuKata") {
        component["isNewUnlockStructure"] = true;
        ++managers;
      }
  }
  ASSERT_EQ(managers, 1);
  EXPECT_TRUE(tracing == store)
      << "assets/scenes/tracing store.json is out of date: run tools/maps/make_map_scenes.py";
}

}  // namespace
}  // namespace jejak
