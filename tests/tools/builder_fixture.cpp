/*
 * Gives each test a private copy of the fixture content in a temporary folder, runs the builder on
 * it as a separate process, and reads facts about the results from the files themselves. Tests
 * edit the copy with write and then call build; freshContent has to come before both, since it
 * deletes the copy together with all outputs. The readers after the fixture's methods share no
 * state, and most take their figures from header bytes. builtTexts looks at the main build folder
 * instead of the private copy.
 */
#include "builder_fixture.h"

#include <unistd.h>

#include <fstream>
#include <pugixml.hpp>

#include "core/files.h"
#include "core/process.h"
#include "engine/text/utf8.h"

namespace fs = std::filesystem;

void BuilderFixture::SetUp() {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("quillpad-assets-" + std::to_string(getpid()) + "-" + test);
    freshContent();
}

void BuilderFixture::TearDown() {
    fs::remove_all(root_);
}

void BuilderFixture::freshContent() {
    // Removes the root and not just the content, so the next build finds no earlier output to
    // reuse.
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(fs::path(QUILLPAD_ASSETS_FIXTURE) / "content", content(), fs::copy_options::recursive);
}

BuildRun BuilderFixture::build(const std::string& name) {
    auto r = assets::runProcess({QUILLPAD_ASSETS_TOOL, "--content", content().string(), "--out", out(name).string(),
                                 "--npm", (fs::path(QUILLPAD_ASSETS_FIXTURE) / "npm").string(), "-j", "4"},
                                root_);
    // The status is passed on unchecked, because some tests expect the build to fail.
    return {r.status, r.output};
}

void BuilderFixture::write(const std::string& file, const std::string& text) {
    fs::create_directories((content() / file).parent_path());
    std::ofstream(content() / file, std::ios::binary | std::ios::trunc) << text;
}

std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width at 16 and height at 20, high byte first.
    if (!in.read(reinterpret_cast<char*>(b), 24) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
    auto big = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {big(16), big(20)};
}

std::pair<int, int> qoiSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[14] = {};
    if (!in.read(reinterpret_cast<char*>(b), 14) || std::string(b, b + 4) != "qoif") return {0, 0};
    auto big = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {big(4), big(8)};
}

std::pair<int, int> jpegSize(const fs::path& file) {
    std::string s = fs::exists(file) ? assets::readFile(file) : "";
    // Where char is signed, a raw 0xFF would read as -1 and match no marker.
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (s.size() < 4 || b(0) != 0xFF || b(1) != 0xD8) return {0, 0};
    // Walk the marker segments to the first start of frame (C0 to CF but for C4, C8 and CC).
    for (size_t at = 2; at + 9 < s.size();) {
        if (b(at) != 0xFF) return {0, 0};
        unsigned marker = b(at + 1);
        // The length counts its own two bytes but not the marker's two, so a segment of length 16
        // moves the walk on by 18.
        size_t length = (size_t(b(at + 2)) << 8) | b(at + 3);
        // The frame header stores height before width; the pair is returned width first.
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
    // 5 stands for no mark so far, which also lets a second mark be noticed.
    int tone = 5;
    for (char32_t c : *decoded) {
        bool marked = false;
        for (int t = 0; t < 4; ++t)
            if (auto at = withMarks[t].find(c); at != std::u32string::npos) {
                if (tone != 5) return "";
                // The mark's place in its string picks the plain vowel, and the string's place
                // picks the tone: ǎ is first in the third string, giving a and 3. The strings must
                // therefore keep the order of vowels.
                tone = t + 1, out += vowels[at], marked = true;
            }
        if (marked) continue;
        if (!(c >= U'a' && c <= U'z') && c != U'ü') return "";
        out += c;
    }
    return engine::utf8::encode(out) + std::to_string(tone);
}

std::map<std::string, std::string> builtTexts() {
    pugi::xml_document plist;
    // ASSERT would not compile here, as it returns without a value.
    EXPECT_TRUE(plist.load_file((fs::path(QUILLPAD_BUILD_DIR) / "assets/strings.plist").c_str()));
    std::map<std::string, std::string> texts;
    for (auto key : plist.select_nodes("/plist/dict/key"))
        texts[key.node().text().get()] = key.node().next_sibling("string").text().get();
    return texts;
}

int mp3Rate(const fs::path& file) {
    std::string s = fs::exists(file) ? assets::readFile(file) : "";
    for (size_t i = 0; i + 3 < s.size(); ++i) {
        auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
        if (b(0) != 0xff || (b(1) & 0xe0) != 0xe0) continue;
        // The version bits index the table's rows: bytes FF FB 90 give version 3 and rate index 0,
        // so 44100. Row 1 is the reserved version.
        int version = (b(1) >> 3) & 3, rateIndex = (b(2) >> 2) & 3;
        static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
        return rateIndex < 3 ? rates[version][rateIndex] : 0;
    }
    return 0;
}

double mp3Seconds(const fs::path& file) {
    std::string s = assets::readFile(file);
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    size_t at = 0;
    // The tag's size has seven bits to a byte and leaves out the tag's own 10-byte header.
    if (s.size() > 10 && s.compare(0, 3, "ID3") == 0)
        at = 10 + ((size_t(b(6)) << 21) | (size_t(b(7)) << 14) | (size_t(b(8)) << 7) | b(9));
    static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    size_t frames = 0;
    int rate = 0;
    // The mask ignores the checksum bit, so FA and FB both pass. The count ends at the first bytes
    // that start no such frame.
    while (at + 4 <= s.size() && b(at) == 0xff && (b(at + 1) & 0xfe) == 0xfa) {
        int bitrate = kbps[b(at + 2) >> 4] * 1000;
        rate = rates[(b(at + 2) >> 2) & 3];
        if (bitrate == 0 || rate == 0) return -1;
        // At 128 kbps and 44100 Hz a frame takes 417 bytes, or 418 with the padding bit; the
        // division must round down to land on the next header.
        at += size_t(144 * bitrate / rate + ((b(at + 2) >> 1) & 1));
        ++frames;
    }
    // A rate still at 0 means no frame was found. 100 frames at 44100 Hz give about 2.61 seconds.
    return rate ? double(frames) * 1152 / rate : -1;
}
