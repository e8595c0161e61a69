// Choosing the window's renderer: the names a player may give, and which OpenGL renderer
// strings are software rasterisers (then SDL's own software renderer is used instead).
#include <gtest/gtest.h>

#include "platform/render/renderer.h"

namespace platform {
namespace {

TEST(RendererChoice, ReadsTheThreeNamesAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    RendererChoice choice;
  };
  const Case cases[] = {
      {"auto", true, RendererChoice::Auto},
      {"software", true, RendererChoice::Software},
      {"accelerated", true, RendererChoice::Accelerated},
      {"", false, {}},
      {"Software", false, {}},
      {"gl", false, {}},
      {"software ", false, {}},
  };
  for (const Case& c : cases) {
    RendererChoice choice = RendererChoice::Auto;
    EXPECT_EQ(ParseRendererChoice(c.text, choice), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(choice, c.choice) << c.text;
    }
  }
}

TEST(RendererChoice, KnowsTheSoftwareRasterisersFromRealGpus) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"Adreno (TM) 640", false},
      {"", false},  // no OpenGL context to ask: not known to be software
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
}  // namespace platform
