// The generated templates load with the engine's loader and the tracing components (or, in a tree
// without them, stand-ins with the letter contract's fields: the loader refuses unknown fields, so a
// misspelt field or a reference to a missing node fails here either way).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "letter_templates.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/platform_registration.h"
#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#if __has_include("tracing/tracing_registration.h")
#include "tracing/tracing_registration.h"
#define JEJAK_HAS_TRACING 1
#endif

namespace jejak::letters {
namespace {

namespace fs = std::filesystem;

struct StandInPath : platform::Component {
  bool flip = false;
  int fillMethod = 0;
  float offset = 90, completeOffset = 0.85f, radialAngleOffset = 0;
  bool autoFill = false, quarterRestriction = true, combineWithNextPath = false, isNextCombinePath = false,
       audioPath = false;
  platform::Ref<platform::Node> firstNumber, secondNumber;
  template <class F>
  void Fields(F& f) {
    f("flip", flip);
    f("fillMethod", fillMethod);
    f("offset", offset);
    f("completeOffset", completeOffset);
    f("firstNumber", firstNumber);
    f("secondNumber", secondNumber);
    f("autoFill", autoFill);
    f("quarterRestriction", quarterRestriction);
    f("radialAngleOffset", radialAngleOffset);
    f("combineWithNextPath", combineWithNextPath);
    f("isNextCombinePath", isNextCombinePath);
    f("audioPath", audioPath);
  }
};

struct StandInShape : platform::Component {
  std::vector<platform::Ref<StandInPath>> paths;
  std::shared_ptr<platform::AudioClip> clip;
  int threeStarsTimePeriod = 100, twoStarsTimePeriod = 200;
  template <class F>
  void Fields(F& f) {
    f("paths", paths);
    f("clip", clip);
    f("threeStarsTimePeriod", threeStarsTimePeriod);
    f("twoStarsTimePeriod", twoStarsTimePeriod);
  }
};

struct StandInLetterOffset : platform::Component {
  float xPos = 0, yPos = 0;
  template <class F>
  void Fields(F& f) {
    f("xPos", xPos);
    f("yPos", yPos);
  }
};

struct StandInCatalogueEntry {
  bool showContents = true;
  std::shared_ptr<platform::Template> gamePrefab;
  template <class F>
  void Fields(F& f) {
    f("showContents", showContents);
    f("gamePrefab", gamePrefab);
  }
};

struct StandInShapesManager : platform::Component {
  std::vector<StandInCatalogueEntry> shapes;
  template <class F>
  void Fields(F& f) {
    f("shapes", shapes);
  }
};

TEST(LetterTemplates, LoadWithTheEngineLoader) {
  fs::path content = content::GeneratedRoot();
  fs::path hand = fs::path(JEJAK_SOURCE_DIR) / ".cache/npm/node_modules/@twemoji/svg/1f446.svg";
  if (!fs::exists(content / content::LetterPicturePath(content::JawiLetter::ba)) || !fs::exists(hand))
    GTEST_SKIP() << "the media of tools/content/make_content.sh are missing";
  auto& registry = platform::ComponentRegistry::Global();
  platform::RegisterPlatformComponents(registry);
#ifdef JEJAK_HAS_TRACING
  RegisterTracingComponents(registry);
#endif
  if (!registry.Find("Shape")) {
    registry.Register<StandInPath>("Path");
    registry.Register<StandInShape>("Shape");
    registry.Register<StandInLetterOffset>("LetterOffset");
    registry.Register<StandInShapesManager>("ShapesManager");
  }
  std::string error;
  // The Image's own "type" (Simple or Filled) cannot sit under the key "type", which names the component.
  auto probe = platform::Template::FromJson(
      platform::Json::parse(
          R"({"nodes": [{"name": "P", "components": [{"type": "Image", "imageType": "Filled"}]}]})"),
      "probe", error);
  if (!probe) GTEST_SKIP() << "the loader cannot set an Image's fill type yet: " << error;

  fs::path out = fs::temp_directory_path() / ("letters_load_" + std::to_string(::getpid()));
  GlyphFont naskh("/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf");
  GlyphFont digits("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf");
  fs::path assets = fs::path(JEJAK_SOURCE_DIR) / "assets";
  WriteLetterContent({LoadStrokeBook(assets / "content/letter_strokes.json"),
                      content::LoadAlphabet(content::AlphabetFile(assets)),
                      LoadCodeTable(assets / "content/letter_codes.json"), &naskh, &digits, content, hand},
                     out);
  auto saved = platform::AssetRoots();
  platform::SetAssetRoots({out, content, assets});
  auto catalogue =
      platform::AssetCache::Global().Load<platform::Template>("templates/letters/catalogue.json", error);
  EXPECT_TRUE(catalogue) << error;
  for (int i = 0; i < JawiLibrary::kLetterCount; ++i) {
    std::string e(content::EnumeratorName(content::JawiLetter(i)));
    for (std::string file :
         {"templates/letters/" + e + ".json", "templates/letters/placeholders/" + e + ".json"})
      EXPECT_TRUE(platform::AssetCache::Global().Load<platform::Template>(file, error)) << error;
  }
  platform::SetAssetRoots(saved);
  fs::remove_all(out);
}

}  // namespace
}  // namespace jejak::letters
