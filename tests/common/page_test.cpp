/*
 * Checks the paging arithmetic through its getters, with one table row per situation: exact and
 * partial last pages, no records, and a current page beyond the end.
 */
#include "common/page.h"

#include <gtest/gtest.h>

TEST(Page, DerivesPagesAndWindow) {
    struct Case {
        int current, records, perPage, scope;
        int pages, firstRecord, last, next, prev, scopeStart, scopeLast;
    } cases[] = {
        {1, 3, 3, 10, 1, 0, 1, 1, 1, 1, 1},       {2, 70, 35, 10, 2, 35, 2, 2, 1, 1, 2},
        {7, 100, 4, 10, 25, 24, 25, 8, 6, 2, 12}, {24, 100, 4, 10, 25, 92, 25, 25, 23, 15, 25},
        {1, 0, 9, 10, 0, 0, 0, 0, 1, 1, 0},       {5, 3, 3, 10, 1, 12, 1, 1, 4, 1, 1},
        {1, 63, 9, 10, 7, 0, 7, 2, 1, 1, 7},
    };
    // For page 7 of 100 records by 4: 25 pages, first record (7 - 1) * 4 = 24, window 7 - 5 to 7 +
    // 5. Near the end, page 24 keeps the width and slides back to 15..25. Page 5 of 1 is not
    // clamped: its first record is 12 and its previous page 4.
    for (const Case& c : cases) {
        Page p(c.current, c.records, c.perPage, c.scope);
        SCOPED_TRACE(testing::Message() << "Page(" << c.current << ", " << c.records << ", " << c.perPage << ")");
        EXPECT_EQ(p.getPageCount(), c.pages);
        EXPECT_EQ(p.getPageRecordNo(), c.firstRecord);
        EXPECT_EQ(p.getFirst(), 1);
        EXPECT_EQ(p.getLast(), c.last);
        EXPECT_EQ(p.getNext(), c.next);
        EXPECT_EQ(p.getPrev(), c.prev);
        EXPECT_EQ(p.getScopeStart(), c.scopeStart);
        EXPECT_EQ(p.getScopeLast(), c.scopeLast);
    }
}

TEST(Page, ShortFormTakesFourPerPageAndAWindowOfTen) {
    Page a(3, 10), b(3, 10, 4, 10);
    EXPECT_EQ(a.getPageCount(), b.getPageCount());
    EXPECT_EQ(a.getPageRecordNo(), b.getPageRecordNo());
    EXPECT_EQ(a.getScopeLast(), b.getScopeLast());
    // Page 3 of 10 records holds only two, so 4 is the page size, not the records present.
    EXPECT_EQ(a.getPageRecordCount(), 4);
}
