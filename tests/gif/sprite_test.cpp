// The GIF sprites on a headless stage, driven by the engine's frame loop on a virtual clock of 25 ms frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/texture_cache.h"
#include "engine/support/test_stage.h"
#include "gif/gif_sprite.h"
#include "gif/stroke_order.h"
#include "gif_maker.h"

using namespace gif;
using giftest::GifSpec;
using giftest::solid;

namespace {

// Each test gets its own stage, asset folder and running scene, so no texture or file carries over
// to the next one. Tests write a GIF with asset(), hand its full path to a sprite, and move time
// only through frames() or the director.
class GifSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage_ = std::make_unique<engine::testing::TestStage>(engine::Size{240, 400}, "");
        // The interval is in seconds: frames(4) moves a playing sprite on by 100 ms, with no real
        // waiting.
        stage_->director().setFrameInterval(0.025);
        dir_ = stage_->assetFolder();
        std::filesystem::create_directories(dir_ / "bihua");
        scene_ = engine::Scene::create();
        stage_->director().runWithScene(scene_);
        frames(1);
    }
    void TearDown() override {
        scene_.reset();  // its sprites remove their textures from the cache, which goes with the stage
        stage_.reset();
    }
    void frames(int n) { stage_->frames(n); }
    std::unique_ptr<engine::testing::TestStage> stage_;
    std::filesystem::path dir_;  // the asset folder
    // Puts a file into the asset folder and returns its full path.
    std::string asset(const std::string& name, const std::vector<unsigned char>& bytes) {
        auto path = dir_ / name;
        EXPECT_TRUE(giftest::writeFile(path.string(), bytes));
        return path.string();
    }
    // Four frames of 100, 50, 50 and 200 ms (stored 10, 0, 4 and 20 hundredths): 400 ms in all.
    static std::vector<unsigned char> timed() {
        GifSpec s;
        s.width = 6, s.height = 4;
        s.globalMap = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        int delays[] = {10, 0, 4, 20};
        for (int i = 0; i < 4; ++i) {
            // Each frame after the first paints one column, at x = i in map colour i, so a frame
            // shown too early or too late looks different.
            s.frames.push_back(solid(i, 0, 1, 4, std::uint8_t(i)));
            s.frames.back().delay = delays[i];
        }
        // This replaces the whole frame, with the delay the loop gave it. The new one must bring a
        // delay of 10 by itself, or the round would not last 400 ms.
        s.frames[0] = solid(0, 0, 6, 4, 0);
        return giftest::makeGif(s);
    }
    // The frame expected at a time, worked out apart from the sprite's own code. A boundary
    // belongs to the earlier frame: 100 ms is still frame 0, 125 ms is frame 1, and 425 ms wraps
    // to 25 ms and gives frame 0 again.
    static int frameAt(std::uint32_t t) {
        t = wrapTime(t, 400);
        return t <= 100 ? 0 : t <= 150 ? 1 : t <= 200 ? 2 : 3;
    }

    std::shared_ptr<engine::Scene> scene_;
};

}  // namespace

TEST_F(GifSpriteTest, PlaysAtItsOwnDelaysWithTheFloorAndLoops) {
    auto sprite = InstantGifData::create(asset("bihua/4E00.gif", timed()).c_str());
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->animated());
    scene_->addChild(sprite);
    EXPECT_EQ(sprite->contentSize(), (engine::Size{6, 4}));
    auto texture = sprite->texture();
    int uploads = 0;
    std::uint32_t t = 0;
    for (int k = 1; k <= 48; ++k) {  // 1.2 s: three times round
        frames(1);
        std::uint32_t before = t;
        t = wrapTime(t + 25, 400);  // 400 itself stays: it is the last frame's last moment
        EXPECT_EQ(sprite->movie()->getTime(), t);
        EXPECT_EQ(sprite->movie()->currentFrame(), frameAt(t)) << "at " << t << " ms";
        bool changed = sprite->texture() != texture;
        // Compares in both directions: a missing upload on a frame change fails, and so does a
        // needless upload while the frame stays.
        EXPECT_EQ(changed, frameAt(t) != frameAt(before)) << "a new texture exactly when the frame changes, at " << t;
        uploads += changed;
        texture = sprite->texture();
    }
    // The first round changes at 125, 175 and 225 ms. Later rounds add the return from frame 3 to
    // frame 0, at 425 and 825 ms, which makes 3 + 4 + 4. The run stops at 1200 ms, which wraps to
    // 400, so there is no third return.
    EXPECT_EQ(uploads, 11) << "three changes in the first round, four in each of the next two";
    EXPECT_EQ(engine::textures().get(sprite->getGifFrameName(0)), sprite->texture()) << "one texture, in the cache";
}

