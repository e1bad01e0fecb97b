#include "builder_fixture.h"

#include <unistd.h>

#include <fstream>

#include "core/files.h"
#include "core/process.h"

namespace fs = std::filesystem;

void BuilderFixture::SetUp() {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = fs::temp_directory_path() / ("quillpad-assets-" + std::to_string(getpid()) + "-" + test);
    freshContent();
}

void BuilderFixture::TearDown() { fs::remove_all(root_); }

void BuilderFixture::freshContent() {
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(fs::path(QUILLPAD_ASSETS_FIXTURE) / "content", content(), fs::copy_options::recursive);
}

BuildRun BuilderFixture::build(const std::string& name) {
    auto r = assets::runProcess({QUILLPAD_ASSETS_TOOL, "--content", content().string(), "--out", out(name).string(),
                                 "--npm", (fs::path(QUILLPAD_ASSETS_FIXTURE) / "npm").string(), "-j", "4"},
                                root_);
    return {r.status, r.output};
}

void BuilderFixture::write(const std::string& file, const std::string& text) {
    fs::create_directories((content() / file).parent_path());
    std::ofstream(content() / file, std::ios::binary | std::ios::trunc) << text;
}

std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), 24) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
    auto big = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {big(16), big(20)};
}

int mp3Rate(const fs::path& file) {
    std::string s = fs::exists(file) ? assets::readFile(file) : "";
    for (size_t i = 0; i + 3 < s.size(); ++i) {
        auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
        if (b(0) != 0xff || (b(1) & 0xe0) != 0xe0) continue;
        int version = (b(1) >> 3) & 3, rateIndex = (b(2) >> 2) & 3;
        static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
        return rateIndex < 3 ? rates[version][rateIndex] : 0;
    }
    return 0;
}
