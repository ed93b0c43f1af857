// The parameter of a message: empty, or one value of any copyable type, read back with a check.
#pragma once

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "runtime/base/Math.h"

namespace Runtime {

struct PayloadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Text is held as std::string. Send records as shared_ptr and scene objects as Handle, never as copies.
class Payload {
public:
    Payload() = default;
    Payload(std::nullptr_t) {}
    Payload(const char* text) : value_(std::string(text)) {}
    Payload(std::string_view text) : value_(std::string(text)) {}

    template <class T>
    requires(!std::is_same_v<T, Payload> && std::is_copy_constructible_v<T>) Payload(T value) {
        if constexpr (kIsNumber<T>) number_ = static_cast<double>(value);
        value_ = std::move(value);
    }

    bool IsEmpty() const { return !value_.has_value(); }

    // Null unless the payload holds exactly a T.
    template <class T>
    const T* TryGet() const {
        return std::any_cast<T>(&value_);
    }
    template <class T>
    bool Is() const {
        return TryGet<T>() != nullptr;
    }

    // Throws PayloadError unless it holds a T. Any number or enumerator can be read as any other.
    template <class T>
    T Get() const {
        if (auto value = Read<T>()) return *std::move(value);
        ThrowMismatch(typeid(T));
    }
    template <class T>
    T GetOr(T fallback) const {
        return Read<T>().value_or(std::move(fallback));
    }

private:
    template <class T>
    static constexpr bool kIsNumber = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

    template <class T>
    std::optional<T> Read() const {
        if (const T* value = TryGet<T>()) return *value;
        if constexpr (std::is_enum_v<T>) {
            if (number_) return static_cast<T>(SaturateCast<std::underlying_type_t<T>>(*number_));
        } else if constexpr (std::is_floating_point_v<T>) {
            if (number_) return static_cast<T>(*number_);
        } else if constexpr (kIsNumber<T>) {
            if (number_) return SaturateCast<T>(*number_);
        }
        return std::nullopt;
    }

    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::any value_;
    std::optional<double> number_;
};

// A type's name as it is written in code, with its namespace or without.
std::string TypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

}  // namespace Runtime
