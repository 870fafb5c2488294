/*
 * Tests CellsInArea, which returns the indices of the cells (each a place plus one shared size)
 * that meet a rectangle, in the order of the places. The cases use a grid with row gaps, column
 * gaps and a header gap between two groups. They also cover the last pixel line of a cell, empty
 * inputs, places near INT_MAX and a list of a hundred thousand rows.
 */
#include "layout/VisibleCells.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Two groups of 3 columns: A with 7 buttons (rows at 20, 80, 140), a header
// gap, then B with 2 buttons (row at 240). Cells are 100 × 50, 10 apart.
std::vector<QPoint> Grid() {
    std::vector<QPoint> places;
    // Index i lands in column i % 3 and row i / 3, so i = 4 sits at (115, 80).
    for (int i = 0; i < 7; ++i) places.emplace_back(5 + (i % 3) * 110, 20 + (i / 3) * 60);
    // Group B's row starts at 240, leaving y 190..239 free after A's last row (140 + 50 = 190).
    for (int i = 0; i < 2; ++i) places.emplace_back(5 + i * 110, 240);
    return places;
}

struct TCase {
    const char* what;
    QRect area;
    std::vector<size_t> cells;
};

}  // namespace

TEST(VisibleCells, TheCellsThatMeetTheAreaInOrder) {
    const std::vector<QPoint> places = Grid();
    const QSize cell(100, 50);
    // A QRect of height h covers y .. y + h - 1. So (0, 0, 340, 80) stops at y 79, just short of
    // the second row at 80, and height 81 reaches it. Row one's last line is 20 + 50 - 1 = 69.
    // Columns end at x 104 and 214, so x 105..114 meets nothing. x 120..169 meets only column 1:
    // indices 1, 4 and B's 8.
    const TCase cases[] = {
        {"the top rows", QRect(0, 0, 340, 80), {0, 1, 2}},
        {"one pixel of the second row", QRect(0, 0, 340, 81), {0, 1, 2, 3, 4, 5}},
        {"the gap between rows meets nothing", QRect(0, 70, 340, 10), {}},
        {"a cell's last line", QRect(0, 69, 340, 1), {0, 1, 2}},
        {"the middle row", QRect(0, 90, 340, 20), {3, 4, 5}},
        {"the header gap between the groups", QRect(0, 190, 340, 50), {}},
        {"across the header gap", QRect(0, 150, 340, 100), {6, 7, 8}},
        {"the end", QRect(0, 200, 340, 1000), {7, 8}},
        {"past the end", QRect(0, 290, 340, 100), {}},
        {"above the first row", QRect(0, -100, 340, 120), {}},
        {"the whole grid", QRect(0, 0, 340, 300), {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"a narrow area: one column", QRect(120, 0, 50, 300), {1, 4, 8}},
        {"the gap between columns", QRect(105, 0, 10, 300), {}},
        {"an empty area", QRect(0, 0, 340, 0), {}},
    };
    // The expected lists are in ascending index order, which is also the order of the places.
    for (const TCase& c : cases) EXPECT_EQ(CellsInArea(places, cell, c.area), c.cells) << c.what;
}

// A cell with zero width or height meets nothing, even when the area covers every place.
TEST(VisibleCells, EmptyListsAndCellsMeetNothing) {
    EXPECT_TRUE(CellsInArea({}, QSize(100, 50), QRect(0, 0, 500, 500)).empty());
    EXPECT_TRUE(CellsInArea(Grid(), QSize(100, 0), QRect(0, 0, 500, 500)).empty());
    EXPECT_TRUE(CellsInArea(Grid(), QSize(0, 50), QRect(0, 0, 500, 500)).empty());
}

// The second cell would end at INT_MAX - 10 + 50, past the int range. It must still be found in
// the area INT_MAX - 20 .. INT_MAX - 1, and the cell at 0 must not.
TEST(VisibleCells, PlacesAtTheEndOfTheIntRange) {
    const std::vector<QPoint> places{{0, 0}, {0, INT_MAX - 10}};
    EXPECT_EQ(CellsInArea(places, QSize(100, 50), QRect(0, INT_MAX - 20, 100, 20)), std::vector<size_t>{1});
}

// The area spans y 5999929..5999998. Row 99998 spans 5999880..5999929, so its last line is hit.
// Row 99999 starts at 5999940, so it is hit too.
TEST(VisibleCells, TheLastRowsOfAHundredThousand) {
    std::vector<QPoint> places;
    for (int i = 0; i < 100000; ++i) places.emplace_back(0, i * 60);
    EXPECT_EQ(CellsInArea(places, QSize(100, 50), QRect(0, 99998 * 60 + 49, 100, 70)),
              (std::vector<size_t>{99998, 99999}));
}
