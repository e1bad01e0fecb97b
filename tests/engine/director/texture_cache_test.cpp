// A picture loaded for use at once has its size from its header and its pixels from a worker, waited for by the
// first frame that draws it; an asynchronous load's pixels are uploaded when first drawn. Either way the frame
// shows the picture's own colours, and a picture whose pixels cannot be read is named once and draws nothing.
// Past its budget the cache lets go of the pictures nothing holds, least recently used first, but never of one
// it was told to keep, which gives back only its pixels; a picture let go is loaded again when asked for. A kept
// picture that nothing holds or has drawn gives its pixels back until a screen asks for it.
#include "engine/render/texture_cache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/sprite.h"
#include "engine/support/test_stage.h"

using namespace engine;
using engine::testing::widthOf;

namespace {

constexpr Color kSky{40, 120, 220, 255}, kGrass{60, 180, 70, 255};

// Writes a picture of one colour as JPEG (the pinyin module's pictures are JPEG).
void addJpeg(engine::testing::TestStage& stage, const std::string& name, int width, int height, Color c) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SaveJPG(s.get(), (stage.assetFolder() + "/" + name).c_str(), 95), 0);
}

// Writes a picture whose left half is one colour and right half another as QOI, each pixel in a chunk of its
// own.
void addQoi(engine::testing::TestStage& stage, const std::string& name, int width, int height, Color left,
            Color right) {
    std::string file = "qoif";
    for (int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(char(v >> shift & 0xFF));
    file += {4, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = x < width / 2 ? left : right;
            file += {char(0xFF), char(c.r), char(c.g), char(c.b), char(c.a)};
        }
    file += std::string(7, '\0') + '\1';
    std::filesystem::path path = stage.assetFolder() + "/" + name;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(std::ofstream(path, std::ios::binary) << file);
}

// Cuts an asset to its first bytes.
void cutShort(engine::testing::TestStage& stage, const std::string& name, std::size_t bytes) {
    std::filesystem::resize_file(stage.assetFolder() + "/" + name, bytes);
}

// The colour the surface shows at a window point (y up).
Color shownAt(engine::testing::TestStage& stage, Vec2 at) {
    stage.director().render();
    auto px = stage.renderer().readSurface();
    auto i = (std::size_t(stage.size().height - 1 - at.y) * std::size_t(stage.size().width) + std::size_t(at.x)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

bool near(Color a, Color b, int within) {
    return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
}

std::shared_ptr<Sprite> show(engine::testing::TestStage& stage, std::shared_ptr<Texture> t, Vec2 at) {
    auto s = Sprite::create(std::move(t));
    s->setPosition(at);
    stage.scene().addChild(s);
    return s;
}

}  // namespace

TEST(TextureCache, APictureIsInUseAtOnceAndShowsItsOwnColours) {
    engine::testing::TestStage stage({240, 400}, "");
    stage.addPicture("sky.png", 60, 40, kSky);
    addJpeg(stage, "grass.jpg", 50, 30, kGrass);
    auto sky = stage.textures().load("sky.png");
    auto grass = stage.textures().load("grass.jpg");
    ASSERT_TRUE(sky && grass);
    EXPECT_EQ(sky->size(), (Size{60, 40})) << "from the header, before any pixel is decoded";
    EXPECT_EQ(grass->size(), (Size{50, 30}));
    EXPECT_EQ(stage.textures().load("sky.png"), sky) << "loaded once";
    show(stage, sky, {60, 300});
    show(stage, grass, {180, 300});
    stage.frames(1);
    EXPECT_TRUE(near(shownAt(stage, {60, 300}), kSky, 0));
    EXPECT_TRUE(near(shownAt(stage, {180, 300}), kGrass, 4)) << "JPEG is lossy";
    EXPECT_TRUE(stage.missing.empty());
}

TEST(TextureCache, AnAsynchronousLoadIsUploadedWhenFirstDrawn) {
    engine::testing::TestStage stage({240, 400}, "");
    stage.addPicture("grass.png", 40, 40, kGrass);
    std::shared_ptr<Texture> arrived;
    int calls = 0;
    stage.textures().loadAsync("grass.png", [&](std::shared_ptr<Texture> t) {
        arrived = std::move(t);
        ++calls;
    });
    stage.frames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->size(), (Size{40, 40}));
    EXPECT_EQ(stage.textures().get("grass.png"), arrived);
    show(stage, arrived, {120, 200});
    stage.frames(1);
    EXPECT_TRUE(near(shownAt(stage, {120, 200}), kGrass, 0));
}

TEST(TextureCache, APictureWhosePixelsCannotBeReadIsNamedOnceAndDrawsNothing) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "never drawn");
        engine::testing::TestStage stage({240, 400}, "");
        stage.addPicture("torn.png", 400, 300, kSky);
        cutShort(stage, "torn.png", 60);  // the header and the first bytes of the pixels
        auto torn = stage.textures().load("torn.png");
        ASSERT_TRUE(torn) << "its header reads";
        EXPECT_EQ(torn->size(), (Size{400, 300}));
        if (drawn) show(stage, torn, {120, 200});
        stage.frames(2);
        EXPECT_EQ(stage.missing, std::vector<std::string>{"torn.png"});
        EXPECT_EQ(shownAt(stage, {120, 200}).r, 0) << "nothing drawn over the cleared surface";
        EXPECT_FALSE(stage.textures().get("torn.png"));
        EXPECT_FALSE(stage.textures().load("torn.png")) << "not tried again";
        stage.frames(1);
        EXPECT_EQ(stage.missing.size(), 1u);
    }
}

