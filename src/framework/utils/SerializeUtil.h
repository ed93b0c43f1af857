// The game's JSON conversions. Records list their fields with JSON_FIELDS; what cannot be read throws JsonError.
#pragma once

#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/base/Json.h"

namespace Corvel::SerializeUtil {

// A DateTime member is written as "yyyy-MM-dd HH:mm:ss".
template <class T>
std::string ToJson(const T& object) {
    return ToJsonText(object);
}

template <class T>
std::string ToJsonIndented(const T& object) {
    return ToJsonText(object, true);
}

template <class T>
T ToObject(std::string_view json) {
    return FromJsonText<T>(json);
}

// The text must hold an object.
inline JsonValue GetJObjectByJson(std::string_view json) {
    JsonValue tree = JsonValue::Parse(json);
    JsonFields::Reading(tree.Tree());  // Throws for anything else.
    return tree;
}

template <class T>
JsonValue GetJObjectByObject(const T& object) {
    return JsonValue::From(object);
}

}  // namespace Corvel::SerializeUtil
