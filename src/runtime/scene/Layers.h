// The layers that scene objects can be put on, for cameras, lights and ray casts to choose by.
#pragma once

#include <initializer_list>
#include <string_view>

namespace Runtime::Layers {

inline constexpr int kNone = -1;
inline constexpr int kDefault = 0;
inline constexpr int kUI = 1;
inline constexpr int kGround = 2;
inline constexpr int kObstacles = 3;
inline constexpr int kLight = 4;

// kNone for a name that is no layer.
constexpr int Find(std::string_view name) {
    int layer = 0;
    for (const std::string_view known : {"Default", "UI", "Ground", "Obstacles", "Light"}) {
        if (known == name) return layer;
        ++layer;
    }
    return kNone;
}

}  // namespace Runtime::Layers
