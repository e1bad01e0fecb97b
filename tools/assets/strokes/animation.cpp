#include "strokes/animation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace assets::strokes {

namespace {

int hundredths(double seconds) {
    return int(std::lround(seconds * 100));
}

Rgb blend(Rgb top, Rgb under, int cover) {
    auto mix = [&](int a, int b) { return std::uint8_t((a * cover + b * (255 - cover) + 127) / 255); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
}

// Half coverage: grey and the stroke colour take a pixel that a stroke covers at least this much of.
constexpr int half = 128;

// The pad, its lines, grey, the stroke colour and ink, and ink half over paper and half over grey for the
// shaded edges of the written strokes: seven colours and the transparent index, three bits a pixel.
std::vector<Rgb> paletteOf(const Look& look) {
    return {look.paper,
            look.grid,
            look.guide,
            look.stroke,
            look.ink,
            blend(look.ink, look.paper, half),
            blend(look.ink, look.guide, half)};
}

class Palette {
public:
    explicit Palette(std::vector<Rgb> colours) : colours_(std::move(colours)) {}
    const std::vector<Rgb>& colours() const { return colours_; }

    std::uint8_t nearest(Rgb c) {
        std::uint32_t key = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
        auto it = known_.find(key);
        if (it != known_.end()) return it->second;
        std::uint8_t best = 0;
        int bestDistance = 1 << 30;
        for (size_t i = 0; i < colours_.size(); ++i) {
            int dr = c.r - colours_[i].r, dg = c.g - colours_[i].g, db = c.b - colours_[i].b;
            int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) bestDistance = d, best = std::uint8_t(i);
        }
        known_.emplace(key, best);
        return best;
    }

private:
    std::vector<Rgb> colours_;
    std::unordered_map<std::uint32_t, std::uint8_t> known_;  // a character has a few hundred distinct colours
};

class Animator {
public:
    Animator(const Character& character, const Look& look, const Timing& timing, const std::string& comment)
        : character_(character),
          look_(look),
          timing_(timing),
          side_(look.pixels),
          pad_(drawPad(look)),
          strokes_(rasterStrokes(character, look)),
          palette_(paletteOf(look)),
          gif_(side_, side_, palette_.colours(), comment),
          state_(strokes_.size(), grey),
          red_(pad_.size(), 0),
          shown_(pad_.size(), 0) {}

    std::string run() {
        // Everything grey: the pad, and grey wherever a stroke covers half a pixel (what indexAt gives then).
        for (size_t p = 0; p < pad_.size(); ++p) shown_[p] = palette_.nearest(pad_[p]);
        std::uint8_t guide = palette_.nearest(look_.guide);
        for (const StrokeRaster& r : strokes_)
            for (int p : r.pixels)
                if (r.cover[size_t(p)] >= half) shown_[size_t(p)] = guide;
        buffer_ = shown_;
        gif_.frame({0, 0, side_, side_}, buffer_, hundredths(timing_.start));
        for (size_t s = 0; s < strokes_.size(); ++s) {
            const StrokeRaster& r = strokes_[s];
            std::vector<int> delays = strokeDelays(character_.strokes[s].length(), timing_);
            size_t revealed = 0;
            for (size_t k = 0; k < delays.size(); ++k) {
                changed_.clear();
                if (k == 0 && s > 0) toInk(s - 1);
                state_[s] = red;
                float upTo = float(k + 1) / float(delays.size());
                while (revealed < r.pixels.size() && (r.reach[revealed] <= upTo || k + 1 == delays.size())) {
                    red_[size_t(r.pixels[revealed])] = 1;
                    changed_.push_back(r.pixels[revealed++]);
                }
                emit(delays[k]);
            }
        }
        changed_.clear();
        if (!strokes_.empty()) toInk(strokes_.size() - 1);
        emit(hundredths(timing_.rest));
        return gif_.finish();
    }

private:
    enum State : std::uint8_t { grey, red, ink };

    void toInk(size_t s) {
        state_[s] = ink;
        for (int p : strokes_[s].pixels) {
            red_[size_t(p)] = 0;
            changed_.push_back(p);
        }
    }