TEST(TextureCache, APictureOfOneColourIsKeptAsOnePixelAndDrawsTheSame) {
    engine::testing::TestStage stage({240, 400}, "");
    stage.addPicture("shade.png", 400, 300, kSky);
    stage.addPicture("halves.png", 400, 300, kSky, kGrass);
    auto shade = stage.textures().load("shade.png");
    ASSERT_TRUE(shade);
    EXPECT_EQ(widthOf(shade->levelFor(1)), 1);
    EXPECT_EQ(widthOf(shade->levelFor(0.1f)), 1);
    EXPECT_EQ(shade->size(), (Size{400, 300})) << "it keeps its size";
    EXPECT_EQ(widthOf(stage.textures().load("halves.png")->levelFor(1)), 200) << "two colours keep their copies";
    auto s = show(stage, shade, {120, 200});
    s->setScale(0.5f);  // 200 x 150 window pixels from (20, 125)
    stage.frames(1);
    for (Vec2 at : {Vec2{21, 126}, Vec2{120, 200}, Vec2{218, 273}}) EXPECT_TRUE(near(shownAt(stage, at), kSky, 0));
    EXPECT_EQ(shownAt(stage, {18, 200}).b, 0) << "and nothing past its edge";
}

TEST(TextureCache, WithNoWorkerFreeTheMainThreadDecodesThePicture) {
    engine::testing::TestStage stage({480, 800}, "");  // a surface that needs every copy
    stage.addPicture("sky.png", 60, 40, kSky, kGrass);
    auto resolve = [&](const std::string& f) { return stage.files().fullPathForAsset(f); };
    auto post = [&](std::function<void()> task) { stage.director().post(std::move(task)); };
    std::shared_ptr<Texture> sky, orphan;
    {
        TextureCache idle(stage.renderer(), resolve, post, 0);
        sky = idle.load("sky.png");
        orphan = idle.load(stage.assetFolder() + "/sky.png");  // the same file under another name
        ASSERT_TRUE(sky && orphan);
        EXPECT_EQ(widthOf(sky->levelFor(1)), 60);
    }
    EXPECT_FALSE(orphan->levelFor(1)) << "a picture that outlives its cache undecoded draws nothing";
}

