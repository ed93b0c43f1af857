// Finds the items of the common UI packages by name.
#pragma once

#include <string>

namespace ProjectApp::CommonLoadMgr {

// The item's URL; empty when they have none of that name.
std::string LoadGameUiUrl(const std::string& name);
// A country without a flag of its own gets the default one.
std::string GetFlag(std::string countryCode);

}  // namespace ProjectApp::CommonLoadMgr
