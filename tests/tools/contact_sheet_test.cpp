// The contact sheet shrinks each start picture by averaging, lays the tiles out row by row with
// their numbers, and shows a level it could not draw as a grey tile rather than leaving a hole.
#include <gtest/gtest.h>

#include "tools/level_tools/contact_sheet.h"

namespace {

engine::Picture Filled(int w, int h, engine::Rgba8 c) {
    engine::Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.set(x, y, c);
    return p;
}

TEST(ContactSheetTest, TilesAreShrunkAndLaidOutRowByRow) {
    engine::Picture stripes(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            stripes.set(x, y,
                        x % 2 ? engine::Rgba8{200, 100, 0, 255} : engine::Rgba8{0, 0, 0, 255});
    const engine::Picture half = contact_sheet::Shrunk(stripes, 2);
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    EXPECT_EQ(half.at(1, 0), (engine::Rgba8{100, 50, 0, 255}));

    const engine::Rgba8 blue{0, 0, 255, 255};
    std::vector<contact_sheet::Tile> tiles;
    for (int i = 1; i <= 5; ++i)
        tiles.push_back({std::to_string(i), i == 4 ? engine::Picture() : Filled(40, 60, blue)});
    const engine::Picture sheet = contact_sheet::Sheet(tiles, 3);
    const int gap = contact_sheet::kGap;
    EXPECT_EQ(sheet.width(), gap + 3 * (40 + gap));
    EXPECT_EQ(sheet.height(), gap + 2 * (60 + gap));
    // Tile 5 is the second of the second row; tile 4, not drawn, is grey; the sixth place is
    // left empty.
    const int row2 = gap + 60 + gap;
    EXPECT_EQ(sheet.at(gap + 40 + gap + 20, row2 + 40), blue);
    EXPECT_EQ(sheet.at(gap + 20, row2 + 40), (engine::Rgba8{150, 150, 150, 255}));
    EXPECT_NE(sheet.at(gap + 2 * (40 + gap) + 20, row2 + 40), blue);
    // The number's white box at the tile's top left.
    EXPECT_EQ(sheet.at(gap + 1, gap + 1), (engine::Rgba8{255, 255, 255, 255}));
}

}  // namespace
