// Prints, for a 1080 x 1920 window:
//   the time to open a list of 500 saved drawings over the time to decode them all (at most 1/20);
//   the memory that scrolling through the whole list adds (at most 100 MiB);
//   the time of the thousandth stroke on a board over that of the first (about 1).
#include <SDL_image.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/platform/memory.h"
#include "engine/render/render_texture.h"
#include "engine/support/test_stage.h"
#include "engine/ui/list_view.h"
#include "learning/characters/game625_scenes.h"
#include "storage/sqlite_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDrawings = 500, kWidth = 1080, kHeight = 1920;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// A drawing as a board saves it: the whole window, transparent but for one stroke.
std::vector<unsigned char> drawing() {
    std::vector<unsigned char> px(std::size_t(kWidth) * kHeight * 4, 0);
    for (int y = 900; y < 960; ++y)
        for (int x = 200; x < 880; ++x) px[(std::size_t(y) * kWidth + x) * 4 + 3] = 255;
    return px;
}

void listOfDrawings(engine::testing::TestStage& stage) {
    auto px = drawing();
    SqliteManager db;
    db.openOrCreateSqliteDatebase();
    db.createTable_font_game625();
    std::vector<std::string> paths;
    for (int i = 1; i <= kDrawings; ++i) {
        std::string path = stage.writableFolder() + "/image_" + std::to_string(i) + "_1.png";
        engine::writePng(path, px, kWidth, kHeight);
        db.insertTable_font_game625(1, 1, "->2026-1-1 8:0", path);
        paths.push_back(path);
    }
    db.closeDataBase();

    auto start = Clock::now();
    for (const auto& p : paths) SDL_FreeSurface(IMG_Load(p.c_str()));
    double decodeAll = seconds(start);

    long before = residentKiB();
    start = Clock::now();
    stage.director().replaceScene(Game625RecordSence::createScene(1));
    stage.frames(2);  // the replacement, then the first frame of the list
    double open = seconds(start);

    malloc_trim(0);
    long opened = residentKiB();
    engine::ListView* list = nullptr;
    for (auto& c : stage.director().runningScene()->children().front()->children())
        if (auto* l = dynamic_cast<engine::ListView*>(c.get())) list = l;
    long peak = residentKiB();
    for (int step = 0; step <= 100 && list; ++step) {
        list->jumpToPercent({0, float(step)});
        stage.frames(2);
        peak = std::max(peak, residentKiB());
    }
    std::printf("list of %d drawings at %dx%d: open %.3f s, decode all %.3f s, ratio %.4f (at most 0.05)\n", kDrawings,
                kWidth, kHeight, open, decodeAll, open / decodeAll);
    stage.frames(4);
    malloc_trim(0);  // what the allocator keeps of freed decoding buffers is not the list's
    long after = residentKiB();
    std::printf(
        "the open list takes %.1f MiB; scrolling through it added %.1f MiB at its peak and %.1f MiB at its end "
        "(at most 100)\n",
        double(opened - before) / 1024, double(peak - opened) / 1024, double(after - opened) / 1024);
}

void strokes(engine::testing::TestStage& stage) {
    stage.director().replaceScene(Game625WriteSence::createScene(1, 1));
    stage.frames(2);
    // Straight to the input, without frames between the moves: what is measured is the stamping alone.
    auto* scene = stage.director().inputScene();
    auto stroke = [&](int i) {
        float y = 300 + float(i % 40) * 10;
        auto start = Clock::now();
        stage.input().touchDown(scene, 0, {200, y});
        for (int k = 1; k <= 20; ++k) stage.input().touchMove(scene, 0, {200 + 34.f * float(k), y});
        stage.input().touchUp(scene, 0, {880, y});
        return seconds(start);
    };
    double first = 0, thousandth = 0;
    constexpr int kSamples = 20;
    for (int i = 0; i < kSamples; ++i) first += stroke(i);
    for (int i = kSamples; i < 1000 - kSamples; ++i) stroke(i);
    for (int i = 0; i < kSamples; ++i) thousandth += stroke(i);
    std::printf("board: strokes 1-%d took %.2f ms each, strokes %d-1000 %.2f ms each, ratio %.2f (about 1)\n", kSamples,
                first / kSamples * 1e3, 1000 - kSamples + 1, thousandth / kSamples * 1e3, thousandth / first);
}

}  // namespace

int main() {
    engine::mapLargeBuffersApart();  // as the app runs: the list's memory, not the allocator's defaults
    engine::testing::TestStage stage({kWidth, kHeight}, "");
    stage.director().setFrameInterval(0.025);
    for (const char* p : {"game625_writebg.png", "game625_record_bg.png", "game625_write_userbg.png"})
        stage.addPicture(p, 480, 800);
    stage.addPicture("point_black.png", 24, 24, {0, 0, 0, 255});
    stage.addPicture("game625_record_listbg.png", 500, 300);
    stage.addPicture("game625_record_listbg_light.png", 500, 300);
    for (const char* p : {"btn_fallback4.png", "game625_write_demobg.png", "game625_record_list_btn_del.png",
                          "game625_record_list_btn_del_light.png", "game625_write_btn_back.png",
                          "game625_write_btn_clear.png", "game625_write_btn_save.png"})
        stage.addPicture(p, 90, 90);
    listOfDrawings(stage);
    strokes(stage);
}
