// Easing curves, shared by tweens and widget transitions.
#pragma once

#include <optional>
#include <string_view>

namespace Runtime {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Exactly 0 at t = 0 and 1 at t = 1; in between it may overshoot.
float Eased(Ease ease, float t);
// By the enumerator's name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Runtime
