/*
 * Packs rows of pixels into a QOI byte stream in one pass. encodeQoi writes the header, then
 * compares each pixel with the one before: equal pixels lengthen a run, the others become a table
 * reference, a small difference or a full colour. The decoder rebuilds previous and seen from the
 * chunks alone, so a change to how they are updated here makes it read other colours.
 */
#include "art/qoi.h"

#include <array>
#include <cstddef>

namespace assets {

namespace {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// The format's tags: a chunk starts with one of these two-bit tags, or with one of the two whole bytes.
constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xC0, kRgb = 0xFE, kRgba = 0xFF;
constexpr int kLongestRun = 62;  // 63 and 64 would read as the whole-byte tags

// The bytes are promoted to int, so the sum does not wrap at 256: opaque black gives 2805 % 64 =
// 53.
int slotOf(Pixel p) {
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64;
}

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
}

}  // namespace

std::string encodeQoi(const std::uint8_t* rgba, int width, int height, int stride) {
    std::string out = "qoif";
    putBigEndian(out, std::uint32_t(width));
    putBigEndian(out, std::uint32_t(height));
    out.push_back(4);  // channels
    out.push_back(0);  // sRGB colour, linear alpha
    std::array<Pixel, 64> seen{};
    Pixel previous{0, 0, 0, 255};
    int run = 0;
    auto endRun = [&] {
        // Lengths 1 to 62 are stored less one, as 0xC0 to 0xFD, just below kRgb.
        if (run > 0) out.push_back(char(kRun | (run - 1)));
        run = 0;
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + std::size_t(y) * std::size_t(stride);
        for (int x = 0; x < width; ++x) {
            Pixel p{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
            if (p == previous) {
                if (++run == kLongestRun) endRun();
                continue;
            }
            endRun();
            std::size_t slot = std::size_t(slotOf(p));
            if (seen[slot] == p) {
                out.push_back(char(kIndex | slot));
            } else {
                seen[slot] = p;
                // Differences wrap around, as the decoder adds them modulo 256.
                auto dr = std::int8_t(p.r - previous.r), dg = std::int8_t(p.g - previous.g),
                     db = std::int8_t(p.b - previous.b);
                // Red and blue are coded relative to green: differences of 10, 12 and 9 give drg
                // -2 and dbg -3, hence the bytes 0xAC 0x65.
                int drg = dr - dg, dbg = db - dg;
                // Of the chunks only kRgba carries alpha, so this test precedes the cheaper forms.
                if (p.a != previous.a)
                    out += {char(kRgba), char(p.r), char(p.g), char(p.b), char(p.a)};
                else if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1)
                    out.push_back(char(kDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7)
                    out += {char(kLuma | (dg + 32)), char((drg + 8) << 4 | (dbg + 8))};
                else
                    out += {char(kRgb), char(p.r), char(p.g), char(p.b)};
            }
            previous = p;
        }
    }
    // A run may cross rows and reach the last pixel, where no differing pixel follows to write it.
    endRun();
    out.append(7, '\0');
    out.push_back(1);  // the end marker
    return out;
}

}  // namespace assets
