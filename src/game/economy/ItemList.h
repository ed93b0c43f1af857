// Fills a list with rows that each have an item controller, and keeps the controllers for redrawing.
#pragma once

#include "framework/core/Bindable.h"
#include "framework/core/ui/GCtrl.h"
#include "runtime/widgets/Controls.h"

namespace ProjectApp {

// A cell keeps its controller from one filling to the next, so a button that is being held stays held.
template <class Item>
class ItemList : public Tracked {
public:
    using Entry = decltype(Item::data);

    void Fill(List& list, std::vector<Entry> entries) {
        entries_ = std::move(entries);
        shown_.clear();
        list.itemRenderer = {this, &ItemList::Render};
        list.SetItemCount(entries_.size());
    }

    void Refresh() {
        for (const auto& item : shown_) item->OnRefreshUI();
    }

    auto begin() const { return shown_.begin(); }
    auto end() const { return shown_.end(); }

private:
    void Render(int index, Container& cell) {
        const std::shared_ptr<Item> item = byCell_.Get(&cell);
        // A virtual list renders its cells again as it scrolls.
        if (std::ranges::find(shown_, item) == shown_.end()) shown_.push_back(item);
        item->index = index;
        item->SetData(entries_[index]);
    }

    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<Item>> shown_;
    CompatableValues<Widget*, std::shared_ptr<Item>> byCell_{[](Widget* cell) { return MakeInitialised<Item>(cell); }};
};

// Where a control of a row lies in its window while the list is not scrolled, whatever the window's animation.
inline Vec2 CenterInWindow(const Widget& control) {
    Vec2 center = control.Center();
    for (const Widget* outer = control.Parent(); outer; outer = outer->Parent()) center += outer->Position();
    return center;
}

}  // namespace ProjectApp
