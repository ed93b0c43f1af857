/*
 * Keeps the display wishes in one shared static record; setting a resolution only stores it and
 * resizes nothing.
 */
#include "runtime/render/Screen.h"

#include "runtime/base/Static.h"

namespace Runtime {

ScreenSettings& Screen::Settings() {
    return Static<ScreenSettings>();
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    Settings().resolutionWidth = width;
    Settings().resolutionHeight = height;
    Settings().fullScreen = fullScreen;
}

}  // namespace Runtime
