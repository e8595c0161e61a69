#pragma once
// Lays out the active children of its node in a grid of equal cells: each child's
// rectangle is anchored to the top-left of this node's rectangle, sized to cellSize and
// placed cell by cell from the start corner. The layout runs when it is dirty: a child
// added, removed, switched on or off, a field or this node's size changed (checked every
// frame, cheaply), or SetDirty called.
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/render/text_layout.h"

namespace platform {

class Node;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<GridCorner> {
  static constexpr std::array<const char*, 4> names{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <>
struct EnumNames<GridAxis> {
  static constexpr std::array<const char*, 2> names{"Horizontal", "Vertical"};
};
template <>
struct EnumNames<GridConstraint> {
  static constexpr std::array<const char*, 3> names{"Flexible", "FixedColumnCount", "FixedRowCount"};
};

/// Space kept free inside the edges of the grid's rectangle.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  template <class F>
  void Fields(F& f) {
    f("left", left);
    f("right", right);
    f("top", top);
    f("bottom", bottom);
  }
  bool operator==(const RectOffset&) const = default;
};

class GridLayoutGroup : public Component {
 public:
  RectOffset padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  /// Where the block of cells sits when the rectangle is larger than it.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  /// Sizes this node's rectangle to the block of cells (a scroll view's content).
  bool fitToContent = false;

  template <class F>
  void Fields(F& f) {
    f("padding", padding);
    f("cellSize", cellSize);
    f("spacing", spacing);
    f("startCorner", startCorner);
    f("startAxis", startAxis);
    f("childAlignment", childAlignment);
    f("constraint", constraint);
    f("constraintCount", constraintCount);
    f("fitToContent", fitToContent);
  }

  void SetDirty() { dirty_ = true; }
  /// Places the children now.
  void LayoutNow();
  /// Columns and rows the active children take.
  Vec2 GridSize() const;

  void OnActivated() override;
  void OnFrame() override;

 private:
  struct Signature {
    std::vector<const Node*> children;
    RectOffset padding;
    Vec2 cellSize, spacing, rectSize;
    GridCorner startCorner;
    GridAxis startAxis;
    TextAnchor childAlignment;
    GridConstraint constraint;
    int constraintCount;
    bool fitToContent;
    bool operator==(const Signature&) const = default;
  };
  Signature Current() const;
  std::vector<Node*> LaidOutChildren() const;
  void Counts(int n, float width, float height, int& columns, int& rows) const;

  Signature last_{};
  bool dirty_ = true;
};

}  // namespace platform
