/*
 * Checks how a finger's path over the board becomes a chain of fruits. begin claims the chain for
 * one finger, over reports what each cell reached does to it, and lift or cancel ends it and frees
 * it for another touch. cells lists the chain oldest first, while lift hands it over newest first,
 * the order in which the board tests pass chains to clear.
 */
#include "arcade/fruitlink/fruit_chain.h"

#include <gtest/gtest.h>

using namespace fruitlink;

namespace {

// Row 1: kinds 1 1 1 2 1 1 1; everything above kind 3.
Board rowBoard() {
    Board b;
    for (int cell = 1; cell <= kCells; ++cell) b.put(cell, {3, kPlain});
    for (int cell = 1; cell <= 7; ++cell) b.put(cell, {cell == 4 ? 2 : 1, kPlain});
    return b;
}

using Step = Chain::Step;
constexpr int kFinger = 0, kOtherFinger = 1;

}  // namespace

TEST(FruitChain, LinksSameKindNeighboursOnlyAndTheDragCanGoOn) {
    Board b = rowBoard();
    Chain c;
    ASSERT_TRUE(c.begin(kFinger, 1));
    EXPECT_EQ(c.over(kFinger, 1, b), Step::none);
    EXPECT_EQ(c.over(kFinger, 3, b), Step::none);  // same kind, not next to cell 1
    EXPECT_EQ(c.over(kFinger, 8, b), Step::none);  // next to it, other kind
    EXPECT_EQ(c.over(kFinger, 2, b), Step::linked);
    EXPECT_EQ(c.over(kFinger, 3, b), Step::linked);
    // Cell 4 is next to the newest fruit but of another kind, so the chain stays as it is and the
    // drag is not ended.
    EXPECT_EQ(c.over(kFinger, 4, b), Step::none);
    EXPECT_EQ(c.cells(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.lift(kFinger), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(c.empty());
}

TEST(FruitChain, BackOntoTheSecondNewestUnlinksAndOntoAnEarlierOneReleases) {
    Board b = rowBoard();
    Chain c;
    c.begin(kFinger, 1);
    c.over(kFinger, 2, b);
    c.over(kFinger, 3, b);
    EXPECT_EQ(c.over(kFinger, 2, b), Step::unlinked);
    EXPECT_EQ(c.cells(), (std::vector<int>{1, 2}));
    c.over(kFinger, 9, b);  // kind 3: not linked
    // Straying over cell 9 left the chain at 1, 2, so 3 links again. Going to 1 then skips back
    // past the second newest, which releases instead of unlinking.
    c.over(kFinger, 3, b);
    EXPECT_EQ(c.over(kFinger, 1, b), Step::released);
}

TEST(FruitChain, OneLinkedFruitClearsNothing) {
    Chain c;
    c.begin(kFinger, 5);
    // The lone fruit is not returned, yet the chain is emptied, so the next touch can begin.
    EXPECT_TRUE(c.lift(kFinger).empty());
    EXPECT_TRUE(c.empty());
}

// A second finger must not join its fruit to the first finger's chain, nor lift or cancel it.
TEST(FruitChain, OnlyTheFingerThatBeganAChainExtendsOrEndsIt) {
    Board b = rowBoard();
    Chain c;
    c.begin(kFinger, 1);
    EXPECT_FALSE(c.begin(kOtherFinger, 50));
    // Cell 2 would link for the owner, as the last lines show, so only the finger number can be
    // the reason for refusing it.
    EXPECT_EQ(c.over(kOtherFinger, 2, b), Step::none);
    EXPECT_TRUE(c.lift(kOtherFinger).empty());
    EXPECT_FALSE(c.cancel(kOtherFinger));
    EXPECT_EQ(c.cells(), (std::vector<int>{1}));
    EXPECT_EQ(c.over(kFinger, 2, b), Step::linked);
    EXPECT_EQ(c.lift(kFinger).size(), 2u);
}

TEST(FruitChain, ACancelledTouchDropsItsChainAndTheNextTouchStartsAfresh) {
    Board b = rowBoard();
    Chain c;
    c.begin(kFinger, 1);
    c.over(kFinger, 2, b);
    EXPECT_TRUE(c.cancel(kFinger));
    EXPECT_TRUE(c.empty());
    ASSERT_TRUE(c.begin(kOtherFinger, 50));
    EXPECT_TRUE(c.lift(kOtherFinger).empty());  // cell 50 alone, not joined to 1 and 2
}
