/*
 * Turns drawing asked for in a node's own units into screen-space triangles, filled rectangles and
 * blits. DrawContext maps points through toScreen, refuses coordinates that are not finite or lie
 * too far out, cuts oversized geometry to the output, and then either appends a command to a
 * DrawList or calls the renderer directly. Quad picks the cheapest route that fits: a fill or blit
 * when upright, a cached turned copy when rotated, and Triangles otherwise. A DrawList keeps its
 * commands over shared vertex and index arrays, so that a run of them can be replayed at an
 * offset, hashed, measured or searched for opaque areas. Without a list there must be a renderer,
 * because the drawing calls then use it unchecked.
 */
#include "platform/render/drawable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/core/node.h"
#include "platform/log/log.h"

namespace platform {
namespace {

bool Usable(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= DrawContext::kRefuseBeyond &&
         std::fabs(p.y) <= DrawContext::kRefuseBeyond;
}

// NaN compares false here and would pass as needing no clipping, so the callers test Usable first.
bool NeedsClipping(Vec2 p) {
  return std::fabs(p.x) > DrawContext::kClipBeyond || std::fabs(p.y) > DrawContext::kClipBeyond;
}

std::string PathOf(const Node& node) {
  std::string path = node.Name();
  // Walks up to the root, putting each parent in front, which gives a path such as
  // "Root/Panel/Icon".
  for (const Node* p = node.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// Clips a convex polygon to the box [lo, hi] one edge at a time (Sutherland-Hodgman),
// interpolating texture coordinates along the cut edges.
void ClipToBox(std::vector<DrawVertex>& polygon, Vec2 lo, Vec2 hi) {
  auto lerp = [](const DrawVertex& a, const DrawVertex& b, float t) {
    return DrawVertex{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
  };
  // Edge e: coordinate x (axis 0) or y (axis 1) kept at least (keepAbove) or at most the bound.
  for (int e = 0; e < 4 && !polygon.empty(); ++e) {
    // The passes run in the order x >= lo.x, x <= hi.x, y >= lo.y, y <= hi.y, each one working on
    // what the previous pass left.
    const bool alongX = e < 2, keepAbove = e % 2 == 0;
    const float bound = alongX ? (keepAbove ? lo.x : hi.x) : (keepAbove ? lo.y : hi.y);
    auto coord = [alongX](const DrawVertex& v) { return alongX ? v.position.x : v.position.y; };
    auto inside = [&](const DrawVertex& v) { return keepAbove ? coord(v) >= bound : coord(v) <= bound; };
    std::vector<DrawVertex> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const DrawVertex& a = polygon[i];
      const DrawVertex& b = polygon[(i + 1) % polygon.size()];
      if (inside(a)) out.push_back(a);
      // The edge from a to b crosses the bound, so the crossing point is added. With a at -5, b at
      // 15 and the bound at -1, t is 4 / 20 = 0.2. The divisor cannot be zero, because one end is
      // inside and the other is not, so their coordinates differ. A point exactly on the bound
      // counts as inside.
      if (inside(a) != inside(b)) out.push_back(lerp(a, b, (bound - coord(a)) / (coord(b) - coord(a))));
    }
    polygon.swap(out);
  }
}

}  // namespace

int RasterPixels(float length, int limit) {
  if (!(length >= 1)) return 1;  // also NaN
  // The limit is applied while the value is still a float, so a huge or infinite length becomes
  // the limit instead of overflowing the conversion to an integer.
  return int(std::lround(std::min(length, float(limit))));
}

// Lengths of the matrix's two columns: the pixels covered by one local unit along x and along y.
// Rotation does not change them; a = 0, b = 2 still gives 2 for x.
Vec2 DrawContext::PixelScale() const {
  return {Vec2(toScreen.a, toScreen.b).Length(), Vec2(toScreen.c, toScreen.d).Length()};
}

void DrawContext::Refuse(const std::string& why) {
  static std::set<std::string> told;  // one line per node, not one per frame
  std::string who = node ? PathOf(*node) : std::string("a drawing without a node");
  // The set stops growing at 1000 names, and from then on further nodes are refused without a log
  // line.
  if (told.size() < 1000 && told.insert(who).second) log::Error("not drawn: " + who + ": " + why);
}

bool DrawContext::Visible(Rect local) const {
  // This tests the box around the transformed rectangle, so a rotated one may count as visible
  // when only its box reaches the output. Touching the edge counts as visible too.
  Rect box = TransformedBounds(toScreen, local);
  Vec2 size = renderer_ ? renderer_->OutputSize() : outputSize_;
  return box.x <= size.x && box.y <= size.y && box.x + box.width >= 0 && box.y + box.height >= 0;
}

bool DrawContext::Accepts(Rect local) {
  // All four corners are tested, since under rotation or skew the two other corners can land
  // farther out than Min and Max.
  for (Vec2 corner : {local.Min(), local.Max(), Vec2{local.x, local.y + local.height},
                      Vec2{local.x + local.width, local.y}})
    if (!Usable(toScreen.Apply(corner))) {
      Refuse("its rectangle is not finite or lies beyond " + std::to_string(int(kRefuseBeyond)) + " pixels");
      return false;
    }
  return true;
}

PixelRect ClipPixels(const Rect& clip) {
  auto pixel = [](float v, float (*round)(float)) {
    return std::isfinite(v)
               ? int(std::clamp(round(v), -DrawContext::kRefuseBeyond, DrawContext::kRefuseBeyond))
               : 0;
  };
  // Rounds outward so that partly covered pixels stay inside the clip: x = 10.3 with width 5.2
  // runs from 10 to ceil(15.5) = 16, a width of 6. The clamp keeps the conversion to int in range,
  // and a value that is not finite becomes 0.
  int x0 = pixel(clip.x, std::floor), y0 = pixel(clip.y, std::floor);
  int x1 = pixel(clip.x + clip.width, std::ceil), y1 = pixel(clip.y + clip.height, std::ceil);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The three arrays must be emptied together, because the commands hold offsets into the other two.
void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::AddTriangles(const Texture& texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Triangles;
  c.texture = texture.texture;
  c.textureVersion = texture.version;
  c.color = color;
  // The offsets are read before the arrays grow. The indices are stored unchanged, relative to the
  // command's own first vertex: a quad added after 4 vertices gets firstVertex 4 and still uses
  // indices 0 to 3.
  c.firstVertex = uint32_t(vertices_.size());
  c.vertexCount = uint32_t(vertices.size());
  c.firstIndex = uint32_t(indices_.size());
  c.indexCount = uint32_t(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  commands_.push_back(c);
}

void DrawList::AddFillRect(Rect dst, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::FillRect;
  c.color = color;
  c.dst = dst;
  commands_.push_back(c);
}

void DrawList::AddBlit(const Texture& texture, Rect dst, Color color, bool flipX, bool flipY) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Blit;
  c.texture = texture.texture;
  c.textureVersion = texture.version;
  // The texture's size is kept so that SameUnderClip and OpaqueAreas can tell whether the blit is
  // drawn at that size.
  c.textureWidth = texture.width;
  c.textureHeight = texture.height;
  c.color = color;
  c.dst = dst;
  c.flipX = flipX;
  c.flipY = flipY;
  commands_.push_back(c);
}

void DrawList::Replay(Renderer& renderer, size_t first, size_t count, Vec2 offset) const {
  const bool moved = offset.x != 0 || offset.y != 0;
  std::vector<DrawVertex> shifted;
  // A range that runs past the end is cut short at the last command.
  for (size_t i = first; i < first + count && i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    Rect dst{c.dst.x + offset.x, c.dst.y + offset.y, c.dst.width, c.dst.height};
    switch (c.kind) {
      case DrawCommand::Kind::Triangles: {
        std::span<const DrawVertex> vertices{vertices_.data() + c.firstVertex, c.vertexCount};
        if (moved) {
          // The shift is done on a copy, so the list stays as recorded and can be replayed again
          // at another offset. The span then points into that copy, which is overwritten only by a
          // later command.
          shifted.assign(vertices.begin(), vertices.end());
          for (DrawVertex& v : shifted) v.position = v.position + offset;
          vertices = shifted;
        }
        renderer.DrawTriangles(c.texture, vertices, {indices_.data() + c.firstIndex, c.indexCount}, c.color);
        break;
      }
      case DrawCommand::Kind::FillRect:
        renderer.FillRect(dst, c.color);
        break;
      case DrawCommand::Kind::Blit:
        renderer.DrawTexture(c.texture, dst, c.color, c.flipX, c.flipY);
        break;
    }
  }
}

uint64_t DrawList::Hash(size_t first, size_t count) const {
  // Every field drawn is made of 4-byte words (floats, ints, halves of a pointer).
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= size; i += 4) {
      uint32_t w;
      std::memcpy(&w, p + i, 4);
      h = (h ^ w) * 1099511628211ull;
    }
  };
  for (size_t i = first; i < first + count && i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    // Kind and flips share one word, with the flips in bits 8 and 9, so mirrored blits hash
    // differently from plain ones.
    uint32_t kind = uint32_t(c.kind) | (c.flipX ? 0x100u : 0u) | (c.flipY ? 0x200u : 0u);
    add(&kind, sizeof kind);
    add(&c.texture, sizeof c.texture);
    add(&c.textureVersion, sizeof c.textureVersion);
    add(&c.color, sizeof c.color);
    if (c.kind != DrawCommand::Kind::Triangles) {
      add(&c.dst, sizeof c.dst);
      continue;
    }
    // The contents are hashed but the offsets firstVertex and firstIndex are not, so the same
    // drawing gives the same hash wherever its data sits in the arrays.
    add(vertices_.data() + c.firstVertex, c.vertexCount * sizeof(DrawVertex));
    add(indices_.data() + c.firstIndex, c.indexCount * sizeof(int));
  }
  return h;
}

bool DrawList::Bounds(size_t first, size_t count, Rect& box) const {
  bool any = false;
  Vec2 lo, hi;
  auto include = [&](Vec2 p) {
    lo = any ? Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p;
    hi = any ? Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p;
    any = true;
  };
  for (size_t i = first; i < first + count && i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    if (c.kind != DrawCommand::Kind::Triangles) {
      include(c.dst.Min());
      include(c.dst.Max());
      continue;
    }
    // Goes through the indices rather than the vertices, so a vertex that no triangle uses does
    // not widen the box.
    for (uint32_t k = 0; k < c.indexCount; ++k)
      include(vertices_[c.firstVertex + indices_[c.firstIndex + k]].position);
  }
  // The caller's box is left untouched when the range holds nothing to measure.
  if (any) box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return any;
}

// Only a blit that is not drawn at its texture's size makes this false; fills and triangles pass.
bool DrawList::SameUnderClip(size_t first, size_t count) const {
  for (size_t i = first; i < first + count && i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    if (c.kind == DrawCommand::Kind::Blit && !DrawsAtTextureSize(c.dst, c.textureWidth, c.textureHeight))
      return false;
  }
  return true;
}

void DrawList::OpaqueAreas(const Renderer& renderer, size_t first, size_t count,
                           std::vector<PixelRect>& areas) const {
  // Where the backend puts a rectangle's edges is only known to a pixel: a pixel in from them.
  auto add = [&areas](float x0, float y0, float x1, float y1) {
    // Both conditions are written as negated comparisons so that NaN is rejected as well. The 1e6
    // bound keeps the conversions to int below in range.
    if (!(x1 - x0 > 2 && y1 - y0 > 2) ||
        !(std::fabs(x0) < 1e6f && std::fabs(y0) < 1e6f && std::fabs(x1) < 1e6f && std::fabs(y1) < 1e6f))
      return;
    // From 10.4 to 20.6 the area starts at 11 + 1 = 12 and ends at 20 - 1 = 19, so it is 7 pixels
    // wide.
    PixelRect r{int(std::ceil(x0)) + 1, int(std::ceil(y0)) + 1, 0, 0};
    r.width = int(std::floor(x1)) - 1 - r.x;
    r.height = int(std::floor(y1)) - 1 - r.y;
    if (r.width > 0 && r.height > 0) areas.push_back(r);
  };
  for (size_t i = first; i < first + count && i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    if (c.color.a < 1) continue;
    if (c.kind == DrawCommand::Kind::FillRect) {
      add(c.dst.x, c.dst.y, c.dst.x + c.dst.width, c.dst.y + c.dst.height);
      continue;
    }
    if (c.kind != DrawCommand::Kind::Blit || !c.texture ||
        !DrawsAtTextureSize(c.dst, c.textureWidth, c.textureHeight))
      continue;
    for (const PixelRect& core : renderer.OpaqueAreas(c.texture)) {
      // A flip mirrors the area within the texture: in a width of 16, an area at 2 that is 5 wide
      // moves to 16 - 2 - 5 = 9.
      const int cx = c.flipX ? c.textureWidth - core.x - core.width : core.x;
      const int cy = c.flipY ? c.textureHeight - core.y - core.height : core.y;
      // A blit at x = 3.5 may land on pixel 3 or 4. Taking the near edge from the ceiling and the
      // far edge from the floor leaves only what is covered in both cases.
      add(std::ceil(c.dst.x) + float(cx), std::ceil(c.dst.y) + float(cy),
          std::floor(c.dst.x) + float(cx + core.width), std::floor(c.dst.y) + float(cy + core.height));
    }
  }
}

void DrawContext::SetClip(const Rect* clip) {
  // With no renderer, as when only recording, the clip is ignored.
  if (!renderer_) return;
  if (!clip) {
    renderer_->SetClip(nullptr);
    return;
  }
  PixelRect r = ClipPixels(*clip);
  renderer_->SetClip(&r);
}

void DrawContext::Triangles(const Texture& texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices, Color color) {
  if (vertices.empty() || indices.empty() || color.a <= 0) return;
  screen_.resize(vertices.size());
  bool clip = false;
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec2 p = toScreen.Apply(vertices[i].position);
    if (!Usable(p)) {
      Refuse("its geometry is not finite or lies beyond " + std::to_string(int(kRefuseBeyond)) + " pixels");
      // One unusable vertex drops the whole call, not just its triangle.
      return;
    }
    clip = clip || NeedsClipping(p);
    screen_[i] = {p, vertices[i].uv};
  }
  // A single bad index also drops the whole call, without a log line. The check has to come before
  // the clipping below, which reads screen_ through these indices.
  for (int index : indices)
    if (index < 0 || size_t(index) >= screen_.size()) return;
  const std::vector<int>* drawn = &indices;
  if (clip) {
    // Each triangle cut to the output (and a pixel around it), then drawn as a fan.
    Vec2 size = renderer_ ? renderer_->OutputSize() : outputSize_;
    std::vector<DrawVertex> clipped;
    clippedIndices_.clear();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      std::vector<DrawVertex> polygon;
      for (size_t k = 0; k < 3; ++k) polygon.push_back(screen_[size_t(indices[t + k])]);
      // The extra pixel on each side keeps the cut edges off the visible output.
      ClipToBox(polygon, {-1, -1}, {size.x + 1, size.y + 1});
      // A cut triangle may have more than three corners; five give the fan (0,1,2), (0,2,3),
      // (0,3,4). A polygon cut away entirely adds nothing.
      for (size_t k = 1; k + 1 < polygon.size(); ++k) {
        int first = int(clipped.size());
        clipped.push_back(polygon[0]);
        clipped.push_back(polygon[k]);
        clipped.push_back(polygon[k + 1]);
        clippedIndices_.insert(clippedIndices_.end(), {first, first + 1, first + 2});
      }
    }
    if (clipped.empty()) return;
    screen_.swap(clipped);
    drawn = &clippedIndices_;
  }
  if (list_)
    list_->AddTriangles(texture, screen_, *drawn, color);
  else
    renderer_->DrawTriangles(texture.texture, screen_, *drawn, color);
  ++drawCalls_;
}

