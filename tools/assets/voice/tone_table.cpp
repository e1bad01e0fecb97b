/*
 * Loads the duration and five pitches of each contour from a table and interpolates between those
 * pitches. Loading is strict: an unknown name, a wrong field count, a bad number or an absent
 * contour throws, so a loaded table has a shape for every contour.
 */
#include "tone_table.h"

#include <algorithm>
#include <sstream>

#include "error.h"
#include "table_file.h"

namespace quillpad::voice {
namespace {

constexpr Contour kAll[] = {Contour::First,  Contour::Second,  Contour::Third,
                            Contour::Fourth, Contour::Neutral, Contour::ThirdBefore};

double number(const TableRow& row, size_t column) {
    try {
        size_t used = 0;
        const double value = std::stod(row.fields.at(column), &used);
        // stod() stops at the first character it cannot use, so "0.3s" is turned down by its
        // length. Text without a number makes it throw, which ends in the same message.
        if (used == row.fields[column].size() && value > 0) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw VoiceError(row.where() + ": not a positive number: " + row.fields.at(column));
}

}  // namespace

double ContourShape::hzAt(double fraction) const {
    const double at = std::clamp(fraction, 0.0, 1.0) * 4;
    const auto low = std::min<size_t>(3, static_cast<size_t>(at));
    // Fraction 0.34 lies 0.36 of the way from hz[1] to hz[2]: 100 and 120 Hz give 107.2.
    return hz[low] + (hz[low + 1] - hz[low]) * (at - static_cast<double>(low));
}

// Goes into the key of the cached syllables, so editing the format gives them new names.
std::string ContourShape::describe() const {
    std::ostringstream out;
    out << seconds;
    for (double h : hz) {
        out << ' ' << h;
    }
    return out.str();
}

ToneTable ToneTable::load(const std::filesystem::path& path) {
    ToneTable table;
    std::array<bool, 6> seen{};
    for (const TableRow& row : readTable(path)) {
        const auto found =
            std::find_if(std::begin(kAll), std::end(kAll), [&](Contour c) { return contourName(c) == row.fields[0]; });
        if (found == std::end(kAll)) {
            throw VoiceError(row.where() + ": unknown contour " + row.fields[0]);
        }
        if (row.fields.size() != 7) {
            throw VoiceError(row.where() + ": want a name, seconds and five pitches in Hz");
        }
        ContourShape shape;
        shape.seconds = number(row, 1);
        for (size_t i = 0; i < 5; ++i) {
            shape.hz[i] = number(row, 2 + i);
        }
        const auto index = static_cast<size_t>(*found);
        // The enum value is the index; a repeated contour replaces the earlier row.
        table.shapes_[index] = shape;
        seen[index] = true;
    }
    for (Contour c : kAll) {
        if (!seen[static_cast<size_t>(c)]) {
            throw VoiceError(path.string() + ": no row for contour " + std::string(contourName(c)));
        }
    }
    return table;
}

}  // namespace quillpad::voice
