// Prints, for a 1080 x 1920 window and the 118 rows of the first book:
//   the time to build the reader and draw its first frame over the time to rasterise all its labels (at most
//   1/10);
//   the time of a scrolled frame at row 118 over that at row 1 (about 1).
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/support/test_stage.h"
#include "engine/ui/list_view.h"
#include "learning/classics/game615_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080, kHeight = 1920, kRows = 118, kScrolledFrames = 200;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

engine::ListView* rowList(engine::testing::TestStage& stage) {
    for (auto& c : stage.director().runningScene()->children().front()->children())
        if (auto* l = dynamic_cast<engine::ListView*>(c.get())) return l;
    return nullptr;
}

// Frames that each move the list by a pixel and back, so that the same rows stay in view.
double scrolledFrames(engine::testing::TestStage& stage, engine::ListView& list, int row) {
    list.jumpToItem(row - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
    stage.frames(2);
    engine::Vec2 at = list.contentOffset();
    float step = at.y + 1 <= 0 ? 1.f : -1.f;  // into the content, not against its end
    auto start = Clock::now();
    for (int i = 0; i < kScrolledFrames; ++i) {
        list.setContentOffset({at.x, at.y + step * float(i % 2)});
        stage.frames(1);
    }
    return seconds(start) / kScrolledFrames;
}

}  // namespace

int main() {
    engine::testing::TestStage stage({kWidth, kHeight}, QUILLPAD_ASSETS);
    stage.director().setFrameInterval(0.025);
    engine::texts().load(stage.files().fullPathForAsset("strings.plist"));
    if (auto density = stage.files().readAll(stage.files().fullPathForAsset("picture-density.txt")))
        stage.textures().setAssetDensity(std::stof(*density));
    auto start = Clock::now();
    stage.director().replaceScene(Game615GameSence::createScene(1));  // pictures and fonts come into the caches
    stage.frames(2);
    double cold = seconds(start);

    start = Clock::now();
    stage.director().replaceScene(Game615GameSence::createScene(1));
    stage.frames(2);  // the replacement, then the first frame of the reader
    double open = seconds(start);

    engine::ListView* list = rowList(stage);
    if (!list) return 1;
    // Every label is rasterised once as the list passes row by row; the same frames without a move are taken off.
    start = Clock::now();
    for (int row = 1; row <= kRows; ++row) stage.frames(1);
    double still = seconds(start);
    start = Clock::now();
    for (int row = 1; row <= kRows; ++row) {
        list->jumpToItem(row - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
        stage.frames(1);
    }
    double rasterise = seconds(start) - still;
    std::printf(
        "reader of %d rows at %dx%d: build and first frame %.3f s (%.3f s with the pictures and fonts still to "
        "load), rasterising every label %.3f s, ratio %.3f (at most 0.1)\n",
        kRows, kWidth, kHeight, open, cold, rasterise, open / rasterise);

    double first = scrolledFrames(stage, *list, 1), last = scrolledFrames(stage, *list, kRows);
    std::printf("a scrolled frame: %.2f ms at row 1, %.2f ms at row %d, ratio %.2f (about 1)\n", first * 1e3,
                last * 1e3, kRows, last / first);
}