TEST(TextureCache, TheHalfSizeCopyStandsInWhereTheSurfaceNeedsNoMore) {
    struct Case {
        const char* what;
        float surfaceWidth;
        int halfWidth, halfHeight;
        std::size_t halfBytes;  // 0: whole
        Color shown;
        bool qoi = false;  // the copy in QOI under the picture's name, as the asset builder writes a drawing's
    };
    const Case cases[] = {
        {"a surface half as fine takes the copy", 240, 100, 75, 0, kGrass},
        {"a copy in QOI", 240, 100, 75, 0, kGrass, true},
        {"a copy of another size is not the picture halved", 240, 100, 74, 0, kSky},
        {"a QOI copy of another size", 240, 100, 74, 0, kSky, true},
        {"a copy whose pixels cannot be read", 240, 100, 75, 60, kSky},
        {"a QOI copy cut short", 240, 100, 75, 60, kSky, true},
        {"a surface as fine as the picture needs the picture", 480, 100, 75, 0, kSky},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool async : {false, true}) {
            SCOPED_TRACE(async ? "asynchronous" : "in use at once");
            engine::testing::TestStage stage({c.surfaceWidth, c.surfaceWidth * 5 / 3}, "");
            stage.addPicture("sky.png", 201, 151, kSky, Color{255, 0, 0, 255});  // odd sizes halve down
            if (c.qoi)
                addQoi(stage, "half-size/sky.png", c.halfWidth, c.halfHeight, kGrass, Color{0, 0, 255, 255});
            else
                stage.addPicture("half-size/sky.png", c.halfWidth, c.halfHeight, kGrass, Color{0, 0, 255, 255});
            if (c.halfBytes) cutShort(stage, "half-size/sky.png", c.halfBytes);
            std::shared_ptr<Texture> sky;
            if (async)
                stage.textures().loadAsync("sky.png", [&](std::shared_ptr<Texture> t) { sky = std::move(t); });
            else
                sky = stage.textures().load("sky.png");
            stage.frames(1);
            ASSERT_TRUE(sky);
            show(stage, sky, {c.surfaceWidth / 4, c.surfaceWidth / 2});
            stage.frames(1);
            EXPECT_EQ(sky->size(), (Size{201, 151})) << "the picture keeps its own size";
            EXPECT_EQ(widthOf(sky->levelFor(1)), c.surfaceWidth < 480 ? 100 : 201);
            EXPECT_TRUE(near(shownAt(stage, {c.surfaceWidth / 4 - 20, c.surfaceWidth / 2}), c.shown, 0));
            EXPECT_TRUE(stage.missing.empty()) << "a copy that does not do is no missing picture";
        }
    }
}

namespace {

// A cache of its own with one worker and room for three and a half of the pictures `addNumbered` writes.
struct SmallCache {
    explicit SmallCache(engine::testing::TestStage& stage)
        : cache(
              stage.renderer(), [&stage](const std::string& f) { return stage.files().fullPathForAsset(f); },
              [&stage](std::function<void()> task) { stage.director().post(std::move(task)); }, 1, budget()) {}
    static std::size_t pictureBytes() { return 40 * 40 * 4 / 3 * 4; }  // with its smaller copies, as expected
    static std::size_t budget() { return pictureBytes() * 7 / 2; }
    TextureCache cache;
};

// Pictures of 40 x 40 in two colours, each its own: p1.png, p2.png…
Color colourOf(int n) {
    return {std::uint8_t(20 * n), std::uint8_t(255 - 20 * n), 90, 255};
}
void addNumbered(engine::testing::TestStage& stage, int count) {
    for (int n = 1; n <= count; ++n)
        stage.addPicture("p" + std::to_string(n) + ".png", 40, 40, colourOf(n), Color{255, 255, 255, 255});
}

}  // namespace

