/*
 * Types, composes and taps into a text box through the simulated stage, and checks its text,
 * composition, caret, focus and the calls its delegate receives. Typed text goes to the box while
 * it has the focus, so most tests call focus() first. Text set by the program is held to the same
 * maximum length as typed text but tells the delegate nothing. Limits count characters, whereas
 * std::string sizes count bytes: 中 is one character and three bytes.
 */
#include "engine/ui/text_box.h"

#include <gtest/gtest.h>

#include "engine/support/test_stage.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

using testing::centreOf;
using testing::TestStage;

// Logs the calls as strings in one list, so that a single comparison checks their number, order
// and text. A box emptied by erasing logs "changed " with nothing after the space.
struct Recorder final : TextBoxDelegate {
    void editingDidBegin(TextBox&) override { calls.emplace_back("begin"); }
    void editingDidEnd(TextBox&) override { calls.emplace_back("end"); }
    void textChanged(TextBox&, const std::string& text) override { calls.push_back("changed " + text); }
    void returned(TextBox&) override { calls.emplace_back("return"); }
    std::vector<std::string> calls;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The feedback form's box: 528 x 228, text size 30, in the middle of the window.
struct TextBoxTest : ::testing::Test {
    TextBoxTest() {
        stage.addPicture("box.png", 60, 30);
        box = TextBox::create({528, 228}, "box.png");
        box->setFont("Marker Felt");
        box->setFontSize(30);
        box->setPlaceholder("请输入");
        box->setPosition(240, 400);
        box->setDelegate(delegate);
        stage.scene().addChild(box);
        stage.frames();
    }

    // Returns void because ASSERT_EQ needs it. Clearing the log drops the begin call that the tap
    // caused.
    void focus() {
        stage.tap(centreOf(*box));
        ASSERT_EQ(stage.input().focused(), box.get());
        delegate->calls.clear();
    }

    TestStage stage;
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
    std::shared_ptr<TextBox> box;
};

TEST_F(TextBoxTest, TheMaximumLengthCountsCharactersNotBytes) {
    box->setMaxLength(500);
    focus();
    stage.type(repeat("中", 500));
    EXPECT_EQ(utf8::length(box->text()), 500u);
    EXPECT_EQ(box->text().size(), 1500u);
    delegate->calls.clear();
    stage.type("中");
    EXPECT_EQ(utf8::length(box->text()), 500u) << "the 501st character does not fit";
    EXPECT_TRUE(delegate->calls.empty()) << "a refused character changes nothing";

    box->setText("ab");
    box->setMaxLength(3);
    // Three characters arrive with room for one: 中 fits, and the cut falls after its three bytes,
    // not inside them.
    stage.type("中文😀");
    EXPECT_EQ(box->text(), "ab中") << "a paste is cut between characters";
    box->setMaxLength(2);
    EXPECT_EQ(box->text(), "ab");
    box->setText("一二三");
    EXPECT_EQ(box->text(), "一二");
}

TEST_F(TextBoxTest, CompositionShowsAtTheCaretUntilItIsCommitted) {
    focus();
    stage.type("我");
    float caretBefore = box->caretRect().minX();
    stage.compose("zh");
    // Replaces the first composition as a whole and is not added to it, so five letters are shown
    // and not seven.
    stage.compose("zhong");
    EXPECT_EQ(box->text(), "我");
    EXPECT_EQ(box->composition(), "zhong");
    EXPECT_GT(box->caretRect().minX(), caretBefore + 30) << "the composed text stands inline, before the caret";
    NodeInfo info;
    box->describe(info);
    EXPECT_EQ(info.text, "我") << "what is being composed is not typed yet";

    stage.erase();
    EXPECT_EQ(box->text(), "我") << "while composing, erasing belongs to the input method";
    stage.type("中");
    EXPECT_EQ(box->text(), "我中");
    EXPECT_EQ(box->composition(), "");
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"changed 我", "changed 我中"}));

    stage.compose("wen");
    stage.tap({10, 10});  // the focus goes elsewhere: the unfinished composition is dropped
    EXPECT_EQ(box->composition(), "");
    EXPECT_EQ(box->text(), "我中");
}

TEST_F(TextBoxTest, EraseRemovesOneWholeCharacter) {
    focus();
    // One, three and four bytes long, so that erasing by bytes would leave a broken tail behind.
    stage.type("a中😀");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        stage.erase();
        seen.push_back(box->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a中", "a", "", ""}));
    EXPECT_EQ(delegate->calls.size(), 1u + 3u) << "one paste, three erased; erasing nothing tells nothing";
}

TEST_F(TextBoxTest, LineBreaksOnlyInAMultiLineBox) {
    focus();
    // \r\n counts as one break and so does a lone \r; the return key then adds the last \n.
    stage.type("b\nc\r\nd\re");
    stage.pressReturn();
    EXPECT_EQ(box->text(), "b\nc\nd\ne\n");
    EXPECT_EQ(stage.input().focused(), box.get());

    box->setInputMode(InputMode::singleLine);
    EXPECT_EQ(box->text(), "bcde") << "a single line joins the lines";
    // In a single line a pasted break vanishes and a tab turns into a space.
    stage.type("f\ng\th");
    EXPECT_EQ(box->text(), "bcdefg h");
    delegate->calls.clear();
    stage.pressReturn();
    EXPECT_EQ(box->text(), "bcdefg h");
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"return", "end"}));
    EXPECT_EQ(stage.input().focused(), nullptr) << "return ends the editing of a single line";
}

