// JSON for records: one field list drives reading and writing, without the JSON library's heavy header.
//
//     struct Reward {
//         int id = 0;
//         std::optional<std::string> note;
//         JSON_FIELDS(id, note)
//     };
//
// Fields are written in their declared order. Unknown keys are ignored, and a missing key leaves its field alone.
// std::optional and shared_ptr keep null apart from empty; null read into anything else gives its empty value.
// A type of another shape provides `void ReadJson(const Json&)` and `void WriteJson(Json&) const` instead.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/base/OrderedMap.h"

namespace Runtime {

using Json = nlohmann::ordered_json;

// Text that is not JSON, or a value that does not fit its field. The message never quotes the value.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
void ReadJson(const Json& json, T& value);
template <class T>
void WriteJson(Json& json, const T& value);

// Free-form JSON, with value semantics. Null until something is put in.
class JsonValue {
public:
    JsonValue();
    explicit JsonValue(const Json& json);
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    ~JsonValue();

    // Throws JsonError, also for nesting too deep to handle safely.
    static JsonValue Parse(std::string_view text);
    template <class T>
    static JsonValue From(const T& value) {
        JsonValue result;
        Runtime::WriteJson(result.Tree(), value);
        return result;
    }

    template <class T>
    T As() const {
        T value{};
        Runtime::ReadJson(Tree(), value);
        return value;
    }
    std::string Text(bool indented = false) const;
    bool IsNull() const;
    // An object's member; null when there is none.
    JsonValue operator[](std::string_view key) const;
    bool operator==(const JsonValue& other) const;

    // For source files that include the JSON library.
    Json& Tree() { return *tree_; }
    const Json& Tree() const { return *tree_; }

    void ReadJson(const Json& json);
    void WriteJson(Json& json) const;

private:
    std::unique_ptr<Json> tree_;
};

// Visits a record's fields, to read them or to write them. JSON_FIELDS writes the visit for you; write
// `void Fields(JsonFields& f) { f("class", kind); }` by hand where a key is no C++ name.
class JsonFields {
public:
    static JsonFields Reading(const Json& object);
    static JsonFields Writing(Json& object);

    bool IsReading() const { return source_ != nullptr; }

    template <class T>
    void operator()(std::string_view name, T& field) {
        Visit(name, FieldOf(field));
    }
    // Left out of the text while it is null.
    template <class T>
    void OmitNull(std::string_view name, T& field) {
        if (IsReading() || field) (*this)(name, field);
    }
    // `names` is the comma-separated list of the fields' names.
    template <class... T>
    void All(std::string_view names, T&... fields) {
        VisitAll(names, {FieldOf(fields)...});
    }

private:
    struct Field {
        void* address;
        void (*read)(const Json&, void*);
        void (*write)(Json&, const void*);
    };

    template <class T>
    static Field FieldOf(T& field) {
        return {&field, [](const Json& json, void* at) { ReadJson(json, *static_cast<T*>(at)); },
                [](Json& json, const void* at) { WriteJson(json, *static_cast<const T*>(at)); }};
    }
    void Visit(std::string_view name, const Field& field);
    void VisitAll(std::string_view names, std::initializer_list<Field> fields);

    struct MemberIndex;

