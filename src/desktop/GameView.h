// What a script can see of the running game at one moment: its windows, texts, objects and save.
#pragma once

#include <string>
#include <vector>

#include "desktop/HostOverlay.h"
#include "runtime/base/Json.h"

namespace Desktop {

class GameView {
public:
    explicit GameView(const HostOverlay& overlay);

    bool IsOpen(const std::string& window) const { return Find(window) != nullptr; }
    // Of "Window/child/child"; of several windows of one class, the top one. Null when there is none.
    Runtime::Widget* FindWidget(const std::string& path) const;

    // On the screen, origin top left. These throw std::runtime_error when there is no such thing.
    // A widget in a list is scrolled into view first.
    Runtime::Vec2 CenterOfWidget(const std::string& path) const;
    static Runtime::Vec2 CenterOfObject(const std::string& path);

    Runtime::JsonValue Dump() const;

private:
    struct Window {
        std::string name;
        Runtime::Container* root;
    };

    const Window* Find(const std::string& name) const;

    std::vector<Window> windows_;  // Bottom first.
    Runtime::Container* toast_;
};

}  // namespace Desktop
