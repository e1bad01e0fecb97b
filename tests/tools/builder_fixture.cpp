#include "builder_fixture.h"

#include <unistd.h>

#include <fstream>

#include "core/files.h"
#include "engine/text/utf8.h"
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
    std::ofstream(content() / file, std::ios::binary | std::ios::trunc) << text;
}

std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), 24) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
    auto big = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {big(16), big(20)};
}

std::pair<int, int> jpegSize(const fs::path& file) {
    std::string s = fs::exists(file) ? assets::readFile(file) : "";
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (s.size() < 4 || b(0) != 0xFF || b(1) != 0xD8) return {0, 0};
    // Walk the marker segments to the first start of frame (C0 to CF but for C4, C8 and CC).
    for (size_t at = 2; at + 9 < s.size();) {
        if (b(at) != 0xFF) return {0, 0};
        unsigned marker = b(at + 1);
        size_t length = (size_t(b(at + 2)) << 8) | b(at + 3);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return {(b(at + 7) << 8) | b(at + 8), (b(at + 5) << 8) | b(at + 6)};
        at += 2 + length;
    }
    return {0, 0};
}

std::string toneNumbered(const std::string& written) {
    static const std::u32string vowels = U"aeiouü";
    static const std::u32string withMarks[] = {U"āēīōūǖ", U"áéíóúǘ", U"ǎěǐǒǔǚ", U"àèìòùǜ"};
    auto decoded = engine::utf8::decodeStrict(written);
    if (!decoded) return "";
    std::u32string out;
    int tone = 5;
    for (char32_t c : *decoded) {
        bool marked = false;
        for (int t = 0; t < 4; ++t)
            if (auto at = withMarks[t].find(c); at != std::u32string::npos) {
                if (tone != 5) return "";
                tone = t + 1, out += vowels[at], marked = true;
            }
        if (marked) continue;
        if (!(c >= U'a' && c <= U'z') && c != U'ü') return "";
        out += c;
    }
    return engine::utf8::encode(out) + std::to_string(tone);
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
