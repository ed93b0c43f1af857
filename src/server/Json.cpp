#include "server/Json.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

namespace Server {
namespace {

// Copying and writing a document recurse, and an ordered object finds its keys by search.
constexpr int kMaxDepth = 32;
constexpr int kMaxKeys = 20000;
constexpr std::size_t kMaxTextSize = 4096;

bool IsModest(std::string_view text) {
    int depth = 0;
    int keys = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char character = text[i];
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

// Builds what the parser reads. An ordered object looks its keys up one by one, so each object being read keeps an
// index of its own. A repeated key keeps its first place and its last value, as Json::parse does.
class Builder {
public:
    explicit Builder(Json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool key(std::string& name) {
        Level& level = levels_.back();
        Members& members = MembersOf(*level.value);
        const auto [known, isNew] = level.places.try_emplace(name, members.size());
        if (isNew) members.emplace_back(std::move(name), nullptr);
        next_ = &members[known->second].second;
        return true;
    }

private:
    struct Level {
        Json* value;
        std::unordered_map<std::string, std::size_t> places;  // Of an object's keys.
    };

    // Where the next value goes. A container grows only once the values inside it are complete.
    Json& Place() {
        if (levels_.empty()) return root_;
        Json& container = *levels_.back().value;
        if (!container.is_array()) return *next_;
        container.push_back(nullptr);
        return container.back();
    }
    bool Put(Json value) {
        Place() = std::move(value);
        return true;
    }
    bool Open(Json empty) {
        Json& value = Place();
        value = std::move(empty);
        levels_.push_back({&value, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Level> levels_;
    Json* next_ = nullptr;
};

void Require(bool isValid, const std::string& name) {
    if (!isValid) throw Refusal("Bad request: " + name);
}

}  // namespace

std::optional<Json> Parse(std::string_view text) {
    Json document;
    Builder builder(document);
    if (!Json::sax_parse(text, &builder)) return std::nullopt;
    return document;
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
    if (text.size() <= size) return std::string(text);
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;  // Inside a character.
    return std::string(text.substr(0, size));
}

int Field::Int(const Json& object, const std::string& name) {
    const double number = Number(object, name);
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
    static const Json kMissing;
    const auto member = object.find(name);
    return member == object.end() ? kMissing : *member;
}

}  // namespace Server