TEST(TextureCache, PicturesNothingHoldsAreLetGoLeastRecentlyUsedFirst) {
    engine::testing::TestStage stage({480, 800}, "");
    addNumbered(stage, 6);
    SmallCache small(stage);
    TextureCache& cache = small.cache;
    auto held = show(stage, cache.load("p1.png"), {100, 700});  // drawn in every frame below
    cache.keep("p2.png");
    {  // drawn once, then the least recently used of all
        auto once = show(stage, cache.load("p2.png"), {300, 700});
        stage.frames(1);
        once->removeFromParent();
    }
    for (const char* name : {"p3.png", "p4.png", "p5.png"}) EXPECT_TRUE(cache.load(name));
    EXPECT_TRUE(cache.get("p3.png")) << "asked for again: now used after p4 and p5";
    cache.trim();
    EXPECT_LE(cache.bytes(), SmallCache::pictureBytes() * 3) << "three pictures' pixels of five";
    EXPECT_FALSE(cache.get("p4.png")) << "p2 gives back its pixels, then p4 goes, the least recently used";
    for (const char* name : {"p1.png", "p3.png", "p5.png"}) EXPECT_TRUE(cache.get(name)) << name;

    // p1 has been in the cache longest, but it was drawn after p3 was last asked for.
    stage.frames(1);
    held->removeFromParent();
    held.reset();
    EXPECT_TRUE(cache.load("p6.png"));
    cache.trim();
    EXPECT_FALSE(cache.get("p3.png"));
    EXPECT_TRUE(cache.get("p1.png")) << "drawing is using";

    // A picture let go is loaded again when asked for, and one kept for good is there by name all along and
    // decoded again: the first frame shows both.
    auto again = cache.load("p4.png");
    auto kept = cache.get("p2.png");
    ASSERT_TRUE(again && kept);
    show(stage, again, {240, 400});
    show(stage, kept, {240, 200});
    stage.frames(1);
    EXPECT_TRUE(near(shownAt(stage, {230, 400}), colourOf(4), 0));
    EXPECT_TRUE(near(shownAt(stage, {230, 200}), colourOf(2), 0));
    EXPECT_TRUE(stage.missing.empty());
}

TEST(TextureCache, ALongTourStaysWithinTheBudgetAndKeepsWhatIsKeptForGood) {
    engine::testing::TestStage stage({480, 800}, "");
    addNumbered(stage, 10);
    SmallCache small(stage);
    TextureCache& cache = small.cache;
    // As the loading screen does: asked for once and taken by name later, here only at the end, so that it is
    // the least recently used picture all through the tour.
    cache.keep("p10.png");
    std::shared_ptr<Texture> loaded;
    cache.loadAsync("p10.png", [&](std::shared_ptr<Texture> t) { loaded = std::move(t); });
    cache.waitIdle();
    stage.frames(1);
    ASSERT_TRUE(loaded);
    loaded.reset();
    // Screens of two pictures each, one after another through nine pictures, so that most come back after
    // they have been let go.
    std::vector<std::shared_ptr<Sprite>> screen;
    for (int change = 0; change < 200; ++change) {
        SCOPED_TRACE(change);
        for (auto& s : screen) s->removeFromParent();
        screen.clear();
        int first = change % 9 + 1, second = (change * 4 + 2) % 9 + 1;
        screen.push_back(show(stage, cache.load("p" + std::to_string(first) + ".png"), {100, 400}));
        screen.push_back(show(stage, cache.load("p" + std::to_string(second) + ".png"), {380, 400}));
        stage.frames(1);
        cache.trim();
        ASSERT_LE(cache.bytes(), SmallCache::budget());
        ASSERT_TRUE(near(shownAt(stage, {90, 400}), colourOf(first), 0)) << "nothing blank on the first frame";
        ASSERT_TRUE(near(shownAt(stage, {370, 400}), colourOf(second), 0));
    }
    auto kept = cache.get("p10.png");
    ASSERT_TRUE(kept) << "the picture kept for good is still there";
    show(stage, kept, {240, 700});
    stage.frames(1);
    EXPECT_TRUE(near(shownAt(stage, {230, 700}), colourOf(10), 0));
    EXPECT_TRUE(stage.missing.empty());
}

