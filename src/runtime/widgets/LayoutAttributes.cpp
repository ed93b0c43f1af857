// What each attribute of a layout means.
#include <charconv>
#include <functional>

#include "runtime/widgets/LayoutBuilder.h"
#include "runtime/widgets/Text.h"

namespace Runtime {
namespace {

using Value = const LayoutValue&;
// False when the widget is not of the kind that it is for.
using Setter = std::function<bool(Widget&, Value)>;

// Adapts a setter for one kind of widget to take any widget, answering false for other kinds so
// that Apply can try the next entry of the same name. A Shape setter writes to the widget's
// background and so fits every kind.
template <class T>
Setter For(void (*set)(T&, Value)) {
    return [set](Widget& widget, Value value) {
        if constexpr (std::is_same_v<T, Shape>) {
            set(widget.Background(), value);
        } else if constexpr (std::is_same_v<T, TextLook>) {
            auto* field = widget.As<TextField>();
            if (!field) return false;
            TextLook look = field->Look();
            set(look, value);
            field->SetLook(look);
        } else {
            if (!widget.As<T>()) return false;
            set(static_cast<T&>(widget), value);
        }
        return true;
    };
}

// The word's index over 2 gives 0, 0.5 or 1; an empty value is the centre.
float Across(Value value) {
    return static_cast<float>(value.Choice({"left", "center", "right"}, 1)) / 2;
}

// Works as Across does, but the caller picks the default: a list passes 0 to start at the top.
float Down(Value value, int otherwise = 1) {
    return static_cast<float>(value.Choice({"top", "middle", "bottom"}, otherwise)) / 2;
}

// One colour leaves fillBottom unset; of two or more the first and last count, so "white black
// clear" gives white and clear. An empty value removes both.
void SetFill(Shape& shape, Value value) {
    const std::vector<Color> colors = value.Colors();
    shape.fill = colors.empty() ? std::nullopt : std::optional(colors.front());
    shape.fillBottom = colors.size() < 2 ? std::nullopt : std::optional(colors.back());
}

}  // namespace

// An attribute the node lacks becomes an empty one at the node's place, so reads give their
// defaults and errors still have a place to name.
LayoutValue::LayoutValue(const LayoutNode& node, const std::string& name)
    : attribute_(node.Find(name) ? *node.Find(name) : LayoutAttribute{name, {}, node.place}) {}

// Does not return: callers count on the throw to end them. A size of "12q" reports size="12q":
// expected a number.
void LayoutValue::Fail(const std::string& why) const {
    throw LayoutError(attribute_.place, attribute_.name + "=\"" + Raw() + "\": " + why);
}

// Turns a written backslash and n into a line break. `at` may stay where it is, as the new
// character cannot match again.
std::string LayoutValue::Text() const {
    std::string text = Raw();
    for (size_t at = 0; (at = text.find("\\n", at)) != text.npos;) text.replace(at, 2, "\n");
    return text;
}

// Gives the word's place in the list. Callers cast it to an enum or read it as bits, so the order
// of the names matters. An empty value returns `otherwise` unchecked, and an unknown word fails
// with the accepted ones.
int LayoutValue::Choice(std::initializer_list<std::string_view> names, int otherwise) const {
    if (IsEmpty()) return otherwise;
    const auto found = std::ranges::find(names, Raw());
    if (found != names.end()) return static_cast<int>(found - names.begin());
    std::string expected = "expected one of:";
    for (const std::string_view name : names) expected.append(" ").append(name);
    Fail(expected);
}

bool LayoutValue::Flag(bool otherwise) const {
    return Choice({"false", "true"}, otherwise) == 1;
}

// Takes a number off the front and leaves the rest in `text`: "12%" gives 12 and leaves "%".
// from_chars would accept inf and nan, which the finite test refuses.
float LayoutValue::ReadNumber(std::string_view& text) const {
    float number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || !std::isfinite(number)) Fail("expected a number");
    text = {end, text.end()};
    return number;
}

float LayoutValue::ToNumber(std::string_view text) const {
    const float number = ReadNumber(text);
    if (!text.empty()) Fail("expected a number");
    return number;
}