TEST_F(TextBoxTest, TheDelegateHearsTheUsersEditingInOrder) {
    // Taps by itself because focus() would wipe the begin call from the log.
    stage.tap(centreOf(*box));
    stage.type("x");
    stage.erase();
    box->setText("set by the program");
    stage.tap({10, 10});
    stage.tap(centreOf(*box));
    box->setInputMode(InputMode::singleLine);
    stage.pressReturn();
    // Neither setText nor setInputMode leaves an entry; the return key on the single line gives
    // the last two, return before end.
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"begin", "changed x", "changed ", "end", "begin", "return", "end"}));
}

TEST_F(TextBoxTest, IllFormedUtf8NeverBreaksTheText) {
    focus();
    // Five ill-formed pieces, then a good character that has to survive whole after them.
    const char* pieces[] = {"\xff", "a\xe4\xb8", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "中"};
    for (const char* p : pieces) stage.type(p);
    // sanitize finds nothing left to change, so the bad bytes were replaced on the way in; length
    // and decode must also agree on the count.
    EXPECT_EQ(utf8::sanitize(box->text()), box->text());
    EXPECT_EQ(utf8::length(box->text()), utf8::decode(box->text()).size());
    // The loop after this check ends because erasing keeps shortening the text, even where broken
    // input went in.
    EXPECT_EQ(box->text().substr(box->text().size() - 3), "中");
    while (!box->text().empty()) stage.erase();

    box->setText("\xe4\xb8\xad\xff\xfe");
    EXPECT_EQ(box->text(), "中\xEF\xBF\xBD\xEF\xBF\xBD") << "each broken byte shows as the replacement character";
    box->setPlaceholder("\x80\x80");
    stage.compose("\xc3");
    EXPECT_EQ(utf8::sanitize(box->composition()), box->composition());
    stage.frames();  // and it draws
}

TEST_F(TextBoxTest, ATapFocusesItAndADisabledBoxTakesNothing) {
    EXPECT_FALSE(box->focused());
    stage.tap(centreOf(*box));
    EXPECT_TRUE(box->focused());
    stage.tap({10, 10});
    EXPECT_FALSE(box->focused());
    EXPECT_EQ(stage.input().focused(), nullptr);

    stage.tap(centreOf(*box));
    box->setEnabled(false);
    EXPECT_FALSE(box->focused()) << "disabling a box ends its editing";
    stage.tap(centreOf(*box));
    stage.type("x");
    EXPECT_FALSE(box->focused());
    EXPECT_EQ(box->text(), "");
}

TEST_F(TextBoxTest, TheCaretBlinksOnlyWhileTheBoxHasTheFocus) {
    EXPECT_FALSE(box->caretShown());
    focus();
    std::vector<bool> shown;
    // Sampled at 0, 0.5, 1 and 1.5 seconds after the tap: the caret is shown for half a second,
    // then hidden for half a second.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(box->caretShown());
        stage.runSeconds(0.5);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    stage.type("a");
    EXPECT_TRUE(box->caretShown()) << "typing shows the caret at once";
    stage.tap({10, 10});
    stage.runSeconds(1.5);
    EXPECT_FALSE(box->caretShown());
}

TEST_F(TextBoxTest, LongTextWrapsAndScrollsSoThatTheCaretStaysInside) {
    Rect inside{{0, 0}, box->contentSize()};
    focus();
    float firstLine = box->caretRect().minY();
    stage.type(repeat("中", 20));  // more than one line of 30-pixel characters in 528
    // y grows upwards, so a lower line has a smaller minY.
    EXPECT_LT(box->caretRect().minY(), firstLine - 20) << "the text wrapped onto a further line";
    // 500 characters at no more than 17 a line make about 30 lines, far more than a height of 228
    // holds, so the text has to scroll.
    stage.type(repeat("中", 480));
    EXPECT_TRUE(inside.contains(box->caretRect().origin));
    EXPECT_GE(box->caretRect().minY(), 0);
    // Empty lines at the end have no glyphs, yet the caret on them must be kept in view too.
    stage.type("\n\n");
    EXPECT_GE(box->caretRect().minY(), 0);

    box->setInputMode(InputMode::singleLine);
    box->setText(repeat("a", 200));
    EXPECT_TRUE(inside.contains(box->caretRect().origin));
    EXPECT_GT(box->caretRect().minX(), 400) << "at the right end of the shown part";
}

TEST_F(TextBoxTest, TheDriverSeesTheTypedTextNeverThePlaceholder) {
    NodeInfo empty;
    box->describe(empty);
    // hasText stays true with an empty string: it tells that the node carries text, not that
    // something was typed.
    EXPECT_TRUE(empty.hasText);
    EXPECT_EQ(empty.text, "");
    EXPECT_EQ(empty.picture, "box.png");
    EXPECT_EQ(empty.enabled, 1);
    EXPECT_TRUE(box->children().empty()) << "the placeholder is no node of its own that could be listed";

    focus();
    stage.type("好");
    box->setEnabled(false);
    NodeInfo typed;
    box->describe(typed);
    EXPECT_EQ(typed.text, "好");
    EXPECT_EQ(typed.enabled, 0);
}

}  // namespace
}  // namespace engine