TEST_F(GifSpriteTest, AStallIsSkippedAndSubMillisecondStepsAddUp) {
    auto sprite = InstantGifData::create(asset("bihua/4E01.gif", timed()).c_str());
    ASSERT_TRUE(sprite);
    scene_->addChild(sprite);
    // frame() takes microseconds and runs one frame of that length, whatever interval the fixture
    // has set.
    stage_->director().frame(25'000);
    EXPECT_EQ(sprite->movie()->getTime(), 25u);
    // The long step is dropped whole, not cut down to some maximum, so the time stays at 25 ms.
    stage_->director().frame(1'500'000);
    EXPECT_EQ(sprite->movie()->getTime(), 25u) << "a 1.5 s step is a stall, not time";
    stage_->director().frame(1'000'000);
    // 1025 ms less two rounds of 400 leaves 225 ms.
    EXPECT_EQ(sprite->movie()->getTime(), wrapTime(1025, 400)) << "1 s is still time";
    // Cutting each step to 16 ms would give only 960 ms. With the 667 microseconds left over
    // carried on, 60 steps make 1,000,020 microseconds, so 1000 whole milliseconds pass and 2025
    // wraps to 25.
    for (int i = 0; i < 60; ++i) stage_->director().frame(16'667);  // 60 frames a second for a second
    EXPECT_EQ(sprite->movie()->getTime(), wrapTime(1025 + 1000, 400)) << "no millisecond lost a frame";
}

TEST_F(GifSpriteTest, KeepsPlayingWhenItLeavesTheStageAndComesBack) {
    auto sprite = InstantGifData::create(asset("bihua/4E02.gif", timed()).c_str());
    ASSERT_TRUE(sprite);
    scene_->addChild(sprite);
    frames(4);
    // The local pointer keeps the sprite alive while it has no parent.
    sprite->removeFromParent();
    frames(4);
    EXPECT_EQ(sprite->movie()->getTime(), 100u) << "off the stage nothing plays";
    scene_->addChild(sprite);
    frames(2);
    // Play goes on from 100 ms with two frames of 25 ms. The four frames spent off the stage are
    // not caught up.
    EXPECT_EQ(sprite->movie()->getTime(), 150u);
}

TEST_F(GifSpriteTest, ASingleFrameShowsItsPictureAndSchedulesNothing) {
    GifSpec s;
    s.width = 3, s.height = 2;
    s.globalMap = {{0, 0, 0}, {255, 255, 255}};
    s.frames.push_back(solid(0, 0, 3, 2, 1));
    auto sprite = InstantGifData::create(asset("bihua/4E03.gif", giftest::makeGif(s)).c_str());
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->animated());
    // Asked both before and after the sprite joins the scene, since neither creating it nor
    // entering the stage may start the timer.
    EXPECT_FALSE(sprite->scheduled("gif"));
    scene_->addChild(sprite);
    EXPECT_FALSE(sprite->scheduled("gif"));
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->texture()->width(), 3);
    EXPECT_EQ(sprite->contentSize(), (engine::Size{3, 2}));
}

TEST_F(GifSpriteTest, TwoSpritesOfOneFileHaveTheirOwnIdsAndTextures) {
    auto path = asset("bihua/4E04.gif", timed());
    auto a = InstantGifData::create(path.c_str());
    auto b = InstantGifData::create(path.c_str());
    ASSERT_TRUE(a && b);
    // Holds because no other sprite is created between the two.
    EXPECT_EQ(b->instanceId(), a->instanceId() + 1);
    EXPECT_EQ(a->getGifFrameName(0), path + "_instant_" + std::to_string(a->instanceId()));
    EXPECT_NE(a->getGifFrameName(0), b->getGifFrameName(0));
    // The keys are copied out now because a is gone by the time its key is looked up.
    std::string keyA = a->getGifFrameName(0), keyB = b->getGifFrameName(7);
    EXPECT_EQ(keyB, b->getGifFrameName(0)) << "the index is not used";
    // Destroying one sprite takes only its own entry out of the cache. If both used one key, this
    // would pull the texture from under b.
    a.reset();
    EXPECT_FALSE(engine::textures().get(keyA));
    EXPECT_TRUE(engine::textures().get(keyB));
}

