/*
 * Parses, merges and reads JSON, with limits on what a client may send. Client text is scanned by
 * IsModest before it is parsed, while the store's own documents go straight to Parse. The Field
 * readers look members up through Any, and a wrong type throws Refusal, whose text Service puts in
 * the reply.
 */
#include "server/Json.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "runtime/base/Json.h"

namespace Server {
namespace {

// Copying and writing a document recurse, and an ordered object finds its keys by search.
constexpr int kMaxDepth = 32;
constexpr int kMaxKeys = 20000;
constexpr std::size_t kMaxTextSize = 4096;

// Scans the raw text, so the limits apply before anything is built. Colons outside strings count
// as keys, over the whole text and not per object. 32 nested brackets pass and a 33rd fails;
// malformed text may pass and is left to Parse.
bool IsModest(std::string_view text) {
    int depth = 0;
    int keys = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char character = text[i];
        // Steps over the escaped character, so that an escaped quote does not end the string.
        if (character == '\\') ++i;
        if (character == '"') inString = !inString;
        if (inString) continue;
        depth += (character == '[' || character == '{') - (character == ']' || character == '}');
        keys += character == ':';
        if (depth > kMaxDepth || keys > kMaxKeys) return false;
    }
    return true;
}

// An ordered object's members, by place.
using Members = std::vector<Json::object_t::value_type>;

Members& MembersOf(Json& object) {
    return object.get_ref<Json::object_t&>();
}

void Require(bool isValid, const std::string& name) {
    if (!isValid) throw Refusal("Bad request: " + name);
}

}  // namespace

std::optional<Json> Parse(std::string_view text) {
    try {
        return std::move(Runtime::JsonValue::Parse(text).Tree());
    } catch (const Runtime::JsonError&) {
        return std::nullopt;
    }
}

void Merge(Json& into, const Json& from) {
    Members& members = MembersOf(into);
    members.reserve(members.size() + from.size());  // First, so that the keys in `places` stay where they are.
    std::unordered_map<std::string_view, std::size_t> places;
    for (std::size_t place = 0; place < members.size(); ++place) places.emplace(members[place].first, place);
    for (const auto& [name, value] : from.get_ref<const Json::object_t&>()) {
        const auto known = places.find(name);
        if (known == places.end()) {
            members.emplace_back(name, value);
        } else {
            members[known->second].second = value;
        }
    }
}

std::optional<Json> ParseUntrusted(std::string_view text) {
    return IsModest(text) ? Parse(text) : std::nullopt;
}

std::string Shorten(std::string_view text, std::size_t size) {
    // Past this return, text[size] is the first byte cut off. For the bytes 61 C3 A9 and size 2 it
    // is A9, a continuation byte, so the cut moves back to 1 and leaves 61.
    if (text.size() <= size) return std::string(text);
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;  // Inside a character.
    return std::string(text.substr(0, size));
}

int Field::Int(const Json& object, const std::string& name) {
    const double number = Number(object, name);
    // 3.0 is refused, being held as a float. A double holds each int exactly, so the range check
    // keeps the cast from overflowing.
    Require(Any(object, name).is_number_integer() && number >= INT_MIN && number <= INT_MAX, name);
    return static_cast<int>(number);
}

double Field::Number(const Json& object, const std::string& name) {
    const Json& member = Any(object, name);
    Require(member.is_number(), name);
    return member.get<double>();
}

std::string Field::Text(const Json& object, const std::string& name) {
    const Json& member = Any(object, name);
    if (member.is_null()) return {};
    Require(member.is_string() && member.get_ref<const std::string&>().size() <= kMaxTextSize, name);
    return member.get<std::string>();
}

const Json& Field::List(const Json& object, const std::string& name) {
    static const Json kEmpty = Json::array();
    const Json& member = Any(object, name);
    Require(member.is_null() || member.is_array(), name);
    return member.is_null() ? kEmpty : member;
}

const Json& Field::Any(const Json& object, const std::string& name) {
    // Static, because a reference to it is returned. `find` gives end() on a value that is not an
    // object, so null data reads as having no members.
    static const Json kMissing;
    const auto member = object.find(name);
    return member == object.end() ? kMissing : *member;
}

}  // namespace Server
