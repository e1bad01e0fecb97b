// Every card of the three word-card decks, reached as a child reaches it, by tapping next: each label of the
// page (pinyin, characters, transcription, English word) lies inside the sheet of its panel, at a phone's
// size as at the design size.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "drive_session.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

bool inside(const nlohmann::json& box, const nlohmann::json& panel) {
    constexpr double slack = 0.01;  // per cent: the state's boxes are rounded to two decimals
    return box[0].get<double>() >= panel[0].get<double>() - slack &&
           box[1].get<double>() >= panel[1].get<double>() - slack &&
           box[2].get<double>() <= panel[2].get<double>() + slack &&
           box[3].get<double>() <= panel[3].get<double>() + slack;
}

double middleY(const nlohmann::json& box) {
    return (box[1].get<double>() + box[3].get<double>()) / 2;
}

// One test a window size, so that the two run side by side.
class WordCardLabels : public ::testing::TestWithParam<std::string> {};

TEST_P(WordCardLabels, EveryLabelOfEveryCardLiesInsideItsPanel) {
    struct Deck {
        int entry;
        std::string module;
        int cards;
    };
    const std::string size = GetParam();
    for (const Deck& deck : {Deck{7, "617", 76}, Deck{8, "619", 32}, Deck{9, "620", 27}}) {
        SCOPED_TRACE("deck " + deck.module);
        TempDir data;
        std::ofstream(data.file("settings.json")) << R"({"appUseTime_new": 3, "savedItemNo": )" << deck.entry
                                                  << R"(, "itemId_game)" << deck.module << R"(": 1})";
        DriveProcess app({"--size", size, "--assets", kAssets, "--data-dir", data.path});
        app.send("wait 1");
        ASSERT_TRUE(app.tap("btn_start1.png"));
        app.send("wait 1.2");
        ASSERT_TRUE(app.tap("gatebg_" + std::to_string(deck.entry) + ".png"));
        app.send("wait 1.2");
        const std::string prefix = "game" + deck.module + "_";
        for (int card = 1; card <= deck.cards + 1; ++card) {
            int shown = card > deck.cards ? 1 : card;  // next on the last card shows the first
            SCOPED_TRACE("card " + std::to_string(shown));
            auto state = app.state();
            ASSERT_EQ(state["scene"], "Game" + deck.module + "GameSence");
            ASSERT_TRUE(app.sawEvent("music", prefix + "objcn_" + std::to_string(shown) + ".mp3"));
            app.takeEvents();
            std::vector<nlohmann::json> sheets, labels;
            for (const auto& node : state["nodes"]) {
                if (node.value("picture", "") == prefix + "bottom_bg2.png") sheets.push_back(node["box"]);
                if (node.contains("text")) labels.push_back(node);
            }
            ASSERT_EQ(sheets.size(), 2u) << "the word panel and the English panel";
            // At least a syllable and a character, the transcription and the English word.
            ASSERT_GE(labels.size(), 4u);
            for (const auto& label : labels) {
                const auto& box = label["box"];
                // A label belongs to the panel whose middle is nearer its own.
                bool upper = std::abs(middleY(box) - middleY(sheets[0])) < std::abs(middleY(box) - middleY(sheets[1]));
                const auto& panel = sheets[upper ? 0 : 1];
                EXPECT_TRUE(inside(box, panel))
                    << "'" << label["text"].get<std::string>() << "' " << box << " outside " << panel;
            }
            if (card <= deck.cards) {
                ASSERT_TRUE(app.tap(prefix + "btn_next.png"));
                app.send("wait 0.5");  // the slide-in of the next card
            }
        }
        EXPECT_EQ(app.finish(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WordCardLabels, ::testing::Values("480x800", "1080x1920"),
                         [](const ::testing::TestParamInfo<std::string>& size) { return "size" + size.param; });

}  // namespace
