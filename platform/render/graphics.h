#pragma once
// The drawing service. At FrameStage::Draw it clears the frame with the main camera's
// background colour, draws every live drawable of the world through the main camera,
// then the screen canvases on top. It does not present: the window (or the headless
// driver) does, after any screenshot of the frame.
//
// Draw order: world drawables by sorting layer, then order in layer, then hierarchy
// order (depth-first, parents before children, siblings in order); a world canvas draws
// as one group placed by its own layer and order. Then screen canvases by sortingOrder,
// each in hierarchy order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/drawable.h"
#include "platform/render/rect.h"
#include "platform/render/texture_cache.h"

namespace platform {

class Renderer;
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

  /// Draws the current state of the world now (the Draw stage does this every frame).
  void DrawFrame();
  /// Off: the Draw stage draws nothing (frames a robot plays unwatched); DrawFrame still draws.
  void SetDrawStage(bool on) { drawStage_ = on; }
  /// Draw calls of the last frame drawn.
  int DrawCalls() const { return drawCalls_; }
  /// Text drawn over everything at the top left (frame statistics); empty for none.
  void SetOverlayText(std::string text) { overlayText_ = std::move(text); }

  /// Sorting layers from back to front; "Default" is added at the front if missing.
  void SetSortingLayers(std::vector<std::string> names);
  int SortingLayerIndex(const std::string& name) const;

  struct Item {
    Drawable* drawable = nullptr;
    Affine2 toScreen;
    bool screenCanvas = false;  ///< drawn over the world
    bool inCanvas = false;      ///< under a screen or world canvas
    bool clipped = false;
    Rect clip;  ///< screen pixels, top left origin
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

  World& world_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  std::vector<std::string> layers_{"Default"};
  std::vector<Ref<ParticleEmitter>> emitters_;
  std::vector<Ref<DrawGroup>> groups_;
  std::string overlayText_;
  int drawCalls_ = 0;
  bool drawStage_ = true;
};

}  // namespace platform
