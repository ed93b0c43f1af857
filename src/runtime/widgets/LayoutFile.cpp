/*
 * Turns the XML text of a layout into trees of nodes and resolves templates, styles and components
 * in them. Parse reads the whole document, sorts the root's children into tables by tag, and only
 * then expands components and transitions, so a template or style may stand after its use.
 * Expansion replaces a template's tag by the template's body, then cascades styles and own
 * attributes into a fresh node, then goes on to the children. Nodes and attributes carry a pointer
 * to their file, so the file must keep its address for as long as they are used.
 */
#include "runtime/widgets/LayoutFile.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

namespace Runtime {
namespace {

// Bounds recursion through templates and, counted apart, through styles, so that a cycle ends in a
// LayoutError instead of exhausting the stack.
constexpr int kMaxExpansionDepth = 32;

// Read leaves out attributes with this prefix, and elements with it together with all they
// contain.
bool IsForGenerator(std::string_view name) {
    return name.starts_with("bind-");
}

class XmlReader {
public:
    // Newline offsets are gathered in ascending order, which the binary search in PlaceAt depends
    // on. The text is only viewed, so it must outlive the reader.
    XmlReader(const LayoutFile& file, std::string_view xml) : file_(file), xml_(xml) {
        for (size_t i = 0; i < xml.size(); ++i) {
            if (xml[i] == '\n') lineEnds_.push_back(static_cast<ptrdiff_t>(i));
        }
    }

    // The nodes copy names and values into their own strings, so the result outlives the pugixml
    // document.
    LayoutNode ReadRoot() const {
        pugi::xml_document document;
        const auto result = document.load_buffer(xml_.data(), xml_.size());
        if (!result) throw LayoutError(PlaceAt(result.offset), result.description());
        return Read(document.document_element());
    }

private:
    LayoutPlace PlaceAt(ptrdiff_t offset) const {
        return {&file_, 1 + static_cast<int>(std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin())};
    }

    LayoutNode Read(const pugi::xml_node& element) const {
        LayoutNode node{element.name(), {}, {}, PlaceAt(element.offset_debug())};
        for (const auto& attribute : element.attributes()) {
            // Set would quietly replace the first value, so a repeat has to be caught before it.
            if (node.Find(attribute.name()))
                throw LayoutError(node.place, std::string(attribute.name()) + " is given twice");
            // An attribute gets the line of its element, even when the tag is spread over several
            // lines.
            if (!IsForGenerator(attribute.name())) node.Set({attribute.name(), attribute.value(), node.place});
        }
        for (const auto& child : element.children()) {
            // By default pugixml drops comments and text that is only whitespace, so what arrives
            // here besides elements is real text or CDATA.
            if (child.type() != pugi::node_element)
                throw LayoutError(node.place, "stray text inside <" + node.tag + ">");
            if (!IsForGenerator(child.name())) node.children.push_back(Read(child));
        }
        return node;
    }

