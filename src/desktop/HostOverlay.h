// What a phone would draw over the game: toasts and adverts.
#pragma once

#include <string>
#include <vector>

#include "runtime/tween/Tween.h"
#include "runtime/widgets/Container.h"

namespace Desktop {

class HostOverlay : public Runtime::Tracked {
public:
    using AdvertEnd = Runtime::Delegate<void(bool wasWatched)>;

    // Replaces the toast that is showing.
    void ShowToast(const std::string& text);

    // Covers the screen and takes all input until its countdown ends or it is skipped.
    void ShowAdvert(float seconds, AdvertEnd onEnd);

    // Null while there is none.
    Runtime::Container* Toast() const { return toast_.Get(); }
    Runtime::Container* Advert() const { return advert_.Get(); }

private:
    Runtime::Container* Show(const std::string& component);
    void EndAdvert(bool wasWatched);

    Runtime::Handle<Runtime::Container> layer_, toast_, advert_;
    Runtime::Tween countdown_;
    AdvertEnd onAdvertEnd_;
};

}  // namespace Desktop
