#pragma once
// How well white text reads on what a screen draws under it. Contrast is reckoned as the web's accessibility
// rules do, from 1 (none) to 21 (black under white); 3 is their least for large text.
#include <cstdint>
#include <vector>

#include "engine/support/test_stage.h"
#include "engine/text/label.h"

namespace engine::testing {

double contrastWithWhite(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Draws the running scene once with the labels hidden and gives, for each label, the lowest contrast of white
// against any pixel under its box: the ground the text stands on, wherever in its line a letter may fall. The
// labels are shown again afterwards.
std::vector<double> worstContrastUnder(TestStage& stage, const std::vector<Label*>& labels);

// The labels the running scene shows, in drawing order.
std::vector<Label*> shownLabels(TestStage& stage);

}  // namespace engine::testing
