/*
 * Cuts configuration-like texts into items, groups and key-value pairs, and turns single texts
 * into typed values. The bracketed forms share one path: the text is cut at the opening brackets,
 * each piece loses its closing bracket, and the rest is cut at commas and trimmed. The dictionary
 * form builds on these groups and adds checks for missing values and repeated keys.
 */
#include "framework/utils/StringExtend.h"

#include <stdexcept>

namespace Corvel {
namespace {

std::vector<std::vector<std::string>> SplitGroups(std::string_view text, char open, char close) {
    if (text.empty()) throw std::invalid_argument("An empty text holds no groups");

    std::vector<std::vector<std::string>> groups;
    // The first character is dropped unseen, as the opening bracket. "[a,b][c,d]" is cut into
    // "a,b]" and "c,d]", which then give {a, b} and {c, d}.
    for (std::string& group : SplitUtil::Split(text.substr(1), open)) {
        std::erase(group, close);
        groups.push_back(SplitUtil::SplitOneArray(group));
    }
    return groups;
}

}  // namespace

std::vector<std::string> SplitUtil::Split(std::string_view text, char separator) {
    // Starting with one empty item means the result is never empty, so callers may read item 0
    // even for an empty text.
    std::vector<std::string> items(1);
    for (const char character : text) {
        if (character == separator) {
            items.emplace_back();
        } else {
            items.back() += character;
        }
    }
    return items;
}

std::vector<std::string> SplitUtil::SplitOneArray(std::string_view text) {
    std::string list(text);
    if (list.starts_with('[')) std::erase(list, '[');
    if (list.ends_with(']')) std::erase(list, ']');

    std::vector<std::string> items = Split(list, ',');
    for (std::string& item : items) item = std::string(StringExtend::Trim(item));
    return items;
}

std::vector<std::vector<std::string>> SplitUtil::SplitTwoArray(std::string_view text) {
    return SplitGroups(text, '[', ']');
}

std::vector<std::vector<std::string>> SplitUtil::SplitDictionaryTwoArray(std::string_view text) {
    return SplitGroups(text, '{', '}');
}

OrderedMap<std::string, std::string> SplitUtil::SplitDictionary(std::string_view text) {
    OrderedMap<std::string, std::string> pairs;
    for (const std::vector<std::string>& group : SplitDictionaryTwoArray(text)) {
        // Items after the second are ignored.
        if (group.size() < 2) throw std::invalid_argument("No value for the key " + group[0]);
        if (pairs.Contains(group[0])) throw std::invalid_argument("Repeated key " + group[0]);
        pairs[group[0]] = group[1];
    }
    return pairs;
}

std::string_view StringExtend::Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    // For a text of blanks alone the search finds nothing, so the whole text is removed; below,
    // npos + 1 wraps to 0 and the result is empty. The view returned still points into the
    // caller's characters.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

Payload StringExtend::ToValueByType(std::string_view text, std::string_view typeName) {
    if (typeName == "string") return std::string(text);
    // Flags are compared untrimmed, so " true" reads as false, while the numbers below may have
    // blanks around them.
    if (typeName == "bool") return ToBool(text);
    if (typeName == "byte") return ToByte(text);
    if (typeName == "sbyte") return ToSByte(text);
    if (typeName == "short") return ToShort(text);
    if (typeName == "ushort") return ToUShort(text);
    if (typeName == "int") return ToInt(text);
    if (typeName == "uint") return ToUInt(text);
    if (typeName == "long") return ToLong(text);
    if (typeName == "ulong") return ToULong(text);
    if (typeName == "float") return ToFloat(text);
    if (typeName == "double") return ToDouble(text);
    return {};
}

}  // namespace Corvel
