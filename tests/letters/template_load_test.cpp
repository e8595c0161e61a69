// The generated templates load with the engine's loader and the tracing components: the loader
// refuses unknown fields, so a misspelt field or a reference to a missing node fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "letter_templates.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template.h"
#include "platform/platform_registration.h"
#include "support/content_files.h"
#include "tracing/tracing_registration.h"

namespace jejak::letters {
namespace {

namespace fs = std::filesystem;

// Writes the templates to a temporary folder and loads each through the asset cache, with that
// folder among the asset roots.
TEST(LetterTemplates, LoadWithTheEngineLoader) {
  fs::path content = content::GeneratedRoot();
  fs::path hand = content / "pictures/strokes/hand.svg";  // the hint hand, copied there unchanged
  if (!fs::exists(content / content::LetterPicturePath(content::JawiLetter::ba)) || !fs::exists(hand))
    GTEST_SKIP()
        << "the media of tools/content/make_content.sh and tools/letters/make_letters.sh are missing";
  // The registry is shared by the whole process. Both sets of components are registered before the
  // first load, because the templates use types from the platform and from the tracing code.
  auto& registry = platform::ComponentRegistry::Global();
  platform::RegisterPlatformComponents(registry);
  RegisterTracingComponents(registry);
  std::string error;

  fs::path out = fs::temp_directory_path() / ("letters_load_" + std::to_string(::getpid()));
  GlyphFont naskh("/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf");
  GlyphFont digits("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf");
  fs::path assets = fs::path(JEJAK_SOURCE_DIR) / "assets";
  // The fonts are passed by address, so they have to live until this call returns.
  WriteLetterContent({LoadStrokeBook(assets / "content/letter_strokes.json"),
                      testsupport::LoadedAlphabet(content::AlphabetFile(assets)),
                      LoadCodeTable(assets / "content/letter_codes.json"), &naskh, &digits, content, hand},
                     out);
  // auto makes a copy of the roots, which the next call therefore cannot change.
  auto saved = platform::AssetRoots();
  platform::SetAssetRoots({out, content, assets});
  auto catalogue =
      platform::AssetCache::Global().Load<platform::Template>("templates/letters/catalogue.json", error);
  EXPECT_TRUE(catalogue) << error;
  // Turns each number from 0 up to the letter count into a letter, which relies on the enumerators
  // being numbered from 0 without gaps. The checks do not stop the test on a failure, so the
  // remaining files are still tried and the clean-up below is reached.
  for (int i = 0; i < JawiLibrary::kLetterCount; ++i) {
    std::string e(content::EnumeratorName(content::JawiLetter(i)));
    for (std::string file :
         {"templates/letters/" + e + ".json", "templates/letters/placeholders/" + e + ".json"})
      EXPECT_TRUE(platform::AssetCache::Global().Load<platform::Template>(file, error)) << error;
  }
  // The roots are global: they are put back before the folder goes, so that later tests in this
  // process do not look in a removed folder.
  platform::SetAssetRoots(saved);
  fs::remove_all(out);
}

}  // namespace
}  // namespace jejak::letters
