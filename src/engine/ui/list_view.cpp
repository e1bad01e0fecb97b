/*
 * Keeps an ordered list of items beside the scrolled inner node that parents them, and places them
 * anew whenever an item is added or the margin or view size changes. Touches come by two paths, on
 * the list itself or on a widget inside an item, and both end in the same tap check, which records
 * the selection and tells the callback.
 */
#include "engine/ui/list_view.h"

namespace engine {

std::shared_ptr<ListView> ListView::create(ScrollDirection direction, Size viewSize) {
    auto l = std::make_shared<ListView>();
    l->setDirection(direction);
    l->setContentSize(viewSize);
    return l;
}

void ListView::pushBackItem(Node::Ptr item) {
    // Rejecting a second push keeps items_ free of duplicates, so an index names one item.
    if (!item || indexOf(item.get()) >= 0) return;
    inner()->addChild(item);
    items_.push_back(std::move(item));
    refreshLayout();
}

int ListView::indexOf(const Node* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return int(i);
    return -1;
}

void ListView::setItemMargin(float margin) {
    margin_ = margin;
    refreshLayout();
}

void ListView::contentSizeChanged() {
    ScrollView::contentSizeChanged();
    refreshLayout();
}

void ListView::refreshLayout() {
    bool across = acrossLayout();
    float total = 0;
    for (auto& i : items_) total += across ? i->boundingBox().size.width : i->boundingBox().size.height;
    if (!items_.empty()) total += margin_ * float(items_.size() - 1);
    Size view = contentSize();
    setInnerSize(across ? Size{total, view.height} : Size{view.width, total});
    // Read back because setInnerSize never goes below the view's size; short vertical content thus
    // still starts at the top.
    Size in = innerSize();
    // The y axis points up, so a column is filled from the top down. Heights 30 and 50 with margin
    // 10 make 90: the first item's bottom lands at 60, the cursor drops to 50, and the second's
    // lands at 0.
    float cursor = across ? 0 : in.height;
    for (auto& i : items_) {
        Rect box = i->boundingBox();
        Vec2 origin = across ? Vec2{cursor, (in.height - box.size.height) / 2}
                             : Vec2{(in.width - box.size.width) / 2, cursor - box.size.height};
        // Moves by the difference between boxes, since an item's position need not be its box's
        // corner.
        i->setPosition(i->position() + (origin - box.origin));
        cursor += across ? box.size.width + margin_ : -(box.size.height + margin_);
    }
}

void ListView::scrollToItem(int index, Vec2 viewAnchor, Vec2 itemAnchor, float seconds) {
    if (index < 0 || index >= int(items_.size())) return;
    Rect box = items_[std::size_t(index)]->boundingBox();
    Vec2 itemPoint{box.minX() + box.size.width * itemAnchor.x, box.minY() + box.size.height * itemAnchor.y};
    Vec2 viewPoint{contentSize().width * viewAnchor.x, contentSize().height * viewAnchor.y};
    // The offset is the inner node's position in the view: an item point at 200 meant for view
    // point 50 needs -150. setContentOffset clamps it to the content's ends.
    setContentOffset(viewPoint - itemPoint, seconds);
}

int ListView::itemAt(Vec2 window) const {
    Vec2 at = inner()->toLocal(window);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->visible() && items_[i]->boundingBox().contains(at)) return int(i);
    return -1;
}

int ListView::itemHolding(const Node& n) const {
    // Climbs to the ancestor directly under the inner node. A widget outside it runs out of
    // parents and gives -1.
    const Node* below = &n;
    while (below && below->parent() != inner()) below = below->parent();
    return below ? indexOf(below) : -1;
}

bool ListView::onTouchBegan(const Touch& t) {
    ScrollView::onTouchBegan(t);
    touched_ = itemAt(t.location);
    if (touched_ >= 0) tell(ListEvent::selectionStarted, touched_);
    return true;
}

void ListView::onTouchEnded(const Touch& t) {
    ScrollView::onTouchEnded(t);
    int index = touched_;
    // Cleared before finishTap, whose callback may run any code.
    touched_ = -1;
    finishTap(t, index);
}

void ListView::takeOver(const Touch& t) {
    // The drag began on a widget in an item; with no touched item, its end selects nothing.
    touched_ = -1;
    ScrollView::takeOver(t);
}

void ListView::watchedTouchBegan(const Touch& t, Widget& target) {
    ScrollView::watchedTouchBegan(t, target);
    int index = itemHolding(target);
    if (index >= 0) tell(ListEvent::selectionStarted, index);
}

void ListView::watchedTouchEnded(const Touch& t, Widget& target) {
    finishTap(t, itemHolding(target));
}

// A selection needs a tap that ends on the item it began on, inside the list, with the item still shown.
void ListView::finishTap(const Touch& t, int index) {
    if (index < 0 || !isTap(t) || itemAt(t.location) != index || !hitTest(t.location)) return;
    // Set before the callback runs, so selectedIndex() already gives the new item there.
    selected_ = index;
    tell(ListEvent::selectionEnded, index);
}

void ListView::tell(ListEvent e, int index) {
    if (!selection_) return;
    auto keep = shared_from_this();  // the callback may remove this list or replace the scene
    // A copy, so the callback can replace itself while it runs.
    auto cb = selection_;
    cb(*this, e, index);
}

}  // namespace engine
