// One log line in a list, as the console and the log viewer show it.
#pragma once

#include "framework/Corvel.h"
#include "runtime/base/Log.h"
#include "runtime/widgets/Controls.h"
#include "runtime/widgets/Text.h"

namespace Corvel::LogRow {

inline Color ColorOf(LogLevel level) {
    constexpr Color kColors[] = {{1, 1, 1}, {1, 0.92f, 0.02f}, {1, 0.25f, 0.25f}};
    return kColors[static_cast<int>(level)];
}

// Shows the first line of the text.
inline void Fill(Container& cell, LogLevel level, std::string_view text, bool isSelected,
                 Event<WidgetEvent&>::Listener onTap) {
    constexpr size_t kMaxBytes = 200;  // More than the row has room for.
    auto& row = dynamic_cast<Button&>(cell);
    row.SetTitle(text.substr(0, std::min(text.find('\n'), kMaxBytes)));
    row.Child<TextField>("title")->SetTextColor(ColorOf(level));
    row.SetSelected(isSelected);
    row.onTap.Set(std::move(onTap));
}

}  // namespace Corvel::LogRow
