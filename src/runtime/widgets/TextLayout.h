// Breaks marked-up text into lines that fit a box. Private to the toolkit.
#pragma once

#include <string_view>

#include "runtime/widgets/Text.h"

namespace Runtime {

class Font;

struct TextLayout {
    struct Run {
        std::string text;
        std::optional<Color> color;
        float x = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };

    // Wraps and shrinks as the look allows.
    TextLayout(std::string_view markup, const Font& font, const TextLook& look, Vec2 room);

    static std::string WithoutMarkup(std::string_view markup);

    std::vector<Line> lines;
    float fontSize = 0;
    float lineStep = 0;
    Vec2 size{0, 0};
};

}  // namespace Runtime
