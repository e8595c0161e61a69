// The scenes that show the children's pictures hold them in the order the list of children names
// them, so a child is shown by the animal the parent chose.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "platform/assets/json.h"
#include "shell/settings/child_profiles.h"

namespace jejak {
namespace {

void FindPictures(const platform::Json& node, const std::string& type, std::vector<std::string>& out) {
  for (const auto& component : node.value("components", platform::Json::array()))
    if (component.value("type", "") == type)
      for (const auto& picture : component.at("pictures")) out.push_back(picture.get<std::string>());
  for (const auto& child : node.value("children", platform::Json::array())) FindPictures(child, type, out);
}

TEST(ChildPictures, HomeAndTheCornerShowThePicturesInTheListsOrder) {
  std::string error;
  ASSERT_TRUE(content::LocateDataFolders(error)) << error;
  for (auto [scene, type] :
       {std::pair{"home.json", "ChildChooser"}, std::pair{"Sudut Ibu Bapa.json", "ParentsCorner"}}) {
    SCOPED_TRACE(scene);
    std::ifstream in(content::AssetsRoot() / "scenes" / scene);
    ASSERT_TRUE(in);
    platform::Json json = platform::Json::parse(in);
    std::vector<std::string> pictures;
    for (const auto& node : json.at("nodes")) FindPictures(node, type, pictures);
    EXPECT_EQ(pictures, ChildProfiles::Pictures());
  }
}

}  // namespace
}  // namespace jejak