void DrawContext::Quad(const Texture& texture, Rect local, Color color, Vec2 uvMin, Vec2 uvMax) {
  if (color.a <= 0) return;
  // Unrotated quads of whole textures are blits: much faster on the software renderer.
  auto whole = [](float v) { return v == 0 || v == 1; };
  bool axisAligned = toScreen.b == 0 && toScreen.c == 0;
  Vec2 p0 = toScreen.Apply(local.Min()), p1 = toScreen.Apply(local.Max());
  if (axisAligned && whole(uvMin.x) && whole(uvMin.y) && whole(uvMax.x) && whole(uvMax.y) &&
      uvMin.x != uvMax.x && uvMin.y != uvMax.y && Usable(p0) && Usable(p1) && !NeedsClipping(p0) &&
      !NeedsClipping(p1)) {
    // The corners may arrive in either order, since toScreen usually mirrors y and may mirror x,
    // so the smaller coordinate and the absolute size are used.
    Rect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    if (!texture.texture) {
      if (list_)
        list_->AddFillRect(dst, color);
      else
        renderer_->FillRect(dst, color);
      ++drawCalls_;
      return;
    }
    // Texture v runs down the screen when local y is mirrored by toScreen (d < 0).
    bool flipX = (uvMin.x > uvMax.x) != (toScreen.a < 0);
    bool flipY = (uvMin.y > uvMax.y) != (toScreen.d > 0);
    Blit(texture, dst, color, flipX, flipY);
    return;
  }
  // When Turned declines, the quad falls through to the triangles below.
  if (texture.texture && !axisAligned && Turned(texture, local, color, uvMin, uvMax)) return;
  // Local y points up, texture v down: the bottom edge takes uvMax.y. The guard and the
  // clipping of Triangles apply here too.
  std::vector<DrawVertex> v{{{local.x, local.y}, {uvMin.x, uvMax.y}},
                            {{local.x + local.width, local.y}, {uvMax.x, uvMax.y}},
                            {{local.x + local.width, local.y + local.height}, {uvMax.x, uvMin.y}},
                            {{local.x, local.y + local.height}, {uvMin.x, uvMin.y}}};
  static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  Triangles(texture, v, indices, color);
}

}  // namespace platform