TEST_F(GifSpriteTest, InstanceIdsSkip0xFFFFFFFF) {
    std::uint32_t counter = 0;
    EXPECT_EQ(nextInstanceId(counter), 1u);
    // The counter is raised first and then returned: 0xFFFFFFFD gives 0xFFFFFFFE, and the next
    // step passes over 0xFFFFFFFF and lands on 0.
    counter = 0xFFFFFFFD;
    EXPECT_EQ(nextInstanceId(counter), 0xFFFFFFFEu);
    EXPECT_EQ(nextInstanceId(counter), 0u);
    EXPECT_EQ(nextInstanceId(counter), 1u);
}

TEST_F(GifSpriteTest, NamesFilesAndContentsThatAreRefused) {
    auto good = timed();
    // The same good bytes go under each of these names, so only the name can decide the outcome.
    EXPECT_FALSE(InstantGifData::create(asset("bihua/A.GIF", good).c_str())) << "the final f is lowercase only";
    EXPECT_TRUE(InstantGifData::create(asset("bihua/A.GIf", good).c_str()));
    EXPECT_FALSE(InstantGifData::create(asset("bihua/A.png", good).c_str()));
    // Shorter than the four characters of the extension, so a check that counts back from the end
    // has to look at the length first.
    EXPECT_FALSE(InstantGifData::create(".gi"));
    EXPECT_FALSE(InstantGifData::create(nullptr));
    EXPECT_FALSE(InstantGifData::create((dir_ / "bihua/none.gif").c_str()));
    // The name is accepted here and the start of the data is intact, so the refusal has to come
    // from reading the contents.
    std::vector<unsigned char> cut(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    EXPECT_FALSE(InstantGifData::create(asset("bihua/cut.gif", cut).c_str()));
    EXPECT_FALSE(InstantGifData::create(asset("bihua/empty.gif", {}).c_str()));
    const unsigned char huge[] = {'G', 'I', 'F', '8', '9', 'a', 0xB0, 0xB3, 0xB0, 0xB3, 0, 0, 0, 0x3B};
    EXPECT_FALSE(InstantGifData::create(asset("bihua/huge.gif", {huge, huge + sizeof huge}).c_str()));
}

TEST_F(GifSpriteTest, TheStrokeOrderRuleFallsBackToABlackArialLabel) {
    asset("bihua/4E2D.gif", giftest::strokeAnimation(20));
    // This file exists but breaks off after the signature and one byte, so finding a file is not
    // enough to get an animation.
    asset("bihua/4E2E.gif", {'G', 'I', 'F', '8', '9', 'a', 1});
    StrokeOrder shown = strokeOrder("中", "4E2D");
    ASSERT_TRUE(shown.gif);
    EXPECT_FALSE(shown.label);
    // The node is whichever of the two was made, so a caller can place it without asking which.
    EXPECT_EQ(shown.node, shown.gif);
    engine::NodeInfo info;
    shown.gif->describe(info);
    EXPECT_EQ(info.picture, "bihua/4E2D.gif") << "the driver names the asset";
    // Three ways to have no animation: no file for the code, a file that does not decode, and an
    // empty code with an empty character. Each must give a label with the character as its text,
    // even when that is empty.
    for (auto [character, code] : {std::pair<const char*, const char*>{"丯", "4E2F"}, {"丮", "4E2E"}, {"", ""}}) {
        StrokeOrder fallback = strokeOrder(character, code);
        EXPECT_FALSE(fallback.gif) << code;
        ASSERT_TRUE(fallback.label) << code;
        EXPECT_EQ(fallback.node, fallback.label);
        EXPECT_EQ(fallback.label->text(), character);
        EXPECT_EQ(fallback.label->fontSize(), 280);
        EXPECT_EQ(fallback.label->color(), (engine::Color{0, 0, 0, 255}));
        EXPECT_EQ(fallback.label->anchor(), (engine::Vec2{0.5f, 0.5f}));
    }
    EXPECT_EQ(strokeOrderPath(""), "bihua/.gif");
}

TEST_F(GifSpriteTest, WhatIsDrawnIsTheComposedFrame) {
    auto sprite = InstantGifData::create(asset("bihua/4E05.gif", giftest::strokeAnimation(30)).c_str());
    ASSERT_TRUE(sprite);
    sprite->setPosition(120, 200);  // on the 240 x 400 surface: pixels 50..190 across, 130..270 down
    scene_->addChild(sprite);
    for (int round = 0; round < 3; ++round) {
        // The three pictures are taken at 25, 350 and 675 ms of play, so later ones depend on
        // frames composed over earlier ones.
        frames(round == 0 ? 1 : 13);
        stage_->director().render();
        auto surface = stage_->renderer().readSurface();
        const Bitmap* canvas = sprite->movie()->bitmap();
        ASSERT_TRUE(canvas);
        int differ = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 140; ++x) {
                // Both buffers hold four bytes a pixel, top row first, but the surface is 240
                // pixels wide and the canvas 140. The sprite's first pixel lies at (130 x 240 +
                // 50) x 4 = 125,000 in the surface and at 0 in the canvas.
                const unsigned char* s = surface.data() + (std::size_t(130 + y) * 240 + std::size_t(50 + x)) * 4;
                const unsigned char* c = canvas->bytes() + (std::size_t(y) * 140 + std::size_t(x)) * 4;
                // All four bytes have to match, so a difference in alpha alone counts too.
                differ += !std::equal(s, s + 4, c);
            }
        EXPECT_EQ(differ, 0) << "at frame " << sprite->movie()->currentFrame();
    }
}

