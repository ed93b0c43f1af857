/*
 * Turns a parsed layout tree into live widgets with their controllers, transitions and page rules.
 * Build fills the root, and Fill and AddContents then call each other down the tree through
 * AddWidget, so a child is complete before its parent goes on. Page names are looked up in a scope
 * of enclosing containers, which is why controllers are made before anything that names their
 * pages. Conditions stay alive as rules on the controllers they name and go on changing widgets
 * after building ends. These rules keep raw pointers into the layout nodes, so the parsed nodes
 * must outlive them and must not move.
 */
#include "runtime/widgets/LayoutBuilder.h"

#include <set>

#include "runtime/widgets/Text.h"

namespace Runtime {
namespace {

// Fill takes one level for each widget it enters, plain ones included, so 40 levels may be open at
// once and the 41st throws.
constexpr int kMaxNesting = 40;

// The builder reads these itself,
const std::set<std::string_view> kStructural = {"name", "id", "index", "show", "hide", "goto", "page", "play"};
// and applies these once the children that they act on exist.
const std::set<std::string_view> kAfterChildren = {"title", "icon", "selected", "count"};

// Gives each widget type a maker with the same signature, so that plain function pointers can
// share one table.
template <class T>
WidgetPtr<> Make() {
    return MakeWidget<T>();
}

// "use" is absent because AddWidget handles it before looking here; a tag that is neither "use"
// nor listed is an error.
const std::map<std::string_view, WidgetPtr<> (*)()> kKinds = {
    {"graph", Make<Graph>},       {"image", Make<Image>},     {"loader", Make<Loader>}, {"text", Make<TextField>},
    {"richtext", Make<RichText>}, {"input", Make<TextInput>}, {"group", Make<Group>},   {"box", Make<Container>},
    {"button", Make<Button>},     {"bar", Make<ProgressBar>}, {"list", Make<List>},
};

// clang-format off
const std::map<std::string_view, TransitionStep::Property> kProperties = {
    {"move",    {[](const Widget& w) { return w.Position(); },        [](Widget& w, Vec2 v) { w.SetPosition(v); }}},
    {"shift",   {[](const Widget& w) { return w.Shift(); },           [](Widget& w, Vec2 v) { w.SetShift(v); }}},
    {"scale",   {[](const Widget& w) { return w.Scale(); },           [](Widget& w, Vec2 v) { w.SetScale(v); }}},
    {"resize",  {[](const Widget& w) { return w.Size(); },            [](Widget& w, Vec2 v) { w.SetSize(v); }}},
    {"fade",    {[](const Widget& w) { return Vec2(w.Alpha()); },     [](Widget& w, Vec2 v) { w.SetAlpha(v.x); }}},
    {"turn",    {[](const Widget& w) { return Vec2(w.Rotation()); },  [](Widget& w, Vec2 v) { w.SetRotation(v.x); }}},
    {"visible", {[](const Widget& w) { return Vec2(w.IsVisible()); }, [](Widget& w, Vec2 v) { w.SetVisible(v.x > 0.5f); }}},
};
// clang-format on

void AllowOnly(const LayoutNode& node, std::initializer_list<std::string_view> names) {
    // Stops at the first attribute that isn't in the list, so a misspelt one is reported instead
    // of being ignored.
    for (const auto& attribute : node.attributes) {
        if (std::ranges::find(names, attribute.name) == names.end())
            LayoutValue(attribute).Fail("not for <" + node.tag + ">");
    }
}

// Without a `target` the fallback is used. A path is resolved at once, so the child it names must
// already have been added to the owner.
Widget& TargetOf(const LayoutNode& node, Container& owner, Widget& otherwise) {
    const LayoutValue name(node, "target");
    Widget* target = name.IsEmpty() ? &otherwise : owner.FindByPath(name.Raw());
    if (!target) name.Fail("no such child");
    return *target;
}

TransitionStep ReadStep(const LayoutNode& node, Widget& target) {
    AllowOnly(node, {"target", "at", "time", "from", "to", "ease", "yoyo", "label", "endLabel", "src"});
    const auto value = [&](const char* name) { return LayoutValue(node, name); };
    const auto amount = [&](const char* name) {
        // A flag fills both halves of the pair, and the setter for "visible" compares x with 0.5,
        // so true gives 1 and shows the widget.
        return node.tag == "visible" ? Vec2(value(name).Flag()) : value(name).Pair();
    };

    TransitionStep step;
    // Only steps found in kProperties change a value and so need `to`. "mark" and "sound" pass
    // with no property set.
    if (const auto property = kProperties.find(node.tag); property != kProperties.end()) {
        if (!node.Find("to")) throw LayoutError(node.place, "<" + node.tag + "> needs a `to`");
        step.property = &property->second;
    } else if (node.tag != "mark" && node.tag != "sound") {
        throw LayoutError(node.place, "<" + node.tag + "> is no step of a transition");
    }
    // An absent ease keeps the default that TransitionStep starts with; only a written one can
    // fail to parse.
    const auto ease = value("ease").IsEmpty() ? step.ease : ParseEase(node.Get("ease"));
    if (!ease) value("ease").Fail("no such ease");

    step.target = target;
    step.at = value("at").Number();
    step.time = value("time").Number();
    // `from` is written only when given, so a step without it can be told apart from one that
    // starts at 0.
    if (node.Find("from")) step.from = amount("from");
    step.to = amount("to");
    step.ease = *ease;
    step.yoyo = value("yoyo").Flag();
    step.label = node.Get("label");
    step.endLabel = node.Get("endLabel");
    step.sound = node.Get("src");
    return step;
}

// Counts how deep components are being built inside each other, through `use` or a list's cells.
class Nesting {
public:
    explicit Nesting(const LayoutNode& node) {
        // Throws before counting. The destructor doesn't run for a constructor that threw, so
        // raising the depth first would leave it one too high for later builds.
        if (depth_ >= kMaxNesting) throw LayoutError(node.place, "a component contains itself");
        ++depth_;
    }
    ~Nesting() { --depth_; }

private:
    static inline int depth_ = 0;
};

}  // namespace

// Holds while each controller that it names is on one of the named pages.
struct LayoutBuilder::Condition {
    // Pages of one controller are alternatives, while different controllers must all agree: a:1,
    // a:2 and b:0 hold when a is on 1 or 2 and b is on 0. With no pages the condition holds. A
    // null controller is never current, so naming one makes the condition fail.
    std::vector<PageRef> pages;

