// A parsed layout file, with its templates and styles already expanded. Private to the toolkit.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

struct LayoutFile;

struct LayoutPlace {
    const LayoutFile* file = nullptr;
    int line = 0;
};

class LayoutError : public std::runtime_error {
public:
    LayoutError(const LayoutPlace& place, const std::string& message);
};

struct LayoutAttribute {
    std::string name;
    std::string value;
    LayoutPlace place;
};

struct LayoutNode {
    std::string tag;
    std::vector<LayoutAttribute> attributes;
    std::vector<LayoutNode> children;
    LayoutPlace place;

    const LayoutAttribute* Find(std::string_view name) const;
    // Empty when the attribute is absent.
    const std::string& Get(std::string_view name) const;
    void Set(const LayoutAttribute& attribute);
};

struct LayoutFile {
    using Table = std::map<std::string, LayoutNode, std::less<>>;

    std::string fileName;
    std::string name;
    std::string id;
    float density = 1;
    const LayoutFile* theme = nullptr;
    Table colors, styles, templates, pictures, transitions;
    // A component's tag is its kind: box, button or bar.
    Table components;

    // Fills this file from XML text. Throws LayoutError.
    void Parse(std::string_view xml);
    // Looks in this file, then in the theme.
    const LayoutNode* Find(Table LayoutFile::*table, std::string_view key) const;
    // The URL of a component or picture of this file.
    std::string UrlOf(const LayoutNode& item) const;
};

// The pieces between separators, empty ones included.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);
std::vector<std::string_view> Words(std::string_view text);

}  // namespace Runtime
