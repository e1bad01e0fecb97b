#pragma once
// A scroll view that lines its items up, top to bottom or left to right, with a margin between them and each
// centred across the list. A tap (not a drag) that ends on an item selects it; dragging on a button in an
// item scrolls the list, cancels the button and selects nothing. A hidden item keeps its place.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace engine {

enum class ListEvent { selectionStarted, selectionEnded };

class ListView : public ScrollView {
public:
    // started: a touch landed on the item; ended: a tap on it ended and it is now the selected one.
    using SelectionCallback = std::function<void(ListView& sender, ListEvent event, int index)>;
    // Horizontal lays the items out left to right; vertical (or both) top to bottom.
    static std::shared_ptr<ListView> create(ScrollDirection direction = ScrollDirection::vertical, Size viewSize = {});

    void pushBackItem(Node::Ptr item);  // once: an item already in the list stays where it is
    const std::vector<Node::Ptr>& items() const { return items_; }
    Node* item(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    int indexOf(const Node* item) const;  // -1 when it is none of the items
    void setItemMargin(float margin);     // view units
    float itemMargin() const { return margin_; }
    // Lays the items out again, after one of them changed its size.
    void refreshLayout();

    // Brings the point itemAnchor of the item (0..1 of its size) onto the point viewAnchor of the view, as far
    // as the content reaches; an index outside the list moves nothing.
    void jumpToItem(int index, Vec2 viewAnchor, Vec2 itemAnchor) { scrollToItem(index, viewAnchor, itemAnchor, 0); }
    void scrollToItem(int index, Vec2 viewAnchor, Vec2 itemAnchor, float seconds);

    int selectedIndex() const { return selected_; }  // -1 until an item is tapped
    void setSelectionCallback(SelectionCallback cb) { selection_ = std::move(cb); }

    bool onTouchBegan(const Touch& t) override;
    void onTouchEnded(const Touch& t) override;
    void takeOver(const Touch& t) override;
    void watchedTouchBegan(const Touch& t, Widget& target) override;
    void watchedTouchEnded(const Touch& t, Widget& target) override;

protected:
    void contentSizeChanged() override;

private:
    bool acrossLayout() const { return direction() == ScrollDirection::horizontal; }
    int itemAt(Vec2 window) const;
    int itemHolding(const Node& n) const;
    void finishTap(const Touch& t, int index);
    void tell(ListEvent e, int index);

    std::vector<Node::Ptr> items_;
    float margin_ = 0;
    int selected_ = -1;
    int touched_ = -1;  // the item under a touch that landed on the list itself
    SelectionCallback selection_;
};

}  // namespace engine
