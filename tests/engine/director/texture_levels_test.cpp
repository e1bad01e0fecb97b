// The asset folder's pictures are made for large screens: on a smaller surface the copies it cannot show at a
// picture's own size are not kept, and the picture keeps its size and its smaller copies.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "engine/support/test_stage.h"

using namespace engine;
using engine::testing::widthOf;

TEST(TextureLevels, AssetsKeepNoCopyFinerThanTheSurfaceShows) {
    struct Case {
        float surfaceWidth, density;
        int finest, drawnAtAFifth;  // widths of the copies drawn
    };
    const Case cases[] = {
        {480, 2.25f, 400, 200},   // the 800-pixel copy is never drawn on a 480-wide surface
        {1080, 2.25f, 800, 200},  // a surface as fine as the pictures keeps them whole
        {480, 1, 800, 200},       // pictures at the layout's own density are kept whole
        {480, 4.5f, 200, 200},    // two copies go
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surfaceWidth);
        SCOPED_TRACE(c.density);
        engine::testing::TestStage stage({c.surfaceWidth, c.surfaceWidth * 5 / 3}, "");
        stage.textures().setAssetDensity(c.density);
        stage.addPicture("big.png", 800, 600, {255, 0, 0, 255}, Color{0, 0, 255, 255});
        auto t = stage.textures().load("big.png");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 800);
        EXPECT_EQ(t->height(), 600);
        EXPECT_EQ(widthOf(t->levelFor(1)), c.finest);
        EXPECT_EQ(widthOf(t->levelFor(0.2f)), c.drawnAtAFifth);
    }
}