float LayoutValue::Number(float otherwise) const {
    return IsEmpty() ? otherwise : ToNumber(Raw());
}

int LayoutValue::Whole(int otherwise) const {
    return IsEmpty() ? otherwise : SaturateCast<int>(Number());
}

// A single number is both front and back, so "2" gives 2 and 2.
Vec2 LayoutValue::Pair(Vec2 otherwise) const {
    if (IsEmpty()) return otherwise;
    const auto parts = SplitAt(Raw(), ',');
    if (parts.size() > 2) Fail("expected one or two numbers");
    return {ToNumber(parts.front()), ToNumber(parts.back())};
}

// The index wraps around: "4" is used four times, and "4,8" gives 4, 8, 4, 8. Three are refused,
// since the fourth side would repeat the first.
Margins LayoutValue::Sides() const {
    if (IsEmpty()) return {};
    const auto parts = SplitAt(Raw(), ',');
    if (parts.size() == 3 || parts.size() > 4) Fail("expected one, two or four numbers");
    const auto side = [&](size_t i) { return ToNumber(parts[i % parts.size()]); };
    return {side(0), side(1), side(2), side(3)};
}

// A length is a sum of units and percents: "50%-10" adds 0.5 to fraction, then -10 to units.
// "auto" gives no value, and neither does an empty attribute, so a caller that must tell them
// apart asks IsEmpty too. One length serves for both axes.
std::array<std::optional<Placement::Length>, 2> LayoutValue::Lengths() const {
    const auto read = [&](std::string_view text) -> std::optional<Placement::Length> {
        if (text == "auto") return std::nullopt;
        Placement::Length sum;
        // Runs at least once, so that empty text fails rather than counting as 0. The sign is
        // taken off by hand because from_chars refuses a plus.
        do {
            const float sign = text.starts_with('-') ? -1 : 1;
            if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
            const float term = sign * ReadNumber(text);
            const bool isPercent = text.starts_with('%');
            text.remove_prefix(isPercent);
            (isPercent ? sum.fraction : sum.units) += isPercent ? term / 100 : term;
        } while (!text.empty());
        return sum;
    };
    if (IsEmpty()) return {};
    const auto parts = SplitAt(Raw(), ',');
    if (parts.size() > 2) Fail("expected one or two lengths");
    return {read(parts.front()), read(parts.back())};
}

// Splits off the opacity, then tries the file's colours before the built-in ones. A file can thus
// redefine "white", and the value of its colour may itself be a built-in name. What comes out must
// be a # code.
Color LayoutValue::ToColor(std::string_view text) const {
    static const std::map<std::string_view, std::string_view> kBuiltIn = {
        {"clear", "#00000000"}, {"white", "#fff"}, {"black", "#000"}};
    const auto parts = SplitAt(text, '/');
    std::string_view code = parts.front();
    if (const auto* named = attribute_.place.file->Find(&LayoutFile::colors, code)) code = named->Get("value");
    if (kBuiltIn.contains(code)) code = kBuiltIn.at(code);

    std::optional<Color> color = code.starts_with('#') ? Color::Parse(code) : std::nullopt;
    if (!color) Fail("\"" + std::string(text) + "\" is no colour");
    // The percentage scales the alpha the colour has: 50 turns an alpha of 0.5 into 0.25.
    if (parts.size() > 1) color->a *= ToNumber(parts.back()) / 100;
    return *color;
}

std::vector<Color> LayoutValue::Colors() const {
    std::vector<Color> colors;
    for (const std::string_view word : Words(Raw())) colors.push_back(ToColor(word));
    return colors;
}

Color LayoutValue::OneColor(Color otherwise) const {
    return IsEmpty() ? otherwise : ToColor(Raw());
}

// A number and then an optional colour, as in "2 black"; without the second word the colour stays
// unset.
Shape::Trim LayoutValue::Trim() const {
    const auto words = Words(Raw());
    if (words.empty()) return {};
    return {ToNumber(words.front()), words.size() < 2 ? std::nullopt : std::optional(ToColor(words.back()))};
}

