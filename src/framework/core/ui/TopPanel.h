// A component of the framework's own package, shown above every layer and outside UIMgr's windows.
#pragma once

#include <string_view>

#include "framework/Corvel.h"
#include "runtime/widgets/Packages.h"
#include "runtime/widgets/Stage.h"

namespace Corvel {

class TopPanel {
public:
    static constexpr int kSortingOrder = 900'000;

    // Throws when the layout is missing.
    void Open(std::string_view component) {
        Close();
        Packages::Add("UI/Framework");
        WidgetPtr<Container> made = Packages::Create("Framework", component);
        if (made) root_ = Stage::Instance().Root().AddChild(std::move(made));
        root_->SetName(std::string(component));
        root_->SetSortingOrder(kSortingOrder);
    }
    void Close() {
        if (IsOpen()) std::exchange(root_, nullptr)->Dispose();
    }
    bool IsOpen() const { return root_ && !root_->IsDisposed(); }

    Container& Root() const { return *root_; }
    // Throws when there is no such widget.
    template <class T = Widget>
    T& At(std::string_view path) const {
        return *Handle<T>(dynamic_cast<T*>(root_->FindByPath(path)));
    }

private:
    Handle<Container> root_;
};

}  // namespace Corvel
