#include "runtime/base/Json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Runtime {
namespace {

// Copying and writing a tree recurse, so a hostile text must not nest without end.
constexpr int kMaxDepth = 64;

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

template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// By the exact name first, then ignoring the case of its letters.
const Json* FindMember(const Json& object, std::string_view name) {
    if (const auto exact = object.find(name); exact != object.end()) return &*exact;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (std::ranges::equal(member.key(), name, {}, lower, lower)) return &*member;
    }
    return nullptr;
}

}  // namespace

JsonValue::JsonValue() : tree_(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& json) : tree_(std::make_unique<Json>(json)) {}
JsonValue::JsonValue(const JsonValue& other) : JsonValue(other.Tree()) {}
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
    *tree_ = other.Tree();
    return *this;
}

JsonValue JsonValue::Parse(std::string_view text) {
    CheckDepth(text);
    JsonValue result;
    try {
        result.Tree() = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw JsonError("the text is not JSON at byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        throw JsonError("the JSON text holds a number that is out of range");
    }
    return result;
}

std::string JsonValue::Text(bool indented) const {
    return tree_->dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

bool JsonValue::IsNull() const {
    return tree_->is_null();
}

JsonValue JsonValue::operator[](std::string_view key) const {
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

JsonFields JsonFields::Reading(const Json& object) {
    if (!object.is_object()) ThrowMismatch("an object", object);
    JsonFields fields;
    fields.source_ = &object;
    return fields;
}

JsonFields JsonFields::Writing(Json& object) {
    JsonTree::SetObject(object);
    JsonFields fields;
    fields.target_ = &object;
    return fields;
}

void JsonFields::Visit(std::string_view name, const Field& field) {
    if (target_) return field.write(JsonTree::AddMember(*target_, name), field.address);
    const Json* member = FindMember(*source_, name);
    if (!member) return;
    try {
        field.read(*member, field.address);
    } catch (const JsonError& error) {
        throw JsonError(std::string(name) + ": " + error.what());
    }
}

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
        const double rounded = std::nearbyint(json.get<double>());
        if (std::abs(rounded) < 0x1p63) number = static_cast<std::int64_t>(rounded);
    } else if (json.is_number() && !(json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX)) {
        number = json.get<std::int64_t>();
    }
    if (!number || *number < min || *number > max) ThrowMismatch("a whole number in range", json);
    return *number;
}

double ReadReal(const Json& json, double limit) {
    std::optional<double> number;
    if (json.is_number()) number = json.get<double>();
    if (json.is_string()) number = ParseNumber<double>(json.get_ref<const std::string&>());
    if (!number || !(std::abs(*number) <= limit)) ThrowMismatch("a number in range", json);
    return *number;
}

std::string ReadText(const Json& json) {
    if (json.is_structured()) ThrowMismatch("text", json);
    return json.is_string() ? json.get<std::string>() : json.dump();
}

std::vector<const Json*> Elements(const Json& json) {
    if (!json.is_array()) ThrowMismatch("an array", json);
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
    return object[std::string(key)];
}

}  // namespace JsonTree
}  // namespace Runtime
