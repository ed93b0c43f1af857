// Answers the platform bridge on a desktop, in place of a phone's host activity.
#pragma once

#include <map>

#include "desktop/HostOverlay.h"
#include "platform/Host.h"

namespace Desktop {

class StandInHost : public Corvel::HostActivity {
public:
    struct Settings {
        std::string methodPrefix;
        std::string deviceId;
        bool isDebug = true;
        bool opensLinks = true;  // Otherwise they are only logged.
        float advertSeconds = 0;
    };

    StandInHost(Settings settings, HostOverlay& overlay);

    Corvel::HostValue Call(const std::string& method, const Corvel::HostArgs& args) override;

private:
    using Method = Runtime::Delegate<Corvel::HostValue(const Corvel::HostArgs&)>;
    using TextAction = Runtime::Delegate<void(const std::string& first, const std::string& second)>;

    void AddFacts();
    void AddActions();
    void Add(const std::string& name, Method method);
    void OpenLink(const std::string& url);
    void Copy(const std::string& text, const std::string& hint);
    void SignIn(const std::string& type);

    Settings settings_;
    HostOverlay& overlay_;
    std::map<std::string, Method> methods_;
};

}  // namespace Desktop
