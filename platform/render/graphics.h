#pragma once
// The drawing service. At FrameStage::Draw it clears the frame with the main camera's
// background colour, draws every live drawable of the world through the main camera,
// then the screen canvases on top. It does not present: the window (or the headless
// driver) does, after any screenshot of the frame.
//
// Redrawing only what changed. Each frame the drawables record their drawing calls (see
// DrawList) instead of drawing; a drawable's calls are compared with those it made in the last
// frame, so whatever changed its look (transform, active flag, tween, text, picture, tint,
// particles, camera, window size) shows as a changed call without anyone reporting it. With
// SetRedrawChangesOnly on, the Draw stage then draws nothing when no call changed
// (FrameChanged() false: nothing to present), and otherwise redraws only the rectangles around
// the changed drawables, each with every drawable that overlaps it, on a renderer that keeps its
// frame (ChangedArea() for the present); a renderer that does not keep it is drawn whole.
//
// Still layers drawn as one. The drawables below a node marked with CompositeLayers are drawn
// once into a texture of their own when their calls have not changed for kStillFrames frames,
// and from then on that one texture is copied in their place, until any of their calls changes.
// Marked groups whose calls are drawn interleaved and overlapping are composed together; a group
// among whose calls another drawable is drawn over them stays layered. A composed group is one
// drawable to the comparison above, so redrawing only changes stays exact.
//
// Hidden parts left out. Where a drawable's fill or picture is fully opaque (Renderer::OpaqueArea),
// what the drawables before it would draw there is not drawn: wholly hidden ones not at all, partly
// hidden ones that look the same drawn in parts only around it (the home screen behind the shop's
// panel and its shade). Every pixel comes out as it would drawn whole.
//
// Draw order: world drawables by sorting layer, then order in layer, then hierarchy
// order (depth-first, parents before children, siblings in order); a world canvas draws
// as one group placed by its own layer and order. Then screen canvases by sortingOrder,
// each in hierarchy order.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/drawable.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_cache.h"

namespace platform {

class Camera;
class DrawGroup;
class ParticleEmitter;

/// World units -> screen pixels through an orthographic camera.
Affine2 WorldToScreenMatrix(const Camera& camera);

class Graphics : public Service {
 public:
  explicit Graphics(World& world);
  ~Graphics() override;

  /// Where to draw (not owned; null stops drawing). Caches of the previous renderer are freed.
  void SetRenderer(Renderer* renderer);
  Renderer* GetRenderer() const { return renderer_; }
  TextureCache* Cache() const { return cache_.get(); }

  void RunStage(FrameStage stage) override;
  bool IsBusy() const override;

  /// Draws the current state of the world now, all of it (the Draw stage does this every frame).
  void DrawFrame();
  /// Off: the Draw stage draws nothing (frames a robot plays unwatched); DrawFrame still draws.
  void SetDrawStage(bool on) { drawStage_ = on; }
  /// On: the Draw stage draws only what changed since the last frame drawn (see above).
  void SetRedrawChangesOnly(bool on) { changesOnly_ = on; }
  bool RedrawChangesOnly() const { return changesOnly_; }
  /// Off: every drawable is drawn whole, hidden parts too (to compare; see below). On by default.
  void SetLeaveOutHidden(bool on) { leaveOutHidden_ = on; }
  /// Draws what changed since the last frame drawn (the Draw stage with SetRedrawChangesOnly).
  void DrawChanges();
  /// False when the last frame drawn (DrawFrame, DrawChanges) left every pixel as it was: no
  /// need to present it, and an idle loop may sleep.
  bool FrameChanged() const { return frameChanged_; }
  /// The rectangles of the output the last frame drawn changed (the whole output when it was
  /// drawn whole; empty when nothing changed): what a present needs to send.
  const std::vector<PixelRect>& ChangedArea() const { return changedArea_; }
  /// The next frame is drawn whole (the window was uncovered, the output lost its pixels).
  void InvalidateFrame() { invalid_ = true; }
  /// Draw calls of the last frame drawn.
  int DrawCalls() const { return drawCalls_; }
  /// Groups of still layers drawn as one texture in the last frame drawn (see above).
  int CompositesDrawn() const { return compositesDrawn_; }
  /// Groups drawn into their texture so far (each time a group became still).
  long long Compositions() const { return compositions_; }
  /// Frames a group's calls must stay the same before it is drawn as one; after a composed
  /// group changed, kRestlessFrames (a group that keeps changing is not drawn again and again).
  static constexpr int kStillFrames = 3;
  static constexpr int kRestlessFrames = 30;
  /// Frames a new scene draws before what only the scenes before it drew is freed.
  static constexpr int kSceneSettledFrames = 2;
  /// Text drawn over everything at the top left (frame statistics); empty for none.
  void SetOverlayText(std::string text) { overlayText_ = std::move(text); }
  /// A ring drawn over everything around `screen` (pixels, top left origin): the keyboard's
  /// focus. An empty rectangle draws none.
  void SetFocusRing(Rect screen) { focusRing_ = screen; }
  Rect FocusRing() const { return focusRing_; }

