/*
 * Turns marked-up text into lines of runs, each run one stretch of a single colour with its x in
 * the line. The markup is flattened once into letters that carry their colour and their advance at
 * size 1. Breaking then needs only the room's width divided by the font size, so trying another
 * size measures no letter again. The constructor repeats breaking and line building at smaller
 * sizes until its stop test passes, and the public fields hold the last try. Letters are views
 * into the markup, which must stay alive until the runs have copied their bytes.
 */
#include "runtime/widgets/TextLayout.h"

#include <span>

#include "runtime/render/Font.h"

namespace Runtime {
namespace {

constexpr float kSmallestFontSize = 8;
constexpr float kSlack = 0.01f;
// From here on come the scripts that are written without spaces.
constexpr char32_t kFirstIdeograph = 0x2E80;

struct Letter {
    std::string_view bytes;
    char32_t code = 0;
    std::optional<Color> color;
    float advance = 0;  // At size 1.
};
using Letters = std::span<const Letter>;

// A bracket that opens no colour tag is ordinary text.
std::vector<Letter> ReadMarkup(std::string_view markup, bool readsTags = true) {
    constexpr std::string_view kOpen = "[color=", kClose = "[/color]";
    std::vector<Letter> letters;
    std::vector<Color> colors;
    for (size_t at = 0; at < markup.size();) {
        const std::string_view rest = markup.substr(at);
        // With no colour open, a closing tag falls through and is kept as text. That also covers
        // tags being off, since nothing is pushed then.
        if (rest.starts_with(kClose) && !colors.empty()) {
            colors.pop_back();
            at += kClose.size();
            continue;
        }
        if (const size_t end = readsTags && rest.starts_with(kOpen) ? rest.find(']') : rest.npos; end != rest.npos) {
            if (const auto color = Color::Parse(rest.substr(kOpen.size(), end - kOpen.size()))) {
                colors.push_back(*color);
                at += end + 1;
                continue;
            }
        }
        const size_t start = at;
        Letter letter{{}, NextCodePoint(markup, at)};
        letter.bytes = markup.substr(start, at - start);
        if (!colors.empty()) letter.color = colors.back();
        if (letter.code != '\r') letters.push_back(letter);
    }
    return letters;
}

struct Breaks {
    std::vector<Letters> lines;
    bool splitsAWord = false;
};

// Greedy breaking, with the width in units of font size 1. With advances of 0.5 and a width of 2,
// "ab cd" reaches 2.5 at the d, goes back to the last chance before the c, and gives "ab" and
// "cd".
Breaks BreakLines(Letters letters, float width) {
    Breaks breaks;
    size_t start = 0, lastChance = 0;
    float used = 0;
    const auto endLine = [&](size_t end, size_t next) {
        while (end > start && letters[end - 1].code == ' ') --end;
        breaks.lines.push_back(letters.subspan(start, end - start));
        start = lastChance = next;
        used = 0;
    };

    for (size_t i = 0; i < letters.size();) {
        const Letter& letter = letters[i];
        if (letter.code == '\n') {
            endLine(i, i + 1);
            i = start;
            continue;
        }
        if (i > start && (letters[i - 1].code == ' ' || letter.code >= kFirstIdeograph)) lastChance = i;
        used += letter.advance;
        // A space may overhang because endLine trims it. A line's first letter is taken even when
        // it is too wide, or the loop would never move on.
        if (used <= width || letter.code == ' ' || i == start) {
            ++i;
            continue;
        }
        if (lastChance == start) breaks.splitsAWord = true;
        i = lastChance > start ? lastChance : i;
        endLine(i, i);
    }
    // Runs for empty text and after a final newline too, so there is at least one line and the
    // constructor can subtract 1 from the count.
    endLine(letters.size(), letters.size());
    return breaks;
}

TextLayout::Line MakeLine(Letters letters, float fontSize) {
    TextLayout::Line line;
    for (const Letter& letter : letters) {
        if (line.runs.empty() || line.runs.back().color != letter.color)
            line.runs.push_back({{}, letter.color, line.width});
        line.runs.back().text += letter.bytes;
        line.width += letter.advance * fontSize;
    }
    return line;
}

}  // namespace

TextLayout::TextLayout(std::string_view markup, const Font& font, const TextLook& look, Vec2 room) {
    std::vector<Letter> letters = ReadMarkup(markup, look.tags);
    for (Letter& letter : letters) letter.advance = letter.code == '\n' ? 0 : font.Advance(letter.code, 1);
    const bool wraps = look.wrap && !look.autoWidth;

    // Whole sizes only, so that shrunk texts share their glyphs.
    for (fontSize = look.fontSize;; fontSize = std::floor(fontSize * 0.96f)) {
        // The slack keeps a line exactly as wide as the room from breaking through rounding. With
        // infinite width only newlines break.
        const Breaks breaks = BreakLines(letters, wraps ? (room.x + kSlack) / fontSize : INFINITY);
        lines.clear();
        lineStep = font.LineHeight(fontSize) + look.lineGap;
        // The last line counts as its font size, not a full step: three lines at size 20 with a
        // step of 24 are 68 high.
        size = {0, lineStep * static_cast<float>(breaks.lines.size() - 1) + fontSize};
        for (const Letters line : breaks.lines)
            size.x = std::max(size.x, lines.emplace_back(MakeLine(line, fontSize)).width);

        const bool fits = !breaks.splitsAWord && size.x <= room.x + kSlack && size.y <= room.y + kSlack;
        // An address or a link is better split over lines than made too small to read.
        const bool fitsSplit = breaks.splitsAWord && size.y <= room.y && fontSize <= look.fontSize * 0.7f;
        // At the smallest size the result is taken even if it overflows the room.
        if (fits || fitsSplit || !look.shrink || fontSize <= kSmallestFontSize) break;
    }
}

std::string TextLayout::WithoutMarkup(std::string_view markup) {
    std::string plain;
    for (const Letter& letter : ReadMarkup(markup)) plain += letter.bytes;
    return plain;
}

}  // namespace Runtime
