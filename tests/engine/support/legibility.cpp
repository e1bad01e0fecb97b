/*
 * Judges white text by the pixels actually drawn under it. shownLabels() gathers the labels;
 * worstContrastUnder() hides them, renders, reads the surface back and scans each label's box.
 * Results come in the order of the labels given.
 */
#include "engine/support/legibility.h"

#include <algorithm>
#include <cmath>

namespace engine::testing {

namespace {
double linear(std::uint8_t channel) {
    double v = channel / 255.0;
    // Undoes the sRGB curve, since luminance is a sum of light, not of stored channel values.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
}  // namespace

double contrastWithWhite(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    double luminance = 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    return 1.05 / (luminance + 0.05);
}

std::vector<double> worstContrastUnder(TestStage& stage, const std::vector<Label*>& labels) {
    std::vector<Rect> boxes;
    for (Label* l : labels) {
        boxes.push_back(transformRect(l->worldTransform(), {{0, 0}, l->contentSize()}));
        l->setVisible(false);
    }
    stage.director().render();
    auto pixels = stage.renderer().readSurface();
    // Every label given ends up visible, whatever it was before, so pass only shown ones.
    for (Label* l : labels) l->setVisible(true);

    // The surface's rows run from the top; boxes are measured from the bottom.
    int width = int(stage.size().width), height = int(stage.size().height);
    std::vector<double> worst;
    for (const Rect& box : boxes) {
        double lowest = 21;
        // The pixels whose centres lie in the box.
        auto first = [](float edge) { return int(std::ceil(edge - 0.5f)); };
        // A box from 10.2 to 12.6 takes columns 10 to 12, whose centres are 10.5 to 12.5.
        int x0 = std::max(0, first(box.minX())), x1 = std::min(width, first(box.maxX()));
        int y0 = std::max(0, first(box.minY())), y1 = std::min(height, first(box.maxY()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &pixels[(std::size_t(height - 1 - y) * width + x) * 4];
                lowest = std::min(lowest, contrastWithWhite(p[0], p[1], p[2]));
            }
        // A box with no pixel on the surface gives 0, below any real contrast, so it cannot pass
        // for legible.
        worst.push_back(x1 > x0 && y1 > y0 ? lowest : 0);
    }
    return worst;
}

std::vector<Label*> shownLabels(TestStage& stage) {
    std::vector<Label*> labels;
    if (Scene* scene = stage.director().runningScene())
        forEachShown(*scene, [&](Node& n, const NodeInfo&) {
            if (auto* l = dynamic_cast<Label*>(&n)) labels.push_back(l);
        });
    return labels;
}

}  // namespace engine::testing