    const LayoutFile& file_;
    std::string_view xml_;
    std::vector<ptrdiff_t> lineEnds_;
};

// Replaces "{parameter}" throughout a template's body. An attribute that comes out empty is dropped, so that an
// unused parameter leaves the style's value alone.
void Substitute(LayoutNode& node, const LayoutNode& parameters) {
    std::erase_if(node.attributes, [&](LayoutAttribute& attribute) {
        bool replaced = false;
        for (const auto& parameter : parameters.attributes) {
            const std::string key = "{" + parameter.name + "}";
            // The search resumes behind the inserted value, so a value that contains its own key
            // is not replaced again without end. Parameters later in the list do still replace
            // inside it.
            for (size_t at = 0; (at = attribute.value.find(key, at)) != std::string::npos;
                 at += parameter.value.size()) {
                attribute.value.replace(at, key.size(), parameter.value);
                // An error in the finished value is then reported where the parameter was given.
                attribute.place = parameter.place;
                replaced = true;
            }
        }
        // An attribute that was written empty stays, since nothing was replaced in it. An empty
        // "if" must stay too, because IsDropped reads it as false.
        return replaced && attribute.value.empty() && attribute.name != "if";
    });
    for (auto& child : node.children) Substitute(child, parameters);
}

// Searches the direct children first, then descends into each in turn. The search stops at the
// first slot found, so a second one is left as it is.
bool FillSlot(LayoutNode& node, const std::vector<LayoutNode>& content) {
    auto& children = node.children;
    const auto slot = std::ranges::find(children, "slot", &LayoutNode::tag);
    if (slot == children.end())
        return std::ranges::any_of(children, [&](auto& child) { return FillSlot(child, content); });
    // The content takes the slot's position and keeps its order; empty content just removes the
    // slot.
    children.insert(children.erase(slot), content.begin(), content.end());
    return true;
}

// A template's own attributes are its parameters, with their defaults as values. If it declares
// w="10" and is used with w="30" pos="1,2", then "{w}" becomes 30 and pos, not being a parameter,
// is set on the root.
LayoutNode Instantiate(const LayoutNode& pattern, const LayoutNode& use) {
    LayoutNode parameters{{}, pattern.attributes, {}, use.place};
    std::erase_if(parameters.attributes, [](const auto& attribute) { return attribute.name == "name"; });
    std::vector<LayoutAttribute> forRoot;
    for (const auto& attribute : use.attributes) {
        if (parameters.Find(attribute.name)) {
            parameters.Set(attribute);
        } else {
            forRoot.push_back(attribute);
        }
    }

    // Relies on the check in Parse that a template has exactly one child. The copy leaves the
    // pattern unchanged for its next use.
    LayoutNode root = pattern.children.front();
    Substitute(root, parameters);
    for (auto& attribute : forRoot) {
        // Later styles win in Cascade, so those of the use go behind those of the template's root.
        if (attribute.name == "style") attribute.value = root.Get("style") + " " + attribute.value;
        root.Set(attribute);
    }
    // Without a slot, the children of the use go behind the root's own.
    if (!FillSlot(root, use.children))
        root.children.insert(root.children.end(), use.children.begin(), use.children.end());
    root.place = use.place;
    return root;
}

// `inset` is short for an anchor, a position and a size, each of which can then be overridden alone.
void SetInset(LayoutNode& node, const LayoutAttribute& inset) {
    const auto sides = SplitAt(inset.value, ',');
    // Sides are left, top, right and bottom, and missing ones wrap around: "10,20" gives
    // 10,20,10,20 and so the size "100%-10-10,100%-20-20". Three would pair the bottom with the
    // left, hence the refusal.
    if (sides.size() == 3 || sides.size() > 4) throw LayoutError(inset.place, "inset takes one, two or four numbers");
    const auto side = [&](size_t i) { return std::string(sides[i % sides.size()]); };
    node.Set({"anchor", "top-left", inset.place});
    node.Set({"pos", side(0) + "," + side(1), inset.place});
    node.Set({"size", "100%-" + side(0) + "-" + side(2) + ",100%-" + side(1) + "-" + side(3), inset.place});
}

// Copies onto `styled` what `source` says: first its styles, then its own attributes.
void Cascade(const LayoutFile& file, const LayoutNode& source, LayoutNode& styled, int depth) {
    if (depth > kMaxExpansionDepth) throw LayoutError(source.place, "a style includes itself");
    for (const auto name : Words(source.Get("style"))) {
        const auto* style = file.Find(&LayoutFile::styles, name);
        if (!style) throw LayoutError(source.place, "no style named \"" + std::string(name) + "\"");
        Cascade(file, *style, styled, depth + 1);
    }
    for (const auto& attribute : source.attributes) {
        // On a style, "name" is only its key in the table; on other nodes it is an ordinary
        // attribute and is copied.
        const bool namesTheStyle = source.tag == "style" && attribute.name == "name";
        if (namesTheStyle || attribute.name == "style" || attribute.name == "if") continue;
        if (attribute.name == "inset") {
            SetInset(styled, attribute);
        } else {
            styled.Set(attribute);
        }
    }
}

// A node without a condition is kept, and so is one with any other value, "0" included.
bool IsDropped(const LayoutNode& node) {
    const auto* condition = node.Find("if");
    return condition && (condition->value.empty() || condition->value == "false");
}

LayoutNode Expand(const LayoutFile& file, LayoutNode node, int depth = 0) {
    // Loops because the root of a template may itself be the use of another template. The depth is
    // also passed on to the children, so a template that contains itself further down is caught as
    // well.
    while (const auto* pattern = file.Find(&LayoutFile::templates, node.tag)) {
        if (++depth > kMaxExpansionDepth) throw LayoutError(node.place, "a template uses itself");
        node = Instantiate(*pattern, node);
    }

    LayoutNode expanded{node.tag, {}, {}, node.place};
    // A style named like the tag supplies defaults. It goes first, so that named styles and own
    // attributes override it.
    if (const auto* defaults = file.Find(&LayoutFile::styles, node.tag)) Cascade(file, *defaults, expanded, 0);
    Cascade(file, node, expanded, 0);
    for (auto& child : node.children) {
        // The condition is tested before the child is expanded, but after the parameters of an
        // enclosing template were put into it.
        if (!IsDropped(child)) expanded.children.push_back(Expand(file, std::move(child), depth));
    }
    return expanded;
}

// The base replaces the tag before expansion, so templates and default styles of the base apply. A
// base may name a template; the tag of its root is then what gets checked.
LayoutNode ExpandComponent(const LayoutFile& file, LayoutNode node) {
    node.tag = node.Find("base") ? node.Get("base") : "box";
    std::erase_if(node.attributes, [](const auto& attribute) { return attribute.name == "base"; });
    node = Expand(file, std::move(node));
    if (node.tag != "box" && node.tag != "button" && node.tag != "bar") {
        throw LayoutError(node.place, "a component's base must be a box, a button or a bar, not \"" + node.tag + "\"");
    }
    return node;
}

}  // namespace

LayoutError::LayoutError(const LayoutPlace& place, const std::string& message)
    : runtime_error((place.file ? place.file->fileName + ":" + std::to_string(place.line) + ": " : "") + message) {}

const LayoutAttribute* LayoutNode::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &LayoutAttribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

const std::string& LayoutNode::Get(std::string_view name) const {
    static const std::string kAbsent;
    const auto* attribute = Find(name);
    return attribute ? attribute->value : kAbsent;
}

// The argument must not be an element of this same node's attributes, because the old entry is
// erased before the argument is copied.
void LayoutNode::Set(const LayoutAttribute& attribute) {
    // Moved to the end, so that attributes are applied from the most general to the most particular.
    std::erase_if(attributes, [&](const auto& old) { return old.name == attribute.name; });
    attributes.push_back(attribute);
}

void LayoutFile::Parse(std::string_view xml) {
    static const std::map<std::string_view, Table LayoutFile::*> kTables = {
        {"color", &LayoutFile::colors},           {"style", &LayoutFile::styles},
        {"template", &LayoutFile::templates},     {"picture", &LayoutFile::pictures},
        {"transition", &LayoutFile::transitions}, {"component", &LayoutFile::components},
    };

    LayoutNode root = XmlReader(*this, xml).ReadRoot();
    if (root.tag != "package" && root.tag != "theme") throw LayoutError(root.place, "expected <package> or <theme>");
    // A theme goes by a fixed name, by which Packages::AddText tells it from a package.
    name = root.tag == "theme" ? "theme" : root.Get("name");
    id = root.Get("id");
    if (name.empty()) throw LayoutError(root.place, "the package has no name");
    if (theme) density = theme->density;
    const std::string& densityText = root.Get("density");
    // When the text holds no number, density keeps the value set before: the theme's, or 1 without
    // a theme. The check below is negated so that it also refuses NaN.
    std::from_chars(densityText.data(), densityText.data() + densityText.size(), density);
    if (!(density > 0)) throw LayoutError(root.place, "density must be positive");

    for (auto& node : root.children) {
        const auto table = kTables.find(node.tag);
        const std::string key = node.Get("name");
        if (table == kTables.end())
            throw LayoutError(node.place, "<" + node.tag + "> cannot stand at the top of a file");
        if (key.empty()) throw LayoutError(node.place, "<" + node.tag + "> needs a name");
        if (node.tag == "template" && node.children.size() != 1)
            throw LayoutError(node.place, "a template has exactly one root");
        if ((this->*table->second).contains(key)) throw LayoutError(node.place, "\"" + key + "\" is defined twice");
        (this->*table->second)[key] = std::move(node);
    }
    // Waits until the tables are full. Expansion looks up templates and styles only, so it cannot
    // meet the component that was just moved out.
    for (auto& [key, node] : components) node = ExpandComponent(*this, std::move(node));
    for (auto& [key, node] : transitions) node = Expand(*this, std::move(node));
}

// An entry of this file hides one with the same key in the theme.
const LayoutNode* LayoutFile::Find(Table LayoutFile::*table, std::string_view key) const {
    const auto found = (this->*table).find(key);
    if (found != (this->*table).end()) return &found->second;
    return theme ? theme->Find(table, key) : nullptr;
}

std::string LayoutFile::UrlOf(const LayoutNode& item) const {
    return "ui://" + (item.Find("id") && !id.empty() ? id + item.Get("id") : name + "/" + item.Get("name"));
}

// The pieces are views into the text, which must outlive them. Empty text gives one empty piece,
// so there is at least one, as the modulo in SetInset needs.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> Words(std::string_view text) {
    auto words = SplitAt(text, ' ');
    std::erase(words, std::string_view());
    return words;
}

}  // namespace Runtime
