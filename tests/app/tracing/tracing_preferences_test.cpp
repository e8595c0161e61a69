// What the parents' corner sets for a child, in the real tracing scene: the band a finger may
// wander in, and left-handed mode (the hands mirrored, the colour and speaker buttons on the other side).
#include "shell/settings/tracing_preferences.h"

#include <cmath>

#include "platform/ui/button.h"
#include "shell/settings/parent_keys.h"
#include "tracing/shapes/shape.h"
#include "tracing_scene_fixture.h"

namespace jejak::tracingscene {
namespace {

// The store of the data folder as the corner leaves it, before the scene opens.
void Store(std::string_view band, int leftHanded) {
  platform::World corner;
  auto& settings = corner.Get<SettingsStore>();
  settings.SetString(keys::kTracingBand, band);
  settings.SetInt(keys::kLeftHanded, leftHanded);
  settings.Save();
}

struct HandPlaces {
  float cursorScaleX = 0;
  std::vector<Vec3> hints;  // each hint hand's local position, x scaled by the sign of its scale
  Vec2 speechAnchor, colourAnchor;
  bool traced = false;
};

TEST_F(TracingSceneTest, TheBandChosenForTheChildWidensOrNarrowsWhatTheFingerMayWanderIn) {
  struct Case {
    const char* band;
    float maxBand;
  } cases[] = {{"", 0.95f}, {"narrow", 0.95f * 0.65f}, {"wide", 0.95f * 1.4f}, {"nonsense", 0.95f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    finger.reset();
    world.reset();  // the store is free for the corner
    Store(c.band, 0);
    Load("sai");
    EXPECT_NEAR(Manager().maxBand, c.maxBand, 1e-5f);
    // A wide band still traces the letter from its data, as any band does.
    auto run = finger->TraceCurrentLetter();
    EXPECT_TRUE(run.completed);
  }
}

TEST_F(TracingSceneTest, LeftHandedModeMirrorsTheHandsAndMovesTheButtonsToTheOtherSide) {
  auto places = [&](int leftHanded) {
    finger.reset();
    world.reset();
    Store("", leftHanded);
    Load("sai");
    HandPlaces p;
    p.cursorScaleX = At("Hand").LocalScale().x;
    Shape& letter = *Manager().shape;
    for (size_t k = 0; k < letter.paths.size(); ++k)
      if (Node* hint = letter.StrokeHint(k))
        for (const char* name : {"Hand", "Finger/Hand"})
          if (Node* hand = hint->Find(name)) {
            Vec3 at = hand->LocalPosition();
            p.hints.push_back({at.x, at.y, hand->LocalScale().x < 0 ? -1.0f : 1.0f});
            break;
          }
    p.speechAnchor = At("Canvas/Speech Button").GetComponent<platform::RectTransform>()->anchorMin;
    p.colourAnchor = At("Canvas/Colour Button").GetComponent<platform::RectTransform>()->anchorMin;
    p.traced = finger->TraceCurrentLetter().completed;
    return p;
  };
  HandPlaces right = places(0), left = places(1);
  EXPECT_GT(right.cursorScaleX, 0);
  EXPECT_LT(left.cursorScaleX, 0);
  ASSERT_FALSE(right.hints.empty());
  ASSERT_EQ(left.hints.size(), right.hints.size());
  for (size_t k = 0; k < right.hints.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(right.hints[k].z, 1.0f);
    EXPECT_EQ(left.hints[k].z, -1.0f) << "a left hand";
    EXPECT_FLOAT_EQ(left.hints[k].x, -right.hints[k].x) << "its fingertip stays on the hint's point";
    EXPECT_FLOAT_EQ(left.hints[k].y, right.hints[k].y);
  }
  EXPECT_FLOAT_EQ(left.speechAnchor.x, 1 - right.speechAnchor.x);
  EXPECT_FLOAT_EQ(left.colourAnchor.x, 1 - right.colourAnchor.x);
  EXPECT_TRUE(right.traced && left.traced);
  // Every control still big enough, and none over another or over the wallet.
  EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{});
  std::vector<Node*> controls{&At("Canvas/Wallet")};
  for (auto* button : world->FindComponents<platform::Button>())
    if (button->GetNode().ActiveInHierarchy() && button->GetNode().Parent() == &At("Canvas"))
      controls.push_back(&button->GetNode());
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      platform::Rect a = controls[i]->GetComponent<platform::RectTransform>()->ScreenRect();
      platform::Rect b = controls[j]->GetComponent<platform::RectTransform>()->ScreenRect();
      bool apart =
          a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
      EXPECT_TRUE(apart) << controls[i]->Name() << " over " << controls[j]->Name();
    }
}

}  // namespace
}  // namespace jejak::tracingscene
