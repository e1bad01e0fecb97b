/*
 * Holds four paging inputs and the values calcuate derives from them. The constructor runs
 * calcuate once; after changing an input through a setter, a caller has to run it again before
 * reading derived values.
 */
#pragma once
// Paging arithmetic for pickers: page count, the page's first record and a window of page numbers.

class Page {
public:
    // `current` counts from 1. A recordsPerPage of 0 or less yields a page count of 0 and avoids
    // the division.
    Page(int current, int recordCount, int recordsPerPage, int scopeSize);
    Page(int current, int recordCount) : Page(current, recordCount, 4, 10) {}
    void calcuate();  // the derived fields from the four inputs

    int getCurentPageNo() const { return curentPageNo_; }
    int getPageRecordCount() const { return pageRecordCount_; }
    int getRecordCount() const { return recordCount_; }
    int getScopeSize() const { return scopeSize_; }
    int getPageCount() const { return pageCount_; }
    // Zero-based: page 3 with 4 records per page starts at record 8.
    int getPageRecordNo() const { return pageRecordNo_; }
    int getFirst() const { return first_; }
    int getLast() const { return last_; }
    int getNext() const { return next_; }
    int getPrev() const { return prev_; }
    int getScopeStart() const { return scopeStart_; }
    // With no records this is 0 while the scope starts at 1, so a loop from start to last runs no
    // round.
    int getScopeLast() const { return scopeLast_; }
    // Setters store the field and recompute nothing.
    void setCurentPageNo(int v) { curentPageNo_ = v; }
    void setPageRecordCount(int v) { pageRecordCount_ = v; }
    void setRecordCount(int v) { recordCount_ = v; }
    void setScopeSize(int v) { scopeSize_ = v; }
    // A derived value set by hand lasts until the next calcuate overwrites it.
    void setPageCount(int v) { pageCount_ = v; }
    void setPageRecordNo(int v) { pageRecordNo_ = v; }
    void setFirst(int v) { first_ = v; }
    void setLast(int v) { last_ = v; }
    void setNext(int v) { next_ = v; }
    void setPrev(int v) { prev_ = v; }
    void setScopeStart(int v) { scopeStart_ = v; }
    void setScopeLast(int v) { scopeLast_ = v; }

private:
    int curentPageNo_, pageRecordCount_, recordCount_, scopeSize_;
    int pageCount_ = 0, pageRecordNo_ = 0, first_ = 1, last_ = 0, next_ = 0, prev_ = 1, scopeStart_ = 1, scopeLast_ = 0;
};