namespace platform {

bool DrawContext::Turned(const Texture& texture, Rect local, Color color, Vec2 uvMin, Vec2 uvMax) {
  // The quad drawn upright into a texture of its own at the same fraction of a pixel, then
  // copied pixel for pixel to the whole-pixel place: the same pixels as the triangles.
  const Vec2 at{toScreen.tx, toScreen.ty};
  if (!Usable(at)) return false;
  const Vec2 whole{std::floor(at.x), std::floor(at.y)};
  const Vec2 localCorners[4] = {
      local.Min(), {local.x + local.width, local.y}, local.Max(), {local.x, local.y + local.height}};
  Vec2 corners[4];
  Vec2 lo, hi;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = toScreen.Apply(localCorners[i]);
    if (!Usable(p) || NeedsClipping(p)) return false;  // Triangles refuses or clips it
    corners[i] = p - whole;
    lo = i ? Vec2{std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)} : corners[i];
    hi = i ? Vec2{std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)} : corners[i];
  }
  // Rounds outward to whole pixels: corners from -3.2 to 7.1 give an origin of -4 and a width of 8
  // + 4 = 12. With the node at x = 100.25 the copy then goes to 100 - 4 = 96.
  const Vec2 origin{std::floor(lo.x), std::floor(lo.y)};
  const int w = int(std::ceil(hi.x) - origin.x), h = int(std::ceil(hi.y) - origin.y);
  for (Vec2& c : corners) c = c - origin;
  // The key holds only the fraction of the position, so a quad moved by whole pixels keeps the
  // same key. The colour is left out as well, because Blit applies it afterwards.
  TextureCache::TurnKey key{toScreen.a,     toScreen.b, toScreen.c, toScreen.d, at.x - whole.x,
                            at.y - whole.y, local,      uvMin,      uvMax};
  Texture turned = cache_.ForTurned(node, texture, key, corners, w, h);
  if (!turned) return false;
  Rect dst{whole.x + origin.x, whole.y + origin.y, float(w), float(h)};
  Blit(turned, dst, color, false, false);
  return true;
}

void DrawContext::Blit(const Texture& texture, Rect dst, Color color, bool flipX, bool flipY) {
  const Texture* drawn = &texture;
  // Declared outside the condition because drawn may point to it until the end of the method.
  Texture tinted;
  // The tinted copy already contains the colour, so it is drawn in white to avoid tinting twice.
  // If the cache gives no copy, the original texture is drawn with the colour as usual.
  if (tintedCopies && !(color == Color::White()) && (tinted = cache_.ForTinted(node, texture, color))) {
    drawn = &tinted;
    color = Color::White();
  }
  if (list_)
    list_->AddBlit(*drawn, dst, color, flipX, flipY);
  else
    renderer_->DrawTexture(drawn->texture, dst, color, flipX, flipY);
  ++drawCalls_;
}

}  // namespace platform
