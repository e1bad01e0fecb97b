#include "engine/ui/list_view.h"

#include <gtest/gtest.h>

#include "engine/support/test_stage.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"

namespace engine {
namespace {

using testing::centreOf;
using testing::TestStage;

// A list of rows as the scenes build them: each row a panel holding a button, with what happened recorded.
struct Rows {
    Rows(TestStage& stage, ScrollDirection direction, Size view, Size row) {
        stage.addPicture("row.png", int(row.width) - 20, int(row.height) - 10);
        list = ListView::create(direction, view);
        list->setPosition(90, 200);
        list->setItemMargin(10);
        list->setBounceEnabled(true);
        list->setSelectionCallback([this](ListView&, ListEvent e, int index) {
            (e == ListEvent::selectionEnded ? ended : started).push_back(index);
        });
        for (int i = 0; i < 10; ++i) {
            auto panel = Panel::create(row);
            auto b = Button::create("row.png");
            b->setPosition(row.width / 2, row.height / 2);
            b->setTouchCallback([this, i](Widget*, TouchPhase p) { phases[i].push_back(p); });
            panel->addChild(b);
            buttons.push_back(b);
            list->pushBackItem(panel);
        }
        stage.scene().addChild(list);
        stage.frames();
    }

    std::shared_ptr<ListView> list;
    std::vector<std::shared_ptr<Button>> buttons;
    std::map<int, std::vector<TouchPhase>> phases;
    std::vector<int> started, ended;
};

bool has(const std::vector<TouchPhase>& phases, TouchPhase p) {
    return std::find(phases.begin(), phases.end(), p) != phases.end();
}

// Ten rows of 300 x 100 with 10 between them in a view of 300 x 400: the content is 1090 high.
struct ListViewTest : ::testing::Test {
    TestStage stage;
    Rows rows{stage, ScrollDirection::vertical, {300, 400}, {300, 100}};
    ListView& list = *rows.list;
};

TEST_F(ListViewTest, LaysTheRowsOutFromTheTopWithTheirMargin) {
    EXPECT_EQ(list.innerSize(), (Size{300, 1090}));
    EXPECT_FLOAT_EQ(list.contentOffset().y, 400 - 1090);
    for (int i = 0; i < 10; ++i) {
        Rect box = list.item(std::size_t(i))->boundingBox();
        EXPECT_EQ(box.origin, (Vec2{0, 1090 - 110.f * float(i) - 100})) << "row " << i;
    }
}

TEST_F(ListViewTest, ATapOnARowsButtonClicksItAndSelectsTheRow) {
    stage.tap(centreOf(*rows.buttons[2]));
    EXPECT_EQ(rows.phases[2], (std::vector{TouchPhase::began, TouchPhase::ended}));
    EXPECT_EQ(rows.started, std::vector{2});
    EXPECT_EQ(rows.ended, std::vector{2});
    EXPECT_EQ(list.selectedIndex(), 2);

    Vec2 besideTheButton = centreOf(*rows.buttons[1]) + Vec2{-145, 0};  // on the row's panel, which takes no touch
    stage.tap(besideTheButton);
    EXPECT_EQ(rows.ended, (std::vector{2, 1}));
    EXPECT_TRUE(rows.phases[1].empty());

    stage.tap(centreOf(*rows.buttons[9]));  // below the view, clipped away
    EXPECT_TRUE(rows.phases[9].empty());
    EXPECT_EQ(rows.ended, (std::vector{2, 1}));
}

TEST_F(ListViewTest, ADragOnAButtonScrollsCancelsTheButtonAndSelectsNothing) {
    float top = list.contentOffset().y;
    stage.drag(centreOf(*rows.buttons[1]), centreOf(*rows.buttons[1]) + Vec2{0, 150});
    EXPECT_TRUE(has(rows.phases[1], TouchPhase::cancelled));
    EXPECT_FALSE(has(rows.phases[1], TouchPhase::ended));
    EXPECT_TRUE(rows.ended.empty());
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_GT(list.contentOffset().y, top + 100);

    stage.runSeconds(3);
    stage.tap(centreOf(*rows.buttons[4]));  // where the scrolled content now shows it
    EXPECT_EQ(rows.ended, std::vector{4});
}

// The wobble a tap may have grows with the window: 8 pixels of the 480 x 800 design.
TEST(ListViewThresholdTest, ATapMayWobbleByAnAmountThatGrowsWithTheWindow) {
    struct Case {
        Size window;
        float moved;
        bool tap;
    } cases[] = {{{480, 800}, 6, true}, {{480, 800}, 12, false}, {{960, 1600}, 12, true}, {{960, 1600}, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.width << " wide, moved " << c.moved);
        TestStage stage(c.window);
        Rows rows(stage, ScrollDirection::vertical, {300, 400}, {300, 100});
        Vec2 at = centreOf(*rows.buttons[1]);
        stage.down(at);
        stage.move(at + Vec2{0, c.moved});
        stage.up(at + Vec2{0, c.moved});
        EXPECT_EQ(has(rows.phases[1], TouchPhase::ended), c.tap);
        EXPECT_EQ(rows.ended.size(), c.tap ? 1u : 0u);
    }
}

TEST_F(ListViewTest, AHiddenRowKeepsItsPlaceAndTakesNoTouches) {
    Vec2 rowTwo = list.item(2)->position(), buttonOne = centreOf(*rows.buttons[1]);
    list.item(1)->setVisible(false);
    list.refreshLayout();
    EXPECT_EQ(list.item(2)->position(), rowTwo);
    stage.tap(buttonOne);
    EXPECT_TRUE(rows.phases[1].empty());
    EXPECT_TRUE(rows.ended.empty());
}

TEST_F(ListViewTest, JumpToItemBringsTheItemsPointOntoTheViewsPoint) {
    struct Case {
        int index;
        Vec2 viewAnchor, itemAnchor;
        float offset;  // the content offset after the jump
    } cases[] = {
        {5, {0.5f, 0.5f}, {0.5f, 0.5f}, 200 - (1090 - 550 - 50.f)},  // row 5's middle at the view's middle
        {3, {0.5f, 1}, {0.5f, 1}, 400 - (1090 - 330.f)},             // row 3's top at the view's top
        {0, {0.5f, 0.5f}, {0.5f, 0.5f}, -690},                       // as far as the content reaches
        {9, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},
        {10, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},  // outside the list: nothing moves
        {-1, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},
    };
    for (const Case& c : cases) {
        list.jumpToItem(c.index, c.viewAnchor, c.itemAnchor);
        EXPECT_FLOAT_EQ(list.contentOffset().y, c.offset) << "row " << c.index;
    }
}

// A row of items 100 x 100 in a view 400 x 120: left to right, each centred across the list.
TEST(HorizontalListViewTest, LaysOutLeftToRightAndLeavesUpAndDownMovesToTheButtons) {
    TestStage stage;
    Rows rows(stage, ScrollDirection::horizontal, {400, 120}, {100, 100});
    ListView& list = *rows.list;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list.item(std::size_t(i))->boundingBox().origin, (Vec2{110.f * float(i), 10})) << "item " << i;
    EXPECT_EQ(list.contentOffset(), (Vec2{0, 0}));

    Vec2 at = centreOf(*rows.buttons[1]);
    stage.drag(at, at + Vec2{0, 30});
    EXPECT_TRUE(has(rows.phases[1], TouchPhase::ended)) << "a row does not take over moves across it";
    EXPECT_TRUE(rows.ended.empty()) << "a moved touch selects nothing";
    EXPECT_EQ(list.contentOffset(), (Vec2{0, 0}));

    stage.drag(at, at + Vec2{-150, 0});
    EXPECT_TRUE(has(rows.phases[1], TouchPhase::cancelled));
    EXPECT_LT(list.contentOffset().x, -100);
}

}  // namespace
}  // namespace engine
