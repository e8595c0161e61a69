/*
 * Places a node's children in equal cells and does so again when an input changes. Each frame a
 * signature of the inputs is built and compared with the one stored by the last layout; a
 * difference or the dirty flag runs LayoutNow. That counts columns and rows, sizes the block of
 * cells, resizes the node if asked, then writes each child's anchors, size and position.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/rect_transform.h"

namespace platform {

std::vector<Node*> GridLayoutGroup::LaidOutChildren() const {
  std::vector<Node*> out;
  for (auto& child : GetNode().Children())
    if (child->ActiveSelf() && !child->IsDestroyed() && child->GetComponent<RectTransform>())
      out.push_back(child.get());
  return out;
}

// Holds the children in order and the grid's settings but not the children's own rectangles, so a
// child moved by other code stays there until the next layout.
GridLayoutGroup::Signature GridLayoutGroup::Current() const {
  Signature s;
  for (Node* c : LaidOutChildren()) s.children.push_back(c);
  s.padding = padding;
  s.cellSize = cellSize;
  s.spacing = spacing;
  if (auto* rt = GetNode().GetComponent<RectTransform>()) s.rectSize = rt->LocalRect().Size();
  s.startCorner = startCorner;
  s.startAxis = startAxis;
  s.childAlignment = childAlignment;
  s.constraint = constraint;
  s.constraintCount = constraintCount;
  s.fitToContent = fitToContent;
  return s;
}

void GridLayoutGroup::Counts(int n, float width, float height, int& columns, int& rows) const {
  int fixed = std::max(1, constraintCount);
  auto fit = [](float space, float cell, float gap) {
    if (!(cell + gap > 0)) return 1;
    // A row of k cells has k - 1 gaps, so one gap is added to the space: width 430, cells of 100
    // and gap 10 give 440 / 110 = 4. The 0.001 keeps an exact fit from rounding down.
    float fits = std::floor((space + gap + 0.001f) / (cell + gap));
    if (!(fits >= 1)) return 1;
    return int(std::min(fits, 1e6f));  // absurd sizes from a scene file stay an int
  };
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      columns = fixed;
      // Rounds up: 7 children in 3 columns take 3 rows.
      rows = std::max(1, (n + columns - 1) / columns);
      break;
    case GridConstraint::FixedRowCount:
      rows = fixed;
      columns = std::max(1, (n + rows - 1) / rows);
      break;
    case GridConstraint::Flexible:
      if (startAxis == GridAxis::Horizontal) {
        columns = fit(width, cellSize.x, spacing.x);
        rows = std::max(1, (n + columns - 1) / columns);
      } else {
        rows = fit(height, cellSize.y, spacing.y);
        columns = std::max(1, (n + rows - 1) / rows);
      }
      break;
  }
}

Vec2 GridLayoutGroup::GridSize() const {
  auto* rt = GetNode().GetComponent<RectTransform>();
  Rect r = rt ? rt->LocalRect() : Rect{};
  int columns = 1, rows = 1;
  Counts(int(LaidOutChildren().size()), r.width - padding.left - padding.right,
         r.height - padding.top - padding.bottom, columns, rows);
  return {float(columns), float(rows)};
}

void GridLayoutGroup::LayoutNow() {
  dirty_ = false;
  auto* rt = GetNode().GetComponent<RectTransform>();
  std::vector<Node*> children = LaidOutChildren();
  int n = int(children.size());
  Rect r = rt ? rt->LocalRect() : Rect{};
  int columns = 1, rows = 1;
  Counts(n, r.width - padding.left - padding.right, r.height - padding.top - padding.bottom, columns, rows);

  // The cells in use along each axis decide the block's size (a short last row does not).
  bool byRow = startAxis == GridAxis::Horizontal;
  // Along the start axis, few children may use fewer cells than fit; across it the count rounds
  // up. Two children in a row that fits four make a block two wide, and alignment works on that
  // width.
  int usedColumns = byRow ? std::min(columns, std::max(n, 1)) : (n + rows - 1) / std::max(rows, 1);
  int usedRows = byRow ? (n + columns - 1) / std::max(columns, 1) : std::min(rows, std::max(n, 1));
  usedColumns = std::max(usedColumns, 1);
  usedRows = std::max(usedRows, 1);
  Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
             usedRows * cellSize.y + (usedRows - 1) * spacing.y};

  if (fitToContent && rt) {
    rt->SetSize({block.x + padding.left + padding.right, block.y + padding.top + padding.bottom});
    r = rt->LocalRect();
  }

  int anchor = int(childAlignment);
  // The enum value is read as a cell of a 3 by 3 table: 5 gives fx 1 and fy 0.5, the right edge at
  // middle height.
  float fx = (anchor % 3) * 0.5f, fy = (anchor / 3) * 0.5f;
  Vec2 start{padding.left + (r.width - padding.left - padding.right - block.x) * fx,
             padding.top + (r.height - padding.top - padding.bottom - block.y) * fy};
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int cx = byRow ? i % columns : i / rows;
    int cy = byRow ? i / columns : i % rows;
    // Mirrors within the used cells, so with 3 used columns the first child goes to column 2.
    if (fromRight) cx = usedColumns - 1 - cx;
    if (fromBottom) cy = usedRows - 1 - cy;
    auto* child = children[size_t(i)]->GetComponent<RectTransform>();
    float x = start.x + cx * (cellSize.x + spacing.x);
    float y = start.y + cy * (cellSize.y + spacing.y);  // downwards from the top edge
    child->anchorMin = {0, 1};
    child->anchorMax = {0, 1};
    child->sizeDelta = cellSize;
    // Anchored positions have y up, so the distance from the top is negated, and the pivot offset
    // is added: with no padding, the second cell of 100 with gap 10 and a centred pivot lands at
    // (160, -50).
    child->SetAnchoredPosition({x + child->pivot.x * cellSize.x, -(y + (1 - child->pivot.y) * cellSize.y)});
  }
  // Taken after any resize, so the grid's own size change does not trigger another layout next
  // frame.
  last_ = Current();
}

void GridLayoutGroup::OnActivated() {
  LayoutNow();
}

void GridLayoutGroup::OnFrame() {
  if (dirty_ || !(Current() == last_)) LayoutNow();
}

}  // namespace platform
