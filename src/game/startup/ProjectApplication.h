// The game's application object: the ordered start-up of the process, and its display modes.
#pragma once

#include "framework/core/app/FApplication.h"

namespace ProjectApp {

class ProjectApplication final : public FApplication {
public:
    // Made on first use; null once the application has quit and the object has gone.
    static ProjectApplication* Instance();

    void Init() override;
    void Enable() override;

    bool IsHDMode() const { return isHDMode; }
    void SetIsHDMode(bool isOn);
    bool IsHFRMode() const { return isHFRMode; }
    void SetIsHFRMode(bool isOn);
    void SetScreenResolution(float width, float height, bool fullScreen);

    bool isNewInstall = false;

private:
    void SetHighDefinitionMode(bool isOn);
    void SetHighFrameRateMode(bool isOn);

    bool isHDMode = true;
    bool isHFRMode = true;
};

}  // namespace ProjectApp