// A plain name means a picture of the layout's own file, and "package/name" one of another. An
// empty value, more than one slash or a package that gives no file returns the text as written; a
// file found without that picture is an error.
std::string LayoutValue::PictureSource() const {
    const auto parts = SplitAt(Raw(), '/');
    if (IsEmpty() || parts.size() > 2) return Raw();
    const LayoutFile* file = parts.size() == 1 ? attribute_.place.file : Packages::Require(parts.front());
    if (!file) return Raw();
    const LayoutNode* picture = file->Find(&LayoutFile::pictures, parts.back());
    if (!picture) Fail("no such picture");
    return picture->place.file->UrlOf(*picture);
}

// Splits names as PictureSource does, but has no text to fall back on, so a missing file fails
// like a missing component.
const LayoutNode& LayoutValue::Component() const {
    const auto parts = SplitAt(Raw(), '/');
    const LayoutFile* file = parts.size() == 1 ? attribute_.place.file : Packages::Require(parts.front());
    const LayoutNode* component = file ? file->Find(&LayoutFile::components, parts.back()) : nullptr;
    if (!component) Fail("no such component");
    return *component;
}

// An image with a texture takes its picture's size in units; other widgets fill the parent with a
// fraction of 1. The texture is looked at now, so the source has to be set earlier for the picture
// to count.
void LayoutBuilder::SetDefaultSize(Widget& widget) {
    const auto* image = widget.As<Image>();
    const bool hasOwnSize = image && image->picture_.texture;
    widget.placement_.width = hasOwnSize ? Placement::Length{0, image->picture_.Size().x} : Placement::Length{1, 0};
    widget.placement_.height = hasOwnSize ? Placement::Length{0, image->picture_.Size().y} : Placement::Length{1, 0};
    widget.Place();
}

