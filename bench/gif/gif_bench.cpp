// The stroke-order GIF sprite against the least any player must do, on a realistic file (140 x 140, each
// frame painting a 12 x 12 rectangle of the stroke). Run: build/quillpad-bench-gif
//   Open/N:          InstantGifData::create of an N-frame file: read, decode, compose frame 0, upload it.
//   SlurpUpload/N:   the same file read, decoded by giflib's DGifSlurp alone, plus one texture upload.
//   Advance/K:       the sprite steps from frame K - 1 to frame K: compose one frame and upload it.
//   MovieAdvance/K:  the same step without the upload: the clock and the compositor alone.
//   Decode/N, Slurp/N: the bytes in memory decoded through the guard into a movie, and by DGifSlurp alone.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "gif/gif_maker.h"  // in tests/
#include "gif/gif_sprite.h"
#include "host/stage.h"

namespace {

struct Stage {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quillpad-bench-gif-" + std::to_string(::getpid()));
    std::optional<host::SdlWindow> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FileUtils> files;
    std::unique_ptr<engine::TextureCache> textures;

    Stage() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_Init(SDL_INIT_VIDEO);
        std::filesystem::create_directories(dir / "assets/bihua");
        host::prepareApp();
        window = host::SdlWindow::open("bench", {480, 800}, false);
        if (!window) std::abort();
        renderer = std::make_unique<engine::Renderer>(window->renderer.get(), engine::Size{480, 800});
        files = std::make_unique<engine::FileUtils>((dir / "assets").string(), dir.string());
        textures = std::make_unique<engine::TextureCache>(
            *renderer, [this](const std::string& n) { return files->fullPathForAsset(n); },
            [](const std::function<void()>&) {}, 0);
        engine::Services s;
        s.renderer = renderer.get();
        s.files = files.get();
        s.textures = textures.get();
        engine::install(s);
    }
    ~Stage() {
        engine::install({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string file(int frames) {
        auto path = dir / "assets/bihua" / (std::to_string(frames) + ".gif");
        if (!std::filesystem::exists(path)) giftest::writeFile(path.string(), giftest::strokeAnimation(frames));
        return path.string();
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void Open(benchmark::State& state) {
    std::string path = stage().file(int(state.range(0)));
    for (auto _ : state) {
        auto sprite = gif::InstantGifData::create(path.c_str());
        if (!sprite) {
            state.SkipWithError("no sprite");
            break;
        }
        benchmark::DoNotOptimize(sprite->texture());
    }
}

struct Memory {
    const std::string* bytes;
    std::size_t at = 0;
};
int readMemory(GifFileType* f, GifByteType* into, int n) {
    auto* m = static_cast<Memory*>(f->UserData);
    std::size_t k = std::min(std::size_t(n), m->bytes->size() - m->at);
    std::copy_n(m->bytes->data() + m->at, k, into);
    m->at += k;
    return int(k);
}

void SlurpUpload(benchmark::State& state) {
    std::string path = stage().file(int(state.range(0)));
    for (auto _ : state) {
        auto bytes = engine::files().readAll(path);
        Memory m{&*bytes};
        int error = 0;
        GifFileType* f = DGifOpen(&m, readMemory, &error);
        if (!f || DGifSlurp(f) != GIF_OK) {
            state.SkipWithError("slurp");
            DGifCloseFile(f, &error);
            break;
        }
        std::vector<unsigned char> pixels(std::size_t(f->SWidth) * std::size_t(f->SHeight) * 4);
        auto texture =
            engine::textures().add("slurp", engine::Image::fromRgba(pixels.data(), f->SWidth, f->SHeight, true));
        benchmark::DoNotOptimize(texture);
        engine::textures().remove("slurp");
        DGifCloseFile(f, &error);
    }
}

void Decode(benchmark::State& state) {
    auto bytes = giftest::strokeAnimation(int(state.range(0)));
    for (auto _ : state) {
        gif::GIFMovieData movie;
        if (!movie.initWithData(bytes.data(), long(bytes.size()))) state.SkipWithError("decode");
        benchmark::DoNotOptimize(movie.animation());
    }
}

void Slurp(benchmark::State& state) {
    auto data = giftest::strokeAnimation(int(state.range(0)));
    std::string bytes(data.begin(), data.end());
    for (auto _ : state) {
        Memory m{&bytes};
        int error = 0;
        GifFileType* f = DGifOpen(&m, readMemory, &error);
        if (!f || DGifSlurp(f) != GIF_OK) state.SkipWithError("slurp");
        DGifCloseFile(f, &error);
    }
}

// The time at which frame k - 1 ends: one millisecond later is frame k.
std::uint32_t endOf(const gif::GifMovieBase& movie, int k) {
    std::uint32_t t = 0;
    for (int i = 0; i < k; ++i) t += movie.animation()->clock().delay(i);
    return t;
}

// Times one step from frame k - 1 into frame k, with the canvas set back to frame k - 1 before each.
template <typename Step>
void stepIntoFrame(benchmark::State& state, Step step) {
    int k = int(state.range(0));
    auto sprite = gif::InstantGifData::create(stage().file(120).c_str());
    gif::GifMovieBase& movie = *sprite->movie();
    std::uint32_t before = endOf(movie, k);
    for (auto _ : state) {
        state.PauseTiming();
        movie.setTime(before);
        movie.bitmap();  // the canvas shows frame k - 1
        state.ResumeTiming();
        step(*sprite, movie);
    }
    if (movie.currentFrame() != k) state.SkipWithError("not at frame k");
}

void Advance(benchmark::State& state) {
    stepIntoFrame(state, [](gif::InstantGifData& sprite, gif::GifMovieBase&) { sprite.updateGif(1); });  // uploaded
}

void MovieAdvance(benchmark::State& state) {
    stepIntoFrame(state, [](gif::InstantGifData&, gif::GifMovieBase& movie) {
        movie.appendTime(1);
        benchmark::DoNotOptimize(movie.bitmap());
    });
}

}  // namespace

BENCHMARK(Open)->Arg(20)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlurpUpload)->Arg(20)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode)->Arg(20)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(Slurp)->Arg(20)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(Advance)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(MovieAdvance)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
