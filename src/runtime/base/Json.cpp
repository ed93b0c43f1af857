/*
 * Reads and writes JSON through a tree from the nlohmann library, and reports text that does not
 * parse as JsonError. Parse checks the nesting and then lets TreeBuilder fill the tree from the
 * parser's events. JsonFields ties named fields to an object's members, in either direction, and
 * the functions of JsonTree convert single values. Reading is lenient about types, as with numbers
 * held in strings, but throws JsonError when a value does not fit.
 */
#include "runtime/base/Json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace Runtime {
namespace {

// Copying and writing a tree recurse, so a hostile text must not nest without end.
constexpr int kMaxDepth = 64;

// Counts open brackets outside strings; 64 levels pass and the 65th throws. Text that is not JSON
// is left for the parser to reject.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString && c == '\\') ++i;
        if (c == '"') inString = !inString;
        if (inString) continue;
        if (c == ']' || c == '}') --depth;
        if ((c == '[' || c == '{') && ++depth > kMaxDepth) throw JsonError("the JSON text is nested too deeply");
    }
}

[[noreturn]] void ThrowMismatch(const char* wanted, const Json& json) {
    throw JsonError(std::string("expected ") + wanted + ", found " + json.type_name());
}

// The whole text must be the number: 12abc, an empty text or a leading space gives nothing.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = Lower(c);
    return lowered;
}

// An ordered object finds a key by searching its members in turn. Up to this many members that is quickest; past it,
// a parse or a record's read keeps an index, so that neither takes time that grows with the square of the members.
constexpr std::size_t kSearchedMembers = 16;

// By the exact name first, then ignoring the case of its letters.
const Json* FindMember(const Json& object, std::string_view name) {
    if (const auto exact = object.find(name); exact != object.end()) return &*exact;
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (std::ranges::equal(member.key(), name, {}, Lower, Lower)) return &*member;
    }
    return nullptr;
}

// The tree of a text, as the JSON library's own parse builds it: a key that comes again keeps its first place and takes
// its last value. The library finds each key of an ordered object by search, which hangs on a text of many keys.
class TreeBuilder {
public:
    explicit TreeBuilder(Json& root) : root_(root) {}

    // The parser calls these methods by name for each thing it reads, and goes on while they
    // return true.
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(std::int64_t value) { return Put(value); }
    bool number_unsigned(std::uint64_t value) { return Put(value); }
    bool number_float(double value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(std::move(value)); }

