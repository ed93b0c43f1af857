// For those who register a model component: its settings, read into its fields.
#pragma once

#include <algorithm>
#include <array>
#include <bit>

#include "runtime/base/Json.h"
#include "runtime/render/Particles.h"

namespace Runtime {

// Reads the settings that are present and leaves the rest as they are.
class ModelSettings {
public:
    explicit ModelSettings(const JsonValue& json) : json_(json) {}

    template <class T>
    void operator()(std::string_view name, T& field) const {
        const JsonValue value = json_[name];
        if (!value.IsNull()) Read(value, field);
    }

private:
    template <class T>
    static void Read(const JsonValue& value, T& field) {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            field = value.As<T>();
        } else {  // A vector, colour, range or the like: so many floats in a row.
            const auto numbers = value.As<std::vector<float>>();
            std::array<float, sizeof(T) / sizeof(float)> exact;
            if (numbers.size() != exact.size()) throw JsonError("a list has the wrong count of numbers");
            std::ranges::copy(numbers, exact.begin());
            field = std::bit_cast<T>(exact);
        }
    }

    static void Read(const JsonValue& value, ParticleSettings::Burst& burst) {
        Vec2 pair;
        Read(value, pair);
        burst = {pair.x, SaturateCast<int>(pair.y)};
    }

    template <class T>
    static void Read(const JsonValue& value, std::vector<T>& list) {
        list.clear();
        for (const JsonValue& element : value.As<std::vector<JsonValue>>()) Read(element, list.emplace_back());
    }

    template <class T>
    static void Read(const JsonValue& value, std::shared_ptr<T>& asset) {
        asset = Resources::Load<T>(value.As<std::string>());
        if (!asset) throw std::runtime_error("no asset " + value.As<std::string>());
    }

    const JsonValue& json_;
};

}  // namespace Runtime