  /// Sorting layers from back to front; "Default" is added at the front if missing.
  void SetSortingLayers(std::vector<std::string> names);
  int SortingLayerIndex(const std::string& name) const;

  struct Item {
    Drawable* drawable = nullptr;
    Affine2 toScreen;
    bool screenCanvas = false;  ///< drawn over the world
    bool inCanvas = false;      ///< under a screen or world canvas
    bool clipped = false;
    Rect clip;                             ///< screen pixels, top left origin
    const Component* composite = nullptr;  ///< the nearest CompositeLayers above it, if any
  };
  /// Live drawables in drawing order.
  std::vector<Item> Collect();
  /// The same for the drawables of draw groups (canvases) alone, in the same order: what the
  /// top-most UI element is found in. It starts from the registered groups, so its cost does
  /// not grow with the rest of the world (a word of hundreds of letters, every frame).
  std::vector<Item> CollectGroups();
  void AddGroup(DrawGroup* group);
  void RemoveGroup(DrawGroup* group);

  // Emitters report while they play so an idle screen sleeps only when they are done.
  void AddBusySource(ParticleEmitter* emitter);
  void RemoveBusySource(ParticleEmitter* emitter);

 private:
  std::vector<Item> Gather(bool groupsOnly);
  void Render(bool changesOnly);
  /// One drawable's recorded calls in this frame.
  struct Drawn {
    const void* who = nullptr;
    size_t first = 0, count = 0;  // in list_
    uint64_t hash = 0;
    PixelRect area;  // what its calls can touch, clip and output applied
    bool clipped = false;
    PixelRect clip;
    bool sameUnderClip = true;  // else a changed rectangle that touches it must take all of it
    const void* composite = nullptr;
  };
  /// A group of still layers and its texture.
  struct Composite {
    uint64_t hash = 0;
    int stillFrames = 0;
    uint64_t seen = 0, changed = 0;  // frames
    Texture texture;
    PixelRect box;
  };
  void Record(const void* who, size_t first, const Item* item);
  /// Replays drawn_[i] where `region` (null: everywhere) lets it, leaving out what the opaque
  /// parts of the drawables after it hide.
  void Replay(size_t i, const PixelRect* region);
  void AddDirty(PixelRect r);
  /// Grows the changed rectangles over every drawable they cut that would not look the same
  /// drawn in part.
  void GrowDirtyOverScaledCopies();
  /// Replaces the calls of still groups of layers in drawn_ by one copy of their texture.
  void ComposeStillGroups();
  /// Draws the group's calls into a texture of `box` pixels; empty on failure.
  Texture Compose(const std::vector<size_t>& members, const PixelRect& box);
  void FreeComposites();
  void ReleaseWhatTheLastSceneDrew();

  World& world_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  std::vector<std::string> layers_{"Default"};
  std::vector<Ref<ParticleEmitter>> emitters_;
  std::vector<Ref<DrawGroup>> groups_;
  std::string overlayText_;
  std::string scene_;
  uint64_t sceneFirstFrame_ = 0;
  bool sceneReleased_ = true;
  Rect focusRing_{};
  int drawCalls_ = 0;
  int compositesDrawn_ = 0;
  long long compositions_ = 0;
  bool drawStage_ = true;
  uint64_t frame_ = 0;
  std::unordered_map<const void*, Composite> composites_;

  bool changesOnly_ = false;
  bool leaveOutHidden_ = true;
  bool frameChanged_ = false;
  bool invalid_ = true;
  DrawList list_;
  std::vector<Drawn> drawn_, lastDrawn_;
  std::vector<PixelRect> changedArea_, dirty_;
  std::vector<bool> matched_;
  struct Occluder {
    size_t index;  // in drawn_
    PixelRect area;
  };
  std::vector<Occluder> occluders_;
  std::vector<PixelRect> pieces_, cut_;
  Vec2 lastSize_;
  Color lastBackground_;
  Renderer* lastRenderer_ = nullptr;
};

}  // namespace platform
