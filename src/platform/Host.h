// The one way to the host that the game runs in: named methods with boxed arguments. A port implements this.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Handle.h"

namespace Corvel {

// Empty for a method without a result, and for a null text.
using HostValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, double, bool>;
using HostArgs = std::vector<HostValue>;

// The host answers later through ChannelCallBackApi::Invoke.
class HostActivity : public Tracked {
public:
    // Set before the application starts. Without one, the channel runs on its test defaults.
    static inline Handle<HostActivity> Current;

    // Throws for a method that the host does not have.
    virtual HostValue Call(const std::string& method, const HostArgs& args) = 0;
};

}  // namespace Corvel
