#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "tone_rules.h"

namespace quillpad::voice {

// How long a contour's voiced run lasts and its pitch at 0, 25, 50, 75 and 100 percent of it.
struct ContourShape {
    double seconds = 0;
    std::array<double, 5> hz{};

    // Pitch at a fraction of the run, straight between the five points.
    double hzAt(double fraction) const;
    std::string describe() const;
};

class ToneTable {
public:
    // Rows "NAME SECONDS HZ HZ HZ HZ HZ" with the names of contourName(); # starts a comment.
    // Throws VoiceError with file and line on a bad or missing row.
    static ToneTable load(const std::filesystem::path& path);

    const ContourShape& shape(Contour contour) const { return shapes_[static_cast<size_t>(contour)]; }

private:
    std::array<ContourShape, 6> shapes_{};
};

}  // namespace quillpad::voice