TEST(TextureCache, PicturesDecodedAheadAreTakenWhenAskedForAndShowTheirOwnColours) {
    for (bool sameCopies : {true, false}) {
        SCOPED_TRACE(sameCopies ? "decoded ahead for this surface" : "ahead for another density");
        engine::testing::TestStage stage({480, 800}, "");
        stage.addPicture("sky.png", 60, 40, kSky, kGrass);
        stage.addPicture("grass.png", 50, 30, kGrass, kSky);
        auto resolve = [&](const std::string& f) { return stage.files().fullPathForAsset(f); };
        auto ahead =
            std::make_shared<DecodeAhead>(resolve, std::vector<std::string>{"sky.png", "grass.png", "gone.png"},
                                          stage.size(), sameCopies ? 1.f : 2.25f, 2);
        TextureCache cache(
            stage.renderer(), resolve, [&](std::function<void()> task) { stage.director().post(std::move(task)); }, 1);
        cache.useDecodedAhead(ahead);
        auto sky = cache.load("sky.png");  // as the loading screen's background
        std::shared_ptr<Texture> grass, gone;
        int calls = 0;
        cache.loadAsync("grass.png", [&](std::shared_ptr<Texture> t) { grass = std::move(t), ++calls; });
        cache.loadAsync("gone.png", [&](std::shared_ptr<Texture> t) { gone = std::move(t), ++calls; });
        cache.waitIdle();
        stage.frames(1);
        ASSERT_EQ(calls, 2);
        ASSERT_TRUE(sky && grass);
        EXPECT_FALSE(gone);
        EXPECT_EQ(stage.missing, std::vector<std::string>{"gone.png"});
        EXPECT_EQ(ahead->empty(), sameCopies) << "pixels with other copies are not taken";
        show(stage, sky, {100, 400});
        show(stage, grass, {300, 400});
        stage.frames(1);
        EXPECT_TRUE(near(shownAt(stage, {80, 400}), kSky, 0));
        EXPECT_TRUE(near(shownAt(stage, {290, 400}), kGrass, 0));
        EXPECT_EQ(widthOf(sky->levelFor(1)), 60);
    }
}

TEST(TextureCache, KeptPicturesNothingHoldsGiveTheirPixelsBackUntilAskedFor) {
    engine::testing::TestStage stage({480, 800}, "");
    addNumbered(stage, 3);
    SmallCache small(stage);
    TextureCache& cache = small.cache;
    // As the loading screen and the screen after it: three kept pictures preloaded, of which the next screen
    // holds one.
    std::shared_ptr<Texture> held;
    for (const char* name : {"p1.png", "p2.png", "p3.png"}) {
        cache.keep(name);
        cache.loadAsync(name, [&held, name](std::shared_ptr<Texture> t) {
            if (std::string(name) == "p1.png") held = std::move(t);
        });
    }
    cache.waitIdle();
    stage.frames(1);
    ASSERT_TRUE(held);
    std::size_t decoded = cache.bytes();
    // A load whose completion has not run yet may be what takes one of them.
    cache.loadAsync("p1.png", [](const std::shared_ptr<Texture>&) {});
    cache.trim();
    EXPECT_EQ(cache.bytes(), decoded) << "a completion still to run: nothing goes back";
    stage.frames(1);
    cache.trim();
    EXPECT_EQ(cache.bytes(), decoded / 3) << "only the held picture keeps its pixels";

    // Asked for again by name: there at once, decoded again, and the frame that draws it shows it.
    auto p2 = cache.get("p2.png");
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->size(), (Size{40, 40}));
    show(stage, p2, {240, 400});
    stage.frames(1);
    EXPECT_TRUE(near(shownAt(stage, {230, 400}), colourOf(2), 0));
    cache.trim();
    EXPECT_EQ(cache.bytes(), decoded / 3 * 2) << "a picture drawn keeps its pixels";
    EXPECT_TRUE(stage.missing.empty());
}