// Runs the table's entries for the attribute's name until one fits the widget. The table is built
// once and serves all widgets. An empty value puts the default back, so the fallbacks have to
// match the fields' initial values, as 0.95 for press and 100 for max do.
void LayoutBuilder::Apply(Widget& widget, const LayoutAttribute& attribute) {
    static constexpr auto setSize = [](Widget& w, Value v) {
        const auto [width, height] = v.Lengths();
        // Lengths has no value for "auto" or for an empty attribute, so IsEmpty tells them apart:
        // "auto,40" lets a text choose its width and fixes the height at 40.
        const bool autoWidth = !v.IsEmpty() && !width, autoHeight = !v.IsEmpty() && !height;
        w.placement_.width = width;
        w.placement_.height = height;
        if (auto* field = w.As<TextField>()) {
            TextLook look = field->Look();
            // Both flags are written, so a fixed size also switches off an earlier auto.
            look.autoWidth = autoWidth;
            look.autoHeight = autoHeight;
            field->SetLook(look);
        } else if (autoWidth || autoHeight) {
            v.Fail("only a text can size itself");
        }
        v.IsEmpty() ? SetDefaultSize(w) : w.Place();
    };
    static constexpr auto setPosition = [](Widget& w, Value v) {
        const auto [x, y] = v.Lengths();
        // A coordinate left empty or given as "auto" counts as 0.
        w.placement_.x = x.value_or(Placement::Length());
        w.placement_.y = y.value_or(Placement::Length());
        w.placement_.isAnchored = true;
        w.Place();
    };
    static constexpr auto setAnchor = [](Widget& w, Value v) {
        const int point = v.Choice(
            {"top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"});
        // The names run in reading order, three to a row: "right" is 5, column 2 and row 1, which
        // halves to (1, 0.5). The whole-number division picks the row.
        w.placement_.anchor = Vec2(point % 3, point / 3) * 0.5f;
        w.placement_.isAnchored = true;
        w.Place();
    };
    static constexpr auto setTouch = [](Widget& w, Value v) {
        // Both flags are set for each mode, so a change from "solid" to "auto" leaves nothing
        // behind.
        const int mode = v.Choice({"auto", "none", "solid"});
        w.SetTouchable(mode != 1);
        w.SetSolid(mode == 2);
    };
    static constexpr auto setFlip = [](Image& w, Value v) {
        // The index doubles as bits, 1 for x and 2 for y, so "xy" at 3 flips both.
        const int axes = v.Choice({"none", "x", "y", "xy"});
        w.flip_ = {axes & 1 ? -1 : 1, axes & 2 ? -1 : 1};
    };

    // clang-format off
    static const std::multimap<std::string_view, Setter> kSetters = {
        {"size",        For<Widget>(setSize)},
        {"pos",         For<Widget>(setPosition)},
        {"anchor",      For<Widget>(setAnchor)},
        {"touch",       For<Widget>(setTouch)},
        {"visible",     For<Widget>([](Widget& w, Value v) { w.SetVisible(v.Flag(true)); })},
        {"alpha",       For<Widget>([](Widget& w, Value v) { w.SetAlpha(v.Number(1)); })},
        {"scale",       For<Widget>([](Widget& w, Value v) { w.SetScale(v.Pair({1, 1})); })},
        {"rotation",    For<Widget>([](Widget& w, Value v) { w.SetRotation(v.Number()); })},
        {"greyed",      For<Widget>([](Widget& w, Value v) { w.SetGreyed(v.Flag()); })},
        {"enabled",     For<Widget>([](Widget& w, Value v) { w.SetEnabled(v.Flag(true)); })},
        {"pivot",       For<Widget>([](Widget& w, Value v) { w.pivot_ = v.Pair({0.5f, 0.5f}); })},
        {"pivotOrigin", For<Widget>([](Widget& w, Value v) { w.pivotIsOrigin_ = v.Flag(); })},

        {"fill",        For<Shape>(SetFill)},
        {"radius",      For<Shape>([](Shape& s, Value v) { s.radius = v.Raw() == "round" ? INFINITY : v.Number(); })},
        {"border",      For<Shape>([](Shape& s, Value v) { s.border = v.Trim(); })},
        {"edge",        For<Shape>([](Shape& s, Value v) { s.edge = v.Trim(); })},
        {"shadow",      For<Shape>([](Shape& s, Value v) { s.shadow = v.Trim(); })},
        {"hole",        For<Shape>([](Shape& s, Value v) { s.hole = v.Raw(); })},

        {"src",         For<Image>([](Image& w, Value v) { w.SetSource(v.PictureSource()); })},
        {"color",       For<Image>([](Image& w, Value v) { w.SetTint(v.OneColor({})); })},
        {"fit",         For<Image>([](Image& w, Value v) { w.fit_ = PictureFit(v.Choice({"contain", "stretch", "cover"})); })},
        {"flip",        For<Image>(setFlip)},

        {"text",        For<TextField>([](TextField& w, Value v) { w.SetText(v.Text()); })},
        {"font",        For<TextLook>([](TextLook& l, Value v) { l.fontSize = std::max(v.Number(TextLook().fontSize), 1.f); })},
        {"color",       For<TextLook>([](TextLook& l, Value v) { l.color = v.OneColor({}); })},
        {"outline",     For<TextLook>([](TextLook& l, Value v) { l.outline = v.Trim(); })},
        {"textShadow",  For<TextLook>([](TextLook& l, Value v) { l.shadow = v.Trim(); })},
        {"align",       For<TextLook>([](TextLook& l, Value v) { l.align.x = Across(v); })},
        {"valign",      For<TextLook>([](TextLook& l, Value v) { l.align.y = Down(v); })},
        {"wrap",        For<TextLook>([](TextLook& l, Value v) { l.wrap = v.Flag(true); })},
        {"tags",        For<TextLook>([](TextLook& l, Value v) { l.tags = v.Flag(true); })},
        {"shrink",      For<TextLook>([](TextLook& l, Value v) { l.shrink = v.Flag(true); })},
        {"lineGap",     For<TextLook>([](TextLook& l, Value v) { l.lineGap = v.Number(); })},
        {"maxWidth",    For<TextLook>([](TextLook& l, Value v) { l.maxWidth = v.Number(); })},
        {"padding",     For<TextLook>([](TextLook& l, Value v) { l.padding = v.Sides(); })},

        {"prompt",      For<TextInput>([](TextInput& w, Value v) { w.prompt_ = v.Raw(); })},
        {"promptColor", For<TextInput>([](TextInput& w, Value v) { w.promptColor_ = v.OneColor(w.promptColor_); })},
        {"maxLength",   For<TextInput>([](TextInput& w, Value v) { w.maxLength_ = v.Whole(); })},
        {"accept",      For<TextInput>([](TextInput& w, Value v) { w.accepted_ = v.Raw(); })},
        {"editable",    For<TextInput>([](TextInput& w, Value v) { w.SetEditable(v.Flag(true)); })},

        {"layout",      For<Group>([](Group& w, Value v) { w.arrangement_ = Arrangement(v.Choice({"free", "row", "column"})); })},
        {"gap",         For<Group>([](Group& w, Value v) { w.gap_ = v.Pair(); })},
        {"align",       For<Group>([](Group& w, Value v) { w.align_.x = Across(v); })},
        {"valign",      For<Group>([](Group& w, Value v) { w.align_.y = Down(v); })},

        {"clip",        For<Container>([](Container& w, Value v) { w.SetClipping(v.Flag()); })},

        {"title",       For<Button>([](Button& w, Value v) { w.SetTitle(v.Text()); })},
        {"icon",        For<Button>([](Button& w, Value v) { w.SetIcon(v.PictureSource()); })},
        {"toggle",      For<Button>([](Button& w, Value v) { w.SetToggle(v.Flag()); })},
        {"selected",    For<Button>([](Button& w, Value v) { w.SetSelected(v.Flag()); })},
        {"sound",       For<Button>([](Button& w, Value v) { w.sound_ = v.Raw(); })},
        {"press",       For<Button>([](Button& w, Value v) { w.SetPressScale(v.Number(0.95f)); })},

        {"value",       For<ProgressBar>([](ProgressBar& w, Value v) { w.SetValue(v.Number()); })},
        {"max",         For<ProgressBar>([](ProgressBar& w, Value v) { w.SetMax(v.Number(100)); })},
        {"direction",   For<ProgressBar>([](ProgressBar& w, Value v) { w.upwards_ = v.Choice({"right", "up"}) == 1; })},
        {"label",       For<ProgressBar>([](ProgressBar& w, Value v) {
                            // The words stand in the order of the Label enum, which the cast
                            // depends on. The list's layout below adds 1 to its index, because its
                            // words leave out "free", the arrangement numbered 0.
                            w.label_ = ProgressBar::Label(v.Choice({"none", "percent", "fraction"})); })},

        {"item",        For<List>([](List& w, Value v) { w.itemUrl_ = v.Component().place.file->UrlOf(v.Component()); })},
        {"layout",      For<List>([](List& w, Value v) { w.arrangement_ = Arrangement(1 + v.Choice({"row", "column", "flow"}, 1)); })},
        {"gap",         For<List>([](List& w, Value v) { w.gap_ = v.Pair(); })},
        {"padding",     For<List>([](List& w, Value v) { w.padding_ = v.Sides(); })},
        {"align",       For<List>([](List& w, Value v) { w.align_.x = Across(v); })},
        {"valign",      For<List>([](List& w, Value v) { w.align_.y = Down(v, 0); })},
        {"scroll",      For<List>([](List& w, Value v) { w.SetScrollable(v.Flag(true)); })},
        {"snap",        For<List>([](List& w, Value v) { w.snap_ = v.Flag(); })},
        {"count",       For<List>([](List& w, Value v) { w.SetItemCount(v.Whole()); })},
    };
    // clang-format on

    const LayoutValue value(attribute);
    const auto [first, last] = kSetters.equal_range(attribute.name);
    if (first == last) value.Fail("no such attribute");
    // Stops at the first setter that accepts, so at most one entry takes effect. For "align" on a
    // list, the text and group entries refuse and the list's own applies.
    if (std::none_of(first, last, [&](const auto& entry) { return entry.second(widget, value); })) {
        value.Fail("not for this kind of widget");
    }
}

}  // namespace Runtime
