/*
 * Resolves a module switch from three layers: a pinned value beats a set one, which beats the
 * built-in default. The switches themselves are constants, so changes live in shared maps keyed by
 * name.
 */
#include "net/CommonConfig.h"

#include <algorithm>

#include "runtime/base/OrderedMap.h"
#include "runtime/base/Static.h"

namespace ProjectApp {
namespace {

#define NAME_SWITCH(Name, startsOn) #Name,
constexpr std::string_view kSwitchNames[] = {FOR_EACH_MODULE_SWITCH(NAME_SWITCH)};

struct SwitchChanges {
    OrderedMap<std::string_view, bool> set;
    OrderedMap<std::string_view, bool> pinned;
};

}  // namespace

ModuleSwitch::operator bool() const {
    const auto& changes = Static<SwitchChanges>();
    return changes.pinned.GetOr(name_, changes.set.GetOr(name_, startsOn_));
}

void ModuleSwitch::Set(bool on) const {
    Static<SwitchChanges>().set[name_] = on;
}

bool CommonConfig::Pin(std::string_view name, bool on) {
    const auto* known = std::ranges::find(kSwitchNames, name);
    if (known == std::end(kSwitchNames)) return false;
    // Keyed by the view from the static table, since the caller's text may not live as long as the
    // map.
    Static<SwitchChanges>().pinned[*known] = on;
    return true;
}

}  // namespace ProjectApp