    const Json* source_ = nullptr;
    Json* target_ = nullptr;
    std::shared_ptr<const MemberIndex> index_;  // Of a large object's members.
};

#define JSON_FIELDS(...)                                     \
    void Fields([[maybe_unused]] ::Runtime::JsonFields& f) { \
        __VA_OPT__(f.All(#__VA_ARGS__, __VA_ARGS__);)        \
    }

// For a derived record: the base's fields come first.
#define JSON_FIELDS_AFTER(Base, ...)        \
    void Fields(::Runtime::JsonFields& f) { \
        Base::Fields(f);                    \
        f.All(#__VA_ARGS__, __VA_ARGS__);   \
    }

// The steps on a tree that the templates below are made of. The reads throw JsonError; a number may come as text.
namespace JsonTree {
bool IsNull(const Json& json);
bool ReadBool(const Json& json);
std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max);
double ReadReal(const Json& json, double limit);
std::string ReadText(const Json& json);
std::vector<const Json*> Elements(const Json& json);
std::vector<std::pair<std::string, const Json*>> Members(const Json& json);

void SetNull(Json& json);
void Set(Json& json, bool value);
void Set(Json& json, std::int64_t value);
void Set(Json& json, float value);
void Set(Json& json, double value);
void Set(Json& json, std::string_view value);
void SetArray(Json& json);
void SetObject(Json& json);
Json& AddElement(Json& array);
// Without looking for the key among those already there: the caller adds each key once.
Json& AddMember(Json& object, std::string_view key);
}  // namespace JsonTree

namespace Detail {
template <class T, template <class...> class Template>
inline constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsA<Template<Args...>, Template> = true;

template <class T>
concept JsonMap = kIsA<T, OrderedMap> || requires {
    typename T::mapped_type;
};
}  // namespace Detail

template <class T>
void ReadJson(const Json& json, T& value) {
    if constexpr (requires { value.ReadJson(json); }) {
        value.ReadJson(json);
    } else if (JsonTree::IsNull(json)) {
        value = T();
    } else if constexpr (std::is_same_v<T, bool>) {
        value = JsonTree::ReadBool(json);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadJson(json, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto kMax = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
        value = static_cast<T>(JsonTree::ReadInteger(json, std::numeric_limits<T>::min(), kMax));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(JsonTree::ReadReal(json, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = JsonTree::ReadText(json);
    } else if constexpr (Detail::kIsA<T, std::optional>) {
        ReadJson(json, value.emplace());
    } else if constexpr (Detail::kIsA<T, std::shared_ptr>) {
        auto fresh = std::make_shared<std::remove_const_t<typename T::element_type>>();
        ReadJson(json, *fresh);
        value = std::move(fresh);
    } else if constexpr (Detail::kIsA<T, std::vector>) {
        value.clear();
        for (const Json* element : JsonTree::Elements(json)) {
            typename T::value_type item{};
            ReadJson(*element, item);
            value.push_back(std::move(item));
        }
    } else if constexpr (Detail::JsonMap<T>) {
        value.clear();
        using Key = std::remove_cvref_t<decltype(value.begin()->first)>;
        using Mapped = std::remove_cvref_t<decltype(value.begin()->second)>;
        // An OrderedMap finds a key by search, so it is filled in one go, with an index of its keys.
        std::vector<std::pair<Key, Mapped>> entries;
        std::unordered_map<Key, std::size_t> at;
        for (const auto& [key, member] : JsonTree::Members(json)) {
            Key mapKey{};
            if constexpr (std::is_same_v<Key, std::string>) {
                mapKey = key;
            } else {
                mapKey = JsonValue::From(key).template As<Key>();
            }
            if constexpr (Detail::kIsA<T, OrderedMap>) {
                const auto [found, isNew] = at.try_emplace(mapKey, entries.size());
                if (isNew) entries.emplace_back(std::move(mapKey), Mapped{});
                ReadJson(*member, entries[found->second].second);
            } else {
                ReadJson(*member, value[mapKey]);
            }
        }
        if constexpr (Detail::kIsA<T, OrderedMap>) value = T(std::move(entries));
    } else {
        JsonFields fields = JsonFields::Reading(json);
        value.Fields(fields);
    }
}

template <class T>
void WriteJson(Json& json, const T& value) {
    if constexpr (requires { value.WriteJson(json); }) {
        value.WriteJson(json);
    } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        JsonTree::Set(json, value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        JsonTree::Set(json, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        JsonTree::Set(json, std::string_view(value));
    } else if constexpr (Detail::kIsA<T, std::optional> || Detail::kIsA<T, std::shared_ptr>) {
        value ? WriteJson(json, *value) : JsonTree::SetNull(json);
    } else if constexpr (Detail::kIsA<T, std::vector>) {
        JsonTree::SetArray(json);
        for (const typename T::value_type& item : value) WriteJson(JsonTree::AddElement(json), item);
    } else if constexpr (Detail::JsonMap<T>) {
        JsonTree::SetObject(json);
        for (const auto& [key, member] : value) {
            if constexpr (std::is_convertible_v<decltype(key), std::string_view>) {
                WriteJson(JsonTree::AddMember(json, key), member);
            } else {
                WriteJson(JsonTree::AddMember(json, std::to_string(static_cast<std::int64_t>(key))), member);
            }
        }
    } else {
        JsonFields fields = JsonFields::Writing(json);
        const_cast<T&>(value).Fields(fields);  // One list serves both directions; writing changes nothing.
    }
}

template <class T>
std::string ToJsonText(const T& value, bool indented = false) {
    return JsonValue::From(value).Text(indented);
}

// Throws JsonError.
template <class T>
T FromJsonText(std::string_view text) {
    return JsonValue::Parse(text).As<T>();
}

}  // namespace Runtime