    static bool IsCurrent(const PageRef& ref) { return ref.controller && ref.controller->Page() == ref.page; }
    bool Holds() const {
        return std::ranges::all_of(pages, [&](const PageRef& ref) {
            return std::ranges::any_of(
                pages, [&](const PageRef& other) { return other.controller == ref.controller && IsCurrent(other); });
        });
    }
};

// A widget's <when> elements. Only what a change of page alters is written, so what code has set otherwise stays.
struct LayoutBuilder::Overrides {
    // Kept in document order, which Refresh uses to decide which case wins.
    std::vector<std::pair<Condition, const LayoutNode*>> cases;
    // One entry for each attribute name: a copy of the value to fall back on, and the case
    // attribute now in force, or null for the fallback. The fallback is copied because Fill's
    // merged settings are gone when later refreshes run.
    std::vector<std::pair<LayoutAttribute, const LayoutAttribute*>> defaultAndApplied;

    void Begin(Widget& widget, const LayoutNode& settings) {
        for (const auto& [condition, node] : cases) {
            for (const auto& attribute : node->attributes) {
                if (attribute.name == "page") continue;
                // Tried now, so that a mistake shows when the component is made and not when the page turns.
                Apply(widget, attribute);
                // Two cases may set the same attribute. Only the last one tried stays recorded,
                // which matches what the widget now holds, so Refresh can tell whether it must
                // write again.
                std::erase_if(defaultAndApplied, [&](const auto& old) { return old.first.name == attribute.name; });
                const LayoutAttribute* base = settings.Find(attribute.name);
                // If the widget doesn't set the attribute itself, the fallback is an empty value
                // under the same name, which Apply gets when no case holds.
                defaultAndApplied.emplace_back(base ? *base : LayoutAttribute{attribute.name, {}, attribute.place},
                                               &attribute);
            }
        }
        Refresh(widget);
    }

