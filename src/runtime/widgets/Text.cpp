/*
 * Lays out and draws text fields, and edits the single line of an input. A change of text, look or
 * size passes through FollowText, which drops the cached layout and refits fields of automatic
 * size; drawing builds the layout again when it is missing. An input draws its line without that
 * layout, measuring with the font instead. Its edits from keys, typing and pasting meet in
 * Replace, which keeps text, caret and onChanged in step. Caret positions are byte offsets that
 * must stay on the first byte of a UTF-8 character or at the end.
 */
#include "runtime/widgets/Text.h"

#include <functional>

#include "runtime/input/Input.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Display.h"
#include "runtime/scene/Clock.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/TextLayout.h"

namespace Runtime {
namespace {

constexpr float kCaretWidth = 3;

const Font& TextFont() {
    return WidgetSettings::Instance().TextFont();
}

// `top` is that of the letters' own square, which a font's line overhangs.
void DrawRun(Canvas& canvas, std::string_view text, Vec2 top, float size, Color color, const TextLook& look) {
    const Font& font = TextFont();
    // Half of what the line has beyond the letters' size lies above them. With size 28, ascent 30
    // and line height 36, the baseline is 30 - 4 = 26 below the top.
    const Vec2 baseline = top + Vec2(0, font.Ascent(size) - (font.LineHeight(size) - size) / 2);
    const Color outline = look.outline.Around(look.color);
    if (look.shadow.size > 0) {
        const Color shadow = look.shadow.color.value_or(outline);
        // Drawn first, so that the letters cover it. Its outline has the shadow's colour too,
        // which makes it as thick as the outlined text.
        canvas.DrawText(text, baseline + Vec2(0, look.shadow.size), {&font, size, shadow, look.outline.size, shadow});
    }
    canvas.DrawText(text, baseline, {&font, size, color, look.outline.size, outline});
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

size_t Before(std::string_view text, size_t at) {
    while (at > 0 && IsContinuation(text[--at])) continue;
    // In "aé", three bytes long, going back from 3 skips the second byte of "é" and stops at 1.
    // From 0 it stays at 0.
    return at;
}

size_t After(std::string_view text, size_t at) {
    if (at < text.size()) NextCodePoint(text, at);
    return at;
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::SetText(std::string_view text) {
    // The same text again costs no layout and leaves an input's caret where it is.
    if (text == text_) return;
    text_ = text;
    FollowText();
    OnTextSet();
}

std::string TextField::PlainText() const {
    return look_.tags ? TextLayout::WithoutMarkup(text_) : text_;
}

void TextField::SetLook(const TextLook& look) {
    look_ = look;
    FollowText();
}

Vec2 TextField::TextSize() {
    return Layout().size;
}

void TextField::OnResized() {
    FollowText();
}

Rect TextField::TextBox() const {
    const Vec2 size = Size() - look_.padding.Total();
    return {look_.padding.left, look_.padding.top, size.x, size.y};
}

const TextLayout& TextField::Layout() {
    if (layout_) return *layout_;
    Vec2 room = TextBox().Size();
    // The padding counts towards maxWidth: 300 with 20 of padding leaves 280 for the text.
    if (look_.autoWidth) room.x = look_.maxWidth > 0 ? look_.maxWidth - look_.padding.Total().x : INFINITY;
    if (look_.autoHeight) room.y = INFINITY;
    layout_ = std::make_unique<TextLayout>(text_, TextFont(), look_, room);
    return *layout_;
}

void TextField::FollowText() {
    layout_.reset();
    // A field of fixed size can wait for its layout until it is drawn or measured.
    if (!look_.autoWidth && !look_.autoHeight) return;
    const TextLayout& layout = Layout();
    const Vec2 overhang{0, layout.lineStep - layout.fontSize};
    // A text 28 high with a line step of 34, a font size of 28 and 10 of padding asks for 28 + 6 +
    // 10 = 44.
    const Vec2 wanted = glm::ceil(layout.size + overhang + look_.padding.Total());
    const Vec2 size{look_.autoWidth ? wanted.x : Size().x, look_.autoHeight ? wanted.y : Size().y};
    // The test also ends the round trip if resizing comes back here through OnResized.
    if (size != Size()) Resize(size);
}

void TextField::DrawContent(Canvas& canvas) {
    if (text_.empty()) return;
    const TextLayout& layout = Layout();
    const Rect box = TextBox();
    // Alignment shares out the spare room: a box of 100 and a text of 40 at 0.5 start 30 down.
    // Below, each line does the same with its own width.
    float y = box.y + (box.height - layout.size.y) * look_.align.y;
    for (const auto& line : layout.lines) {
        const float x = box.x + (box.width - line.width) * look_.align.x;
        for (const auto& run : line.runs) {
            // The field's colour is read while drawing, which is why SetTextColor can leave the
            // layout alone.
            DrawRun(canvas, run.text, {x + run.x, y}, layout.fontSize, run.color.value_or(look_.color), look_);
        }
        y += layout.lineStep;
    }
}

void TextInput::Focus() {
    Stage::Instance().SetFocus(this);
}

bool TextInput::HasFocus() const {
    return Stage::Exists() && Stage::Instance().Focused() == this;
}

void TextInput::SetCaret(size_t caret) {
    // An offset inside a character goes back to its start: 1 in "é" becomes 0. One already at a
    // start stays, because the search begins a byte further on.
    caret_ = caret >= Text().size() ? Text().size() : Before(Text(), caret + 1);
}

void TextInput::Replace(size_t from, size_t to, std::string_view with) {
    if (!editable_ || (from == to && with.empty())) return;
    SetText(std::string(Text()).replace(from, to - from, with));
    // SetText has just put the caret at the end, so it is set after that, and before listeners
    // hear of the change.
    caret_ = from + with.size();
    onChanged();
}

// One change for each character, pasted or not: listeners format the text as it grows.
void TextInput::Type(std::string_view typed) {
    for (size_t at = 0; at < typed.size();) {
        const size_t start = at;
        const char32_t code = NextCodePoint(typed, at);
        const std::string_view letter = typed.substr(start, at - start);
        // Skips just this character: with "0123456789" accepted, "1a2" enters "12". Control
        // characters go too, so pasted line breaks cannot split the line.
        if (code < ' ' || code == U'\uFFFD' || (!accepted_.empty() && accepted_.find(letter) == accepted_.npos))
            continue;
        // Counts characters, not bytes, and does so anew for each letter because a listener may
        // have changed the text.
        if (maxLength_ > 0 && std::ranges::count_if(Text(), std::not_fn(IsContinuation)) >= maxLength_) return;
        Replace(caret_, caret_, letter);
    }
}

void TextInput::Press(Key key) {
    switch (key) {
        case Key::Left: return SetCaret(Before(Text(), caret_));
        case Key::Right: return SetCaret(After(Text(), caret_));
        case Key::Home: return SetCaret(0);
        case Key::End: return SetCaret(Text().size());
        case Key::Backspace: return Replace(Before(Text(), caret_), caret_, {});
        case Key::Delete: return Replace(caret_, After(Text(), caret_), {});
        case Key::Return: return onSubmit();
        case Key::Paste: return Type(Display::Instance().ClipboardText());
        case Key::Copy:
        case Key::Cut:
            // There is no selection, so copying and cutting take the whole text. In a field that
            // is not editable, Replace refuses and a cut merely copies.
            Display::Instance().SetClipboardText(Text());
            if (key == Key::Cut) Replace(0, Text().size(), {});
            return;
        default: return;
    }
}

// A text that is too long slides left, just enough to keep the caret in view.
float TextInput::TextLeft() const {
    const Rect box = TextBox();
    const float room = box.width - kCaretWidth, width = TextFont().Measure(Text(), Look().fontSize);
    if (width <= room) return box.x + (room - width) * Look().align.x;
    if (!HasFocus()) return box.x;
    // With room for 200 and 260 up to the caret, the text starts 60 further left; with 50 up to
    // the caret it does not slide.
    return box.x + std::min(0.f, room - TextFont().Measure(Text().substr(0, caret_), Look().fontSize));
}

void TextInput::PlaceCaret(Vec2 point) {
    // Read before the loop resets the caret, on which it depends while the field has the focus.
    float x = TextLeft();
    for (caret_ = 0; caret_ < Text().size();) {
        size_t next = caret_;
        const float advance = TextFont().Advance(NextCodePoint(Text(), next), Look().fontSize);
        // The nearer side of a letter wins: for one from 10 to 30, 19 puts the caret before it and
        // 21 after. Beyond the last letter it ends up at the end.
        if (point.x < x + advance / 2) return;
        x += advance;
        caret_ = next;
    }
}

float TextInput::PromptLeft() const {
    const Rect box = TextBox();
    // A prompt wider than the box starts at its left edge.
    return box.x + std::max(0.f, box.width - TextFont().Measure(prompt_, Look().fontSize)) * Look().align.x;
}

// An empty field's caret stands before its prompt, whose place the first letters take, and not inside it.
float TextInput::CaretX() const {
    if (Text().empty() && !prompt_.empty()) return PromptLeft();
    return TextLeft() + TextFont().Measure(Text().substr(0, caret_), Look().fontSize);
}

void TextInput::DrawContent(Canvas& canvas) {
    const Rect box = TextBox();
    const float size = Look().fontSize, top = box.y + (box.height - size) * Look().align.y;
    // Clips to the text box across but to the whole field in height, so tall letters and outlines
    // may reach into the padding.
    canvas.PushClip({box.x, 0, box.width, Size().y});
    if (Text().empty()) DrawRun(canvas, prompt_, {PromptLeft(), top}, size, promptColor_, {});
    DrawRun(canvas, Text(), {TextLeft(), top}, size, Look().color, Look());
    // Shown for the first 0.6 of each second: at 12.3 it is there, at 12.7 it is not.
    if (editable_ && HasFocus() && std::fmod(Clock::UnscaledTime(), 1.0) < 0.6) {
        canvas.FillRect({CaretX(), top - 2, kCaretWidth, size + 4}, Look().color);
    }
    canvas.PopClip();
}

}  // namespace Runtime
