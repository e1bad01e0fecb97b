/*
 * Derives the page count, record offset and page-number window in one pass.
 */
#include "common/page.h"

#include <cmath>

Page::Page(int current, int recordCount, int recordsPerPage, int scopeSize)
    : curentPageNo_(current), pageRecordCount_(recordsPerPage), recordCount_(recordCount), scopeSize_(scopeSize) {
    calcuate();
}

void Page::calcuate() {
    int c = curentPageNo_, s = scopeSize_;
    pageCount_ = pageRecordCount_ > 0 ? int(std::ceil(double(recordCount_) / double(pageRecordCount_))) : 0;
    pageRecordNo_ = (c - 1) * pageRecordCount_;
    first_ = 1;
    last_ = pageCount_;
    next_ = c + 1 < pageCount_ ? c + 1 : pageCount_;
    prev_ = c - 1 > 1 ? c - 1 : 1;
    scopeStart_ = c - s / 2 > 1 ? c - s / 2 : 1;
    scopeLast_ = scopeStart_ + s < pageCount_ ? scopeStart_ + s : pageCount_;
    // Near the end the window is pulled back: page 10 of 10 with scope 4 first gets 8 to 10, then
    // 6 to 10.
    if (scopeLast_ - scopeStart_ < s) scopeStart_ = scopeLast_ - s > 1 ? scopeLast_ - s : 1;
}
