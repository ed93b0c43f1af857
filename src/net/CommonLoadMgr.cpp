/*
 * Looks up UI items by name in one package, then in a second, and finds country flags through the
 * same lookup.
 */
#include "net/CommonLoadMgr.h"

#include <algorithm>

#include "net/CommonConst.h"
#include "runtime/widgets/Packages.h"

namespace ProjectApp {

std::string CommonLoadMgr::LoadGameUiUrl(const std::string& name) {
    const std::string url = Packages::ItemUrl("A001_commonModule", name);
    return url.empty() ? Packages::ItemUrl("A000_common", name) : url;
}

std::string CommonLoadMgr::GetFlag(std::string countryCode) {
    // "US" becomes "us" and so "nation_us". The unsigned char keeps negative values out of
    // tolower.
    std::ranges::transform(countryCode, countryCode.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string url = LoadGameUiUrl(CommonConst::defaultCountry_prefix + countryCode);
    return url.empty() ? LoadGameUiUrl(CommonConst::defaultCountry) : url;
}

}  // namespace ProjectApp