TEST_F(GifSpriteTest, TheStdioAndCachedVariantsPlayTheSameFrames) {
    auto path = asset("bihua/4E06.gif", timed());
    auto instant = InstantGifData::create(path.c_str());
    auto stdio = std::make_shared<InstantGif>();
    ASSERT_TRUE(stdio->init(path.c_str()));
    auto cached = std::make_shared<CacheGifData>();
    ASSERT_TRUE(cached->init(path.c_str()));
    auto cachedStdio = std::make_shared<CacheGif>();
    ASSERT_TRUE(cachedStdio->init(path.c_str()));
    EXPECT_EQ(cached->frames().size(), 4u);
    EXPECT_EQ(cached->total(), 400u);
    EXPECT_EQ(cached->frames()[1]->delay(), 50u);
    EXPECT_EQ(cached->texture(), engine::textures().get(path + "_0"));
    EXPECT_EQ(cached->frames()[0]->spriteFrame().texture, cachedStdio->frames()[0]->spriteFrame().texture)
        << "the cached frames are shared by name";
    // All four join the scene before the next frame, so their clocks start together and one
    // expected time serves them all.
    for (const auto& node : std::initializer_list<engine::Node::Ptr>{instant, stdio, cached, cachedStdio})
        scene_->addChild(node);
    std::uint32_t t = 0;
    // 40 frames make 1000 ms, two and a half rounds, and leave every sprite at 200 ms, on frame 2.
    // That is the texture whose release is checked below.
    for (int k = 1; k <= 40; ++k) {
        frames(1);
        t = wrapTime(t + 25, 400);
        int expected = frameAt(t);
        EXPECT_EQ(instant->movie()->currentFrame(), expected) << k;
        EXPECT_EQ(stdio->movie()->currentFrame(), expected) << k;
        EXPECT_EQ(cached->shownIndex(), expected) << k;
        EXPECT_EQ(cachedStdio->shownIndex(), expected) << k;
        EXPECT_EQ(cached->texture(), engine::textures().get(path + "_" + std::to_string(expected)));
    }
    // Both steps are needed to destroy the sprite: the scene holds one reference and the local
    // pointer another.
    cachedStdio->removeFromParent();
    cachedStdio.reset();
    EXPECT_TRUE(engine::textures().get(path + "_2")) << "still shown by the other cached sprite";
    cached->removeFromParent();
    cached.reset();
    EXPECT_FALSE(engine::textures().get(path + "_2")) << "nobody shows it now";
    auto notGif = std::make_shared<InstantGif>();
    // The name passes the extension check, so the contents are what is refused.
    EXPECT_FALSE(notGif->init(asset("bihua/text.gif", {'h', 'e', 'l', 'l', 'o', '!', '!'}).c_str()));
    auto missing = std::make_shared<CacheGif>();
    EXPECT_FALSE(missing->init("/nonexistent.gif"));
}

TEST_F(GifSpriteTest, GetTextureShowsAnotherTimeAndRestoresTheMovies) {
    auto path = asset("bihua/4E07.gif", timed());
    GIFMovieData movie;
    ASSERT_TRUE(movie.init(path.c_str()));
    // 30 ms lies in frame 0, away from the frame asked for next, so a time or canvas left where
    // GetTexture put it would show.
    movie.setTime(30);
    auto t = movie.GetTexture(2);  // 400 / 4 x 2 = 200 ms: frame 2
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(movie.getTime(), 30u);
    EXPECT_EQ(movie.currentFrame(), 0);
    ASSERT_TRUE(movie.bitmap());
    EXPECT_EQ(movie.animation()->lastDrawn(), 0) << "the canvas is back at the movie's own time";
    // Index 9 is past the last of the four frames and still yields a picture.
    EXPECT_TRUE(GIFMovieData::StaticGetTexture(path.c_str(), 9));
    EXPECT_FALSE(GIFMovieData::StaticGetTexture("/nonexistent.gif", 0));
}