    bool covers(const StrokeRaster& r, int x, int y) const {
        return x >= r.bounds.left && x < r.bounds.left + r.bounds.width && y >= r.bounds.top &&
               y < r.bounds.top + r.bounds.height;
    }

    // The pad, the grey strokes, then the written ones in their order. Grey and the stroke colour have no
    // shaded edges; only ink, which stays, has them: shading grey and red too made the folder a sixth larger.
    std::uint8_t indexAt(int p) {
        int x = p % side_, y = p / side_;
        Rgb c = pad_[size_t(p)];
        for (int pass = 0; pass < 2; ++pass)
            for (size_t s = 0; s < strokes_.size(); ++s) {
                const StrokeRaster& r = strokes_[s];
                if (!covers(r, x, y) || !r.cover[size_t(p)]) continue;
                bool written = state_[s] == ink || (state_[s] == red && red_[size_t(p)]);
                if (written != (pass == 1)) continue;
                int cover = r.cover[size_t(p)];
                if (state_[s] == ink)
                    c = blend(look_.ink, c, cover);
                else if (cover >= half)
                    c = written ? look_.stroke : look_.guide;
            }
        return palette_.nearest(c);
    }

    // Writes the pixels of changed_ whose index differs from what is shown, as the smallest rectangle.
    void emit(int delay) {
        int left = side_, top = side_, right = -1, bottom = -1;
        std::vector<std::pair<int, std::uint8_t>> updates;
        for (int p : changed_) {
            std::uint8_t index = indexAt(p);
            if (index == shown_[size_t(p)]) continue;
            shown_[size_t(p)] = index;
            updates.emplace_back(p, index);
            int x = p % side_, y = p / side_;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        Rect area{0, 0, 1, 1};  // nothing changed: one transparent pixel keeps the frame's time
        if (right >= 0) area = {left, top, right - left + 1, bottom - top + 1};
        const std::uint8_t keep = gif_.transparent();
        buffer_.assign(size_t(area.width) * size_t(area.height), keep);
        for (auto [p, index] : updates)
            buffer_[size_t(p / side_ - area.top) * size_t(area.width) + size_t(p % side_ - area.left)] = index;
        // A pixel that stays may be written as what it shows when that continues the run before it: longer
        // runs compress better than transparency broken by the same colour.
        std::uint8_t before = keep;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                std::uint8_t& b = buffer_[size_t(y) * size_t(area.width) + size_t(x)];
                if (b == keep && shown_[size_t(area.top + y) * size_t(side_) + size_t(area.left + x)] == before)
                    b = before;
                before = b;
            }
        gif_.frame(area, buffer_, delay);
    }

    const Character& character_;
    const Look& look_;
    const Timing& timing_;
    int side_;
    std::vector<Rgb> pad_;
    std::vector<StrokeRaster> strokes_;
    Palette palette_;
    GifWriter gif_;
    std::vector<State> state_;
    std::vector<std::uint8_t> red_;    // for every pixel: the stroke being drawn has reached it
    std::vector<std::uint8_t> shown_;  // for every pixel: the palette index the last frame left there
    std::vector<int> changed_;         // pixels that may differ from what is shown
    std::vector<std::uint8_t> buffer_;
};

}  // namespace

std::vector<int> strokeDelays(double medianLength, const Timing& timing) {
    double share = std::min(1.0, medianLength / boxUnits);
    double seconds = timing.shortest + (timing.longest - timing.shortest) * share;
    int steps = std::max(1, int(std::lround(seconds / timing.step)));
    std::vector<int> delays;
    int done = 0;
    for (int k = 1; k <= steps; ++k) {
        int until = hundredths(seconds * k / steps);  // rounded as a sum, so the stroke takes its time in all
        delays.push_back(until - done);
        done = until;
    }
    delays.back() += hundredths(timing.hold);
    return delays;
}

std::string animate(const Character& character, const Look& look, const Timing& timing, const std::string& comment) {
    return Animator(character, look, timing, comment).run();
}

}  // namespace assets::strokes
