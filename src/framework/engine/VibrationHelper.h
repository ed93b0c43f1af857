// Device vibration, and the one switch that silences it.
#pragma once

#include <cstdint>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"

namespace Corvel {

enum class HapticType { None, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

// The device's motor. The platform channel hands it in; until then nothing shakes.
struct VibrationMotor {
    Delegate<void(std::int64_t milliseconds, int amplitude)> vibrate;
    Action cancel;
};

namespace VibrationHelper {

void SetMotor(VibrationMotor motor);

// On until it is set. Setting it writes the settings key, which start-up reads back.
bool IsOpenVibration();
void SetIsOpenVibration(bool value);

// Does nothing when either is 0. The amplitude goes up to 255.
void PlatformVibrate(std::int64_t milliseconds, int amplitude);
void PlatformCancelVibrate();
void EngineVibrate();
void Vibrate();

void Haptic(HapticType type);
inline void HapticLv0() {
    Haptic(HapticType::None);
}
inline void HapticLv1() {
    Haptic(HapticType::Selection);
}
inline void HapticLv2() {
    Haptic(HapticType::Success);
}
inline void HapticLv3() {
    Haptic(HapticType::Warning);
}
inline void HapticLv4() {
    Haptic(HapticType::Failure);
}
inline void HapticLv5() {
    Haptic(HapticType::LightImpact);
}
inline void HapticLv6() {
    Haptic(HapticType::MediumImpact);
}
inline void HapticLv7() {
    Haptic(HapticType::HeavyImpact);
}

}  // namespace VibrationHelper
}  // namespace Corvel
