#include "platform/ui/grid_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

using namespace platform;

namespace {

// A 500 x 400 grid centred on the canvas (its top-left corner at (-250, 200)) with
// 100 x 80 cells, 10 x 20 spacing and a padding of 5 on the left and 7 at the top.
struct GridTest : platform::testing::UiTest {
  GridLayoutGroup* grid = nullptr;
  std::vector<Node*> cells;
  void SetUp() override {
    UiTest::SetUp();
    Node& g = Box("Grid", nullptr, {0, 0}, {500, 400});
    grid = &g.AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->padding.left = 5;
    grid->padding.top = 7;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 4;
    for (int i = 0; i < 12; ++i)
      cells.push_back(&Box(("Card " + std::to_string(i)).c_str(), &g, {0, 0}, {10, 10}));
    world.Step();
  }
  /// The centre of a cell at a column and row, in the grid's units.
  static Vec2 Cell(int column, int row) {
    return {-250 + 5 + column * 110.f + 50, 200 - 7 - row * 100.f - 40};
  }
  Vec2 At(int i) const { return cells[size_t(i)]->LocalPosition().XY(); }
};

TEST_F(GridTest, TwelveChildrenInFourColumns) {
  struct Case {
    int child, column, row;
  };
  for (Case c : {Case{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {4, 0, 1}, {6, 2, 1}, {11, 3, 2}}) {
    SCOPED_TRACE(c.child);
    EXPECT_EQ(At(c.child), Cell(c.column, c.row));
    EXPECT_EQ(cells[size_t(c.child)]->GetComponent<RectTransform>()->LocalRect().Size(), (Vec2{100, 80}));
  }
  EXPECT_EQ(grid->GridSize(), (Vec2{4, 3}));
}

TEST_F(GridTest, RelaysOutWhenChildrenChange) {
  cells[1]->SetActive(false);
  world.Step();
  EXPECT_EQ(At(2), Cell(1, 0));  // moved up into the gap
  EXPECT_EQ(At(4), Cell(3, 0));
  EXPECT_EQ(At(11), Cell(2, 2));

  Node& extra = Box("Extra", &grid->GetNode(), {0, 0}, {1, 1});
  world.Step();
  EXPECT_EQ(extra.LocalPosition().XY(), Cell(3, 2));

  grid->startCorner = GridCorner::UpperRight;
  world.Step();
  EXPECT_EQ(At(0), Cell(3, 0));
}

TEST_F(GridTest, AlignmentAndFitToContent) {
  grid->padding = {};
  grid->childAlignment = TextAnchor::MiddleCenter;  // block 430 x 280 in 500 x 400
  world.Step();
  EXPECT_EQ(At(0), (Vec2{-250 + 35 + 50, 200 - 60 - 40}));

  grid->fitToContent = true;
  world.Step();
  EXPECT_EQ(grid->GetNode().GetComponent<RectTransform>()->LocalRect().Size(), (Vec2{430, 280}));
  EXPECT_EQ(At(0), (Vec2{-215 + 50, 140 - 40}));
}

}  // namespace
