#pragma once
// Runs the asset builder on a private copy of the small content in tests/tools/data.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

struct BuildRun {
    int status;
    std::string output;
};

class BuilderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void freshContent();
    BuildRun build(const std::string& name = "assets");
    void write(const std::string& file, const std::string& text);  // a file of the content copy
    std::filesystem::path content() const { return root_ / "content"; }
    std::filesystem::path out(const std::string& name = "assets") const { return root_ / name; }

private:
    std::filesystem::path root_;
};

// Width and height of a PNG file, {0, 0} when it is none.
std::pair<int, int> pngSize(const std::filesystem::path& file);
// Width and height of a QOI file, {0, 0} when it is none.
std::pair<int, int> qoiSize(const std::filesystem::path& file);
// Width and height of a baseline or progressive JPEG file, {0, 0} when it is none.
std::pair<int, int> jpegSize(const std::filesystem::path& file);
// Written pinyin of one syllable with its tone number: "mǎ" -> "ma3", "nǚ" -> "nü3", "ma" -> "ma5"; empty when
// there are two tone marks or a letter that pinyin lacks.
std::string toneNumbered(const std::string& written);
// Every text of the built strings.plist, by key.
std::map<std::string, std::string> builtTexts();
// The sample rate of a file's first MPEG audio frame; 0 when there is none.
int mp3Rate(const std::filesystem::path& file);
// Seconds of MPEG-1 Layer III audio: its frames of 1152 samples after any ID3v2 tag; -1 when it is none.
double mp3Seconds(const std::filesystem::path& file);