    void Refresh(Widget& widget) {
        for (auto& [base, applied] : defaultAndApplied) {
            const LayoutAttribute* wanted = nullptr;
            for (const auto& [condition, node] : cases) {
                // No early exit: when several cases hold and set this attribute, the last one
                // wins.
                if (const auto* attribute = node->Find(base.name); attribute && condition.Holds()) wanted = attribute;
            }
            // Stores the new choice and compares it with the old one in a single step, so Apply
            // runs only when the choice changes. A second refresh on the same pages writes no
            // attribute.
            if (std::exchange(applied, wanted) != wanted) Apply(widget, wanted ? *wanted : base);
        }
        widget.OnMemberChanged();
    }
};

WidgetPtr<Container> LayoutBuilder::Build(const LayoutNode& component) {
    WidgetPtr<Container> made = Packages::NewInstance(component);
    // An empty `use` adds nothing, but makes Fill treat the root as a component, with its url set
    // and a scope of its own.
    const LayoutNode plainUse;
    Fill(*made, component, &plainUse, {});
    return made;
}

void LayoutBuilder::AddWidget(const LayoutNode& node, Container& parent, Widget* frame, const Scope& scope) {
    const LayoutNode* component = node.tag == "use" ? &LayoutValue(node, "src").Component() : nullptr;
    if (!component && !kKinds.contains(node.tag))
        throw LayoutError(node.place, "no widget or template is called <" + node.tag + ">");
    // A component is created through Packages, a plain tag through its entry in kKinds, which the
    // check above has shown to exist.
    WidgetPtr<> made = component ? Packages::NewInstance(*component) : kKinds.at(node.tag)();

    const LayoutValue index(node, "index");
    // An index must be unique among the parent's children, while those without one all get -1 and
    // aren't checked.
    if (!index.IsEmpty() && parent.FindBound(index.Whole())) index.Fail("another child has it");
    made->index_ = index.Whole(-1);
    if (frame) made->JoinFrame(*frame);
    // The widget joins its parent before it is filled, because AddContents and Finish use Parent()
    // when the widget is no container.
    Fill(parent.AddChild(std::move(made)), component ? *component : node, component ? &node : nullptr, scope);
}

// `use` is set when `node` is a component: it then adds attributes and contents of its own, which see the outer pages.
void LayoutBuilder::Fill(Widget& widget, const LayoutNode& node, const LayoutNode* use, const Scope& outer) {
    const Nesting nesting(node);
    // Merges the attributes of the component with those of its `use`, where the latter win. `src`
    // is left out since it only says which component to build. The children aren't copied; they
    // are read from the original nodes.
    LayoutNode settings{node.tag, node.attributes, {}, node.place};
    if (use) {
        widget.url_ = node.place.file->UrlOf(node);
        for (const auto& attribute : use->attributes) {
            if (attribute.name != "src") settings.Set(attribute);
        }
    }
    widget.SetName(settings.Get("name"));
    widget.placement_.isAnchored = true;
    for (const auto& attribute : settings.attributes) {
        if (!kStructural.contains(attribute.name) && !kAfterChildren.contains(attribute.name)) Apply(widget, attribute);
    }
    if (!settings.Find("size")) SetDefaultSize(widget);

    auto* container = widget.As<Container>();
    // Shared because the refresh rule below captures it and needs it after Fill has returned.
    const auto overrides = std::make_shared<Overrides>();
    // A component's own contents see only its own containers, so they can't come to depend on
    // where it is used.
    Scope scope = use ? Scope() : outer;
    if (container) scope.push_back(container);
    AddContents(widget, node, scope, *overrides);
    if (use) {
        // FindPage searches from the back. With outer containers A, B and component C the scope
        // becomes C, A, B, so contents written in the `use` look in B, then A, and in C last.
        scope.insert(scope.end(), outer.begin(), outer.end());
        AddContents(widget, *use, scope, *overrides);
    }

    for (const auto& attribute : settings.attributes) {
        if (kAfterChildren.contains(attribute.name)) Apply(widget, attribute);
    }
    Finish(widget, settings, outer);
    // Comes after Finish, which may set the start pages: the conditions are then first judged on
    // those pages, and the rule is not yet being watched.
    overrides->Begin(widget, settings);
    const Action refresh{&widget, [&widget, overrides] { overrides->Refresh(widget); }};
    for (const auto& [condition, when] : overrides->cases) Watch(condition, refresh);
    // Last of all, when children, pages and overrides are in place. Inner containers have had
    // their call by then, as their Fill ended inside AddContents.
    if (container) container->OnConstruct();
}

void LayoutBuilder::AddContents(Widget& widget, const LayoutNode& node, const Scope& scope, Overrides& overrides) {
    auto* container = widget.As<Container>();
    // A widget that can't hold children passes them to its parent, where they become its siblings,
    // tied to it through the `frame` given to AddWidget.
    Container& owner = container ? *container : *widget.Parent();
    for (const auto& child : node.children) {
        // A pass of its own, so that a widget can name a page of a controller written after it.
        if (child.tag == "controller") AddController(owner, child);
    }
    for (const auto& child : node.children) {
        if (child.tag == "when") {
            if (!child.Find("page")) throw LayoutError(child.place, "<when> needs a page");
            overrides.cases.emplace_back(ReadCondition({child, "page"}, scope), &child);
        } else if (child.tag != "controller" && child.tag != "transition") {
            AddWidget(child, owner, container ? nullptr : &widget, scope);
        }
    }
    // Runs last because a transition looks up its targets at once, and they may be children
    // written below it.
    for (const auto& child : node.children) {
        if (child.tag != "transition") continue;
        Transition& transition = AddTransition(owner, widget, child);
        if (LayoutValue(child, "auto").Flag()) transition.Play();
    }
}

void LayoutBuilder::Finish(Widget& widget, const LayoutNode& settings, const Scope& outer) {
    const auto value = [&](const char* name) { return LayoutValue(settings, name); };
    auto* container = widget.As<Container>();

    // Both use the outer scope, so a widget can't be shown or hidden by its own controllers.
    const Condition show = ReadCondition(value("show"), outer), hide = ReadCondition(value("hide"), outer);
    if (!show.pages.empty() || !hide.pages.empty()) {
        const Action rule{&widget, [&widget, show, hide] {
                              // The two differ: `show` naming a:1 and b:0 needs both to be
                              // current, while `hide` naming them hides the widget as soon as
                              // either is.
                              widget.SetOnPage(show.Holds() && std::ranges::none_of(hide.pages, Condition::IsCurrent));
                          }};
        Watch(show, rule);
        Watch(hide, rule);
        rule();
    }

    // Only the widget's own controllers can be given a start page here. For a widget that is no
    // container the scope is empty, so naming any page fails.
    for (const PageRef& start : ReadCondition(value("page"), container ? Scope{container} : Scope()).pages) {
        start.controller->SetPage(start.page);
    }

    if (const LayoutValue target = value("goto"); !target.IsEmpty()) {
        auto* button = widget.As<Button>();
        if (!button) target.Fail("only for a button");
        // The whole text is taken as one page name, unlike `show` and `hide`, which may list
        // several.
        const PageRef tab = FindPage(target, target.Raw(), outer);
        button->tabs_ = tab.controller;
        button->tabPage_ = tab.page;
        const Action rule{button, [button, tab] { button->SetSelected(Condition::IsCurrent(tab)); }};
        Watch({{tab}}, rule);
        rule();
    }

    for (const std::string_view name : Words(settings.Get("play"))) {
        // Looked up in the file where the attribute was written. That may be the user's file and
        // not the component's, since a `use` can supply `play`.
        const LayoutNode* idle = settings.Find("play")->place.file->Find(&LayoutFile::transitions, name);
        if (!idle) value("play").Fail("no such idle animation");
        AddTransition(container ? *container : *widget.Parent(), widget, *idle).Play();
    }

    if (!container) return;
    const auto markHole = [&](const Widget& cut) {
        // Holes are named by child, so this has to wait until the children exist. A name that
        // matches no child is passed over silently.
        Widget* hole = cut.shape_.hole.empty() ? nullptr : container->Child(cut.shape_.hole);
        if (hole) hole->shape_.isHole = true;
    };
    markHole(widget);
    for (const auto& child : container->children_) markHole(*child);

    if (auto* progress = widget.As<ProgressBar>()) {
        // Remembers the bar's placement as the layout gave it, before Refresh is called.
        if (const Widget* bar = progress->Child("bar")) progress->fullBar_ = bar->placement_;
        progress->Refresh();
    }
}

void LayoutBuilder::AddController(Container& owner, const LayoutNode& node) {
    AllowOnly(node, {"name", "index", "pages", "page"});
    const auto pages = SplitAt(node.Get("pages"), ',');
    // Names must be unique within a container, because a qualified page name such as "tab:2" picks
    // its controller by name.
    if (owner.FindController(node.Get("name"))) LayoutValue(node, "name").Fail("another controller has it");
    Controller& controller = owner.AddController(node.Get("name"), {pages.begin(), pages.end()});
    controller.index_ = LayoutValue(node, "index").Whole(-1);
    if (const LayoutValue start(node, "page"); !start.IsEmpty()) {
        // Adding the controller's name keeps the search from settling on a sibling with a page of
        // the same name, and lets the start page be given by number.
        controller.SetPage(FindPage(start, controller.Name() + ":" + start.Raw(), {&owner}).page);
    }
}

LayoutBuilder::PageRef LayoutBuilder::FindPage(const LayoutValue& value, std::string_view name, const Scope& scope) {
    const auto parts = SplitAt(name, ':');
    const bool isQualified = parts.size() > 1;
    // Goes from the innermost container outwards and takes the first match, so a near page hides a
    // farther one of the same name.
    for (auto container = scope.rbegin(); container != scope.rend(); ++container) {
        if (auto* button = (*container)->As<Button>()) button->Selection();
        for (const auto& controller : (*container)->controllers_) {
            if (isQualified && controller->Name() != parts.front()) continue;
            if (const int page = controller->FindPage(parts.back()); page >= 0) return {*controller, page};
            // A number counts pages from 0 and works only with a controller name: "tab:2" is the
            // third page unless a page of that controller is itself named "2". A bare "2" matches
            // page names only.
            for (int page = 0; isQualified && page < controller->PageCount(); ++page) {
                if (parts.back() == std::to_string(page)) return {*controller, page};
            }
        }
    }
    value.Fail("no page \"" + std::string(name) + "\" here");
}

LayoutBuilder::Condition LayoutBuilder::ReadCondition(const LayoutValue& value, const Scope& scope) {
    Condition condition;
    // Any name that can't be found throws, so a condition is never built with part of its pages.
    // An empty value gives a condition that holds.
    for (const std::string_view name : Words(value.Raw())) condition.pages.push_back(FindPage(value, name, scope));
    return condition;
}

void LayoutBuilder::Watch(const Condition& condition, const Action& rule) {
    // Two pages of one controller add the rule twice. The rules work out their result from the
    // current pages and don't toggle, so a repeated run ends in the same state.
    for (const PageRef& ref : condition.pages) ref.controller->layoutRules_.Add(rule);
}

Transition& LayoutBuilder::AddTransition(Container& owner, Widget& subject, const LayoutNode& node) {
    AllowOnly(node, {"name", "index", "auto", "repeat", "target"});
    // The owner keeps the transition behind a pointer, so this reference stays valid when the list
    // grows.
    Transition& transition = *owner.transitions_.emplace_back(std::make_unique<Transition>(subject, node.Get("name")));
    transition.index_ = LayoutValue(node, "index").Whole(-1);
    transition.repeat_ = node.Get("repeat") == "loop" ? Transition::kForever : LayoutValue(node, "repeat").Whole(1);

    // A `target` on the transition replaces the subject as the default for its steps, and each
    // step may still name another.
    Widget& usualTarget = TargetOf(node, owner, subject);
    for (const auto& child : node.children) {
        const auto& step = transition.steps_.emplace_back(ReadStep(child, TargetOf(child, owner, usualTarget)));
        // The length is the latest end of any step: one at 0 lasting 0.5 and one at 0.25 lasting
        // 0.5 give 0.75.
        transition.length_ = std::max(transition.length_, step.at + step.time);
    }
    // Steps may be written in any order. The sort is stable, so those that start together keep the
    // order of the layout.
    std::ranges::stable_sort(transition.steps_, {}, &TransitionStep::at);
    return transition;
}

}  // namespace Runtime
