// Texts, and the field that the player types into.
#pragma once

#include <string_view>

#include "runtime/widgets/Widget.h"

namespace Runtime {

enum class Key;
struct TextLayout;

struct TextLook {
    float fontSize = 28;
    float lineGap = 0;
    Color color{1, 1, 1, 1};
    Shape::Trim outline, shadow;
    Vec2 align{0.5f, 0.5f};
    Margins padding;
    bool wrap = true, shrink = true;
    bool tags = true;  // Whether colour tags are read. Off for texts that others wrote.
    bool autoWidth = false, autoHeight = false;
    float maxWidth = 0;  // Of an automatic width; 0 for none.
};

class TextField : public Widget {
public:
    TextField();
    ~TextField() override;

    // May hold "[color=#rrggbb]...[/color]".
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // As the player reads it.
    virtual std::string PlainText() const;
    Color TextColor() const { return look_.color; }
    void SetTextColor(Color color) { look_.color = color; }
    const TextLook& Look() const { return look_; }
    void SetLook(const TextLook& look);
    // What the text covers, once wrapped and shrunk.
    Vec2 TextSize();

protected:
    void DrawContent(Canvas& canvas) override;
    void OnResized() override;
    virtual void OnTextSet() {}
    Rect TextBox() const;

private:
    const TextLayout& Layout();
    void FollowText();

    std::string text_;
    TextLook look_;
    std::unique_ptr<TextLayout> layout_;  // Made when first needed: most texts change unseen.
};

class RichText : public TextField {};

// One line of editable text.
class TextInput : public TextField {
public:
    Event<> onChanged;  // By the player, not by SetText.
    Event<> onSubmit;

    std::string PlainText() const override { return Text(); }
    void Focus();
    bool HasFocus() const;
    bool IsEditable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }
    // In bytes. Setting the text puts it at the end.
    std::size_t Caret() const { return caret_; }
    void SetCaret(std::size_t caret);
    // Where the caret is drawn, across the field.
    float CaretX() const;

protected:
    void DrawContent(Canvas& canvas) override;
    bool CatchesTouches() const override { return true; }
    void OnTextSet() override { caret_ = Text().size(); }

private:
    friend class LayoutBuilder;
    friend class Stage;

    void Type(std::string_view typed);
    void Press(Key key);
    void PlaceCaret(Vec2 point);
    void Replace(std::size_t from, std::size_t to, std::string_view with);
    float TextLeft() const;
    float PromptLeft() const;

    std::string prompt_, accepted_;
    Color promptColor_{0.5f, 0.5f, 0.5f, 0.7f};
    std::size_t caret_ = 0;
    int maxLength_ = 0;
    bool editable_ = true;
};

}  // namespace Runtime
