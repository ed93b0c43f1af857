#include "framework/engine/VibrationHelper.h"

#include "framework/utils/PrefsUtil.h"
#include "runtime/base/Static.h"

namespace Corvel::VibrationHelper {
namespace {

constexpr int kLight = 40, kMedium = 120, kHeavy = 255;

struct State {
    VibrationMotor motor;
    bool isOpenVibration = true;
};

}  // namespace

void SetMotor(VibrationMotor motor) {
    Static<State>().motor = std::move(motor);
}

bool IsOpenVibration() {
    return Static<State>().isOpenVibration;
}

void SetIsOpenVibration(bool value) {
    Static<State>().isOpenVibration = value;
    PrefsUtil::WriteBool(PrefsKeyConst::Common_isOpenVibration, value);
}

void PlatformVibrate(std::int64_t milliseconds, int amplitude) {
    if (IsOpenVibration() && milliseconds != 0 && amplitude != 0)
        Static<State>().motor.vibrate(milliseconds, amplitude);
}

void PlatformCancelVibrate() {
    if (IsOpenVibration()) Static<State>().motor.cancel();
}

void EngineVibrate() {
    PlatformVibrate(500, kHeavy);
}

void Vibrate() {
    PlatformVibrate(40, kMedium);
}

void Haptic(HapticType type) {
    switch (type) {
        case HapticType::None: return;
        case HapticType::Selection: return PlatformVibrate(10, kLight);
        case HapticType::Success: return PlatformVibrate(60, kMedium);
        case HapticType::Warning: return PlatformVibrate(120, kMedium);
        case HapticType::Failure: return PlatformVibrate(200, kHeavy);
        case HapticType::LightImpact: return PlatformVibrate(20, kLight);
        case HapticType::MediumImpact: return PlatformVibrate(40, kMedium);
        case HapticType::HeavyImpact: return PlatformVibrate(80, kHeavy);
    }
}

}  // namespace Corvel::VibrationHelper