    bool start_object(std::size_t) {
        open_.push_back({Put(Json::object()), {}});
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back({Put(Json::array()), {}});
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // Points slot_ at the member's value, new or already there, for the value that follows. Below
    // 16 members it searches; with 16 there it first indexes them all, and from then on each new
    // key enters the index as its member is added.
    bool key(std::string& key) {
        Open& object = open_.back();
        Json::object_t::Container& members = object.value->get_ref<Json::object_t&>();
        if (members.size() == kSearchedMembers && object.index.empty()) {
            for (std::size_t at = 0; at < members.size(); ++at) object.index.emplace(members[at].first, at);
        }
        if (members.size() < kSearchedMembers) {
            const auto same = std::ranges::find(members, key, &Json::object_t::value_type::first);
            slot_ = same != members.end() ? &same->second : &members.emplace_back(std::move(key), nullptr).second;
        } else if (const auto [found, isNew] = object.index.try_emplace(key, members.size()); isNew) {
            slot_ = &members.emplace_back(std::move(key), nullptr).second;
        } else {
            slot_ = &members[found->second].second;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& error) {
        // A syntax error carries its byte; the other case is a number such as 1e999, too large for
        // a double.
        const auto* syntax = dynamic_cast<const Json::parse_error*>(&error);
        failure_ = syntax ? "the text is not JSON at byte " + std::to_string(syntax->byte)
                          : "the JSON text holds a number that is out of range";
        return false;
    }

    const std::string& Failure() const { return failure_; }

private:
    struct Open {
        // Stays valid while the container is open: only the innermost one grows, so the vectors
        // that hold the outer ones do not move.
        Json* value;
        // Holds positions, not addresses, because members move when their vector grows.
        std::unordered_map<std::string, std::size_t> index;  // Of an object's keys, once it has many.
    };

    // Where the value goes: the root, the end of the array that is open, or the key just read.
    template <class Value>
    Json* Put(Value&& value) {
        Json* slot = &root_;
        if (!open_.empty()) {
            slot = open_.back().value->is_array() ? &open_.back().value->emplace_back() : slot_;
        }
        *slot = Json(std::forward<Value>(value));
        return slot;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Open> open_;
    Json* slot_ = nullptr;
    std::string failure_;
};

}  // namespace

JsonValue::JsonValue() : tree_(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& json) : tree_(std::make_unique<Json>(json)) {}
JsonValue::JsonValue(const JsonValue& other) : JsonValue(other.Tree()) {}
// Defined here, where Json is a complete type, as unique_ptr needs in order to delete it.
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
    *tree_ = other.Tree();
    return *this;
}

JsonValue JsonValue::Parse(std::string_view text) {
    CheckDepth(text);
    JsonValue result;
    TreeBuilder builder(result.Tree());
    if (!Json::sax_parse(text, &builder)) throw JsonError(builder.Failure());
    return result;
}

std::string JsonValue::Text(bool indented) const {
    // Bytes that are not UTF-8 become the replacement character, where the library would otherwise
    // throw.
    return tree_->dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

bool JsonValue::IsNull() const {
    return tree_->is_null();
}

JsonValue JsonValue::operator[](std::string_view key) const {
    // Matches case, and gives a null value both for a missing key and for a tree that is not an
    // object, so the result cannot tell these from a null member.
    const auto member = tree_->find(key);
    return member == tree_->end() ? JsonValue() : JsonValue(*member);
}

bool JsonValue::operator==(const JsonValue& other) const {
    return Tree() == other.Tree();
}

void JsonValue::ReadJson(const Json& json) {
    *tree_ = json;
}

void JsonValue::WriteJson(Json& json) const {
    json = *tree_;
}

struct JsonFields::MemberIndex {
    // The keys are views into the object that is read, so it must stay unchanged while the index
    // is in use.
    std::unordered_map<std::string_view, const Json*> exact;
    std::unordered_map<std::string, const Json*> lowered;  // The first member of each spelling.
};

JsonFields JsonFields::Reading(const Json& object) {
    if (!object.is_object()) ThrowMismatch("an object", object);
    JsonFields fields;
    fields.source_ = &object;
    if (object.size() > kSearchedMembers) {
        auto index = std::make_shared<MemberIndex>();
        for (const auto& [key, member] : object.get_ref<const Json::object_t&>()) {
            index->exact.emplace(key, &member);
            // An insert keeps the entry already there, so of several keys that differ only in case
            // the first one wins, just as in FindMember.
            index->lowered.emplace(Lowered(key), &member);
        }
        fields.index_ = std::move(index);
    }
    return fields;
}

JsonFields JsonFields::Writing(Json& object) {
    JsonTree::SetObject(object);
    JsonFields fields;
    fields.target_ = &object;
    return fields;
}

// Writes or reads depending on which of the two pointers is set, so one list of fields serves both
// directions.
void JsonFields::Visit(std::string_view name, const Field& field) {
    if (target_) return field.write(JsonTree::AddMember(*target_, name), field.address);
    const Json* member = nullptr;
    if (!index_) {
        member = FindMember(*source_, name);
    } else if (const auto exact = index_->exact.find(name); exact != index_->exact.end()) {
        member = exact->second;
    } else if (const auto lowered = index_->lowered.find(Lowered(name)); lowered != index_->lowered.end()) {
        member = lowered->second;
    }
    // A member that is not there leaves the field with the value it had.
    if (!member) return;
    try {
        field.read(*member, field.address);
    } catch (const JsonError& error) {
        // Each level of nested fields puts its name in front, so the message leads to the place,
        // as in "window: size: expected a number in range, found array".
        throw JsonError(std::string(name) + ": " + error.what());
    }
}

// Takes one name for each field in turn, so there must be at least as many names as fields: from
// "x, y" the first turn takes x and leaves ", y", from which the second takes y.
void JsonFields::VisitAll(std::string_view names, std::initializer_list<Field> fields) {
    for (const Field& field : fields) {
        names.remove_prefix(names.find_first_not_of(", "));
        const std::string_view name = names.substr(0, names.find_first_of(", "));
        names.remove_prefix(name.size());
        Visit(name, field);
    }
}

namespace JsonTree {

bool IsNull(const Json& json) {
    return json.is_null();
}

bool ReadBool(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number()) return json.get<double>() != 0;
    if (json == "true" || json == "True") return true;
    if (json == "false" || json == "False") return false;
    ThrowMismatch("true or false", json);
}

std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max) {
    std::optional<std::int64_t> number;
    if (json.is_string()) {
        number = ParseNumber<std::int64_t>(json.get_ref<const std::string&>());
    } else if (json.is_number_float()) {
        // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives
        // 4.
        const double rounded = std::nearbyint(json.get<double>());
        // Beyond this bound the cast would be undefined; NaN fails the comparison as well.
        if (std::abs(rounded) < 0x1p63) number = static_cast<std::int64_t>(rounded);
    } else if (json.is_number() && !(json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX)) {
        // Unsigned values above INT64_MAX do not get here, as they would turn negative.
        number = json.get<std::int64_t>();
    }
    if (!number || *number < min || *number > max) ThrowMismatch("a whole number in range", json);
    return *number;
}

double ReadReal(const Json& json, double limit) {
    std::optional<double> number;
    if (json.is_number()) number = json.get<double>();
    if (json.is_string()) number = ParseNumber<double>(json.get_ref<const std::string&>());
    // The test is negated so that NaN, which a string can spell, is refused too.
    if (!number || !(std::abs(*number) <= limit)) ThrowMismatch("a number in range", json);
    return *number;
}

std::string ReadText(const Json& json) {
    if (json.is_structured()) ThrowMismatch("text", json);
    // Numbers, truth values and null give their JSON spelling, so 5 reads as "5" and null as
    // "null".
    return json.is_string() ? json.get<std::string>() : json.dump();
}

std::vector<const Json*> Elements(const Json& json) {
    if (!json.is_array()) ThrowMismatch("an array", json);
    // The pointers reach into the tree and hold only as long as it is not changed.
    std::vector<const Json*> elements;
    for (const Json& element : json) elements.push_back(&element);
    return elements;
}

std::vector<std::pair<std::string, const Json*>> Members(const Json& json) {
    if (!json.is_object()) ThrowMismatch("an object", json);
    std::vector<std::pair<std::string, const Json*>> members;
    for (auto member = json.begin(); member != json.end(); ++member) members.emplace_back(member.key(), &*member);
    return members;
}

void SetNull(Json& json) {
    json = nullptr;
}

void Set(Json& json, bool value) {
    json = value;
}

void Set(Json& json, std::int64_t value) {
    json = value;
}

// The tree holds doubles, so store the one that prints as the float does: 0.1, not 0.10000000149.
void Set(Json& json, float value) {
    char text[32];
    double widened = value;
    std::from_chars(text, std::to_chars(text, text + sizeof text, value).ptr, widened);
    json = widened;
}

void Set(Json& json, double value) {
    json = value;
}

void Set(Json& json, std::string_view value) {
    json = value;
}

void SetArray(Json& json) {
    json = Json::array();
}

void SetObject(Json& json) {
    json = Json::object();
}

Json& AddElement(Json& array) {
    return array.emplace_back();
}

Json& AddMember(Json& object, std::string_view key) {
    if (!object.is_object()) object = Json::object();
    Json::object_t::Container& members = object.get_ref<Json::object_t&>();
    // Appends without looking for the key, so giving one twice would leave two members. The
    // reference holds until the next member is added, which may move the earlier ones.
    return members.emplace_back(std::string(key), nullptr).second;
}

}  // namespace JsonTree
}  // namespace Runtime
