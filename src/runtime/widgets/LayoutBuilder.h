// Makes widgets from parsed layouts. Private to the toolkit.
#pragma once

#include "runtime/widgets/Controls.h"
#include "runtime/widgets/LayoutFile.h"

namespace Runtime {

// An attribute's text, read as the kind of value that is wanted. Empty gives the default; nonsense throws LayoutError.
class LayoutValue {
public:
    LayoutValue(const LayoutAttribute& attribute) : attribute_(attribute) {}
    LayoutValue(const LayoutNode& node, const std::string& name);

    bool IsEmpty() const { return Raw().empty(); }
    const std::string& Raw() const { return attribute_.value; }
    // With "\n" as a line break.
    std::string Text() const;
    bool Flag(bool otherwise = false) const;
    float Number(float otherwise = 0) const;
    int Whole(int otherwise = 0) const;
    // One number stands for both.
    Vec2 Pair(Vec2 otherwise = {0, 0}) const;
    Margins Sides() const;
    // Each is empty for "auto".
    std::array<std::optional<Placement::Length>, 2> Lengths() const;
    std::vector<Color> Colors() const;
    Color OneColor(Color otherwise) const;
    Shape::Trim Trim() const;
    // Its place among the names.
    int Choice(std::initializer_list<std::string_view> names, int otherwise = 0) const;
    std::string PictureSource() const;
    const LayoutNode& Component() const;

    [[noreturn]] void Fail(const std::string& why) const;

private:
    float ReadNumber(std::string_view& text) const;
    float ToNumber(std::string_view text) const;
    Color ToColor(std::string_view text) const;

    LayoutAttribute attribute_;
};

// What the builder needs of the registry in Packages.cpp.
namespace Packages {
// Adds it from the resources when it is there; silent when it is not.
const LayoutFile* Require(std::string_view package);
WidgetPtr<Container> NewInstance(const LayoutNode& component);
}  // namespace Packages

class LayoutBuilder {
public:
    // Throws LayoutError.
    static WidgetPtr<Container> Build(const LayoutNode& component);

private:
    // The containers whose pages can be named, outermost first.
    using Scope = std::vector<Container*>;
    struct PageRef {
        Handle<Controller> controller;
        int page = 0;
    };
    struct Condition;
    struct Overrides;

    static void AddWidget(const LayoutNode& node, Container& parent, Widget* frame, const Scope& scope);
    static void Fill(Widget& widget, const LayoutNode& node, const LayoutNode* use, const Scope& outer);
    static void AddContents(Widget& widget, const LayoutNode& node, const Scope& scope, Overrides& overrides);
    static void Finish(Widget& widget, const LayoutNode& settings, const Scope& outer);
    static void SetDefaultSize(Widget& widget);
    static void Apply(Widget& widget, const LayoutAttribute& attribute);

    static void AddController(Container& owner, const LayoutNode& node);
    static PageRef FindPage(const LayoutValue& value, std::string_view name, const Scope& scope);
    static Condition ReadCondition(const LayoutValue& value, const Scope& scope);
    static void Watch(const Condition& condition, const Action& rule);
    static Transition& AddTransition(Container& owner, Widget& subject, const LayoutNode& node);
};

}  // namespace Runtime
