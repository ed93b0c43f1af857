// Looks an exception up on the web, for a developer.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "framework/Corvel.h"

namespace Corvel::SearchUtil {

// The four search addresses, each with the percent-encoded message at its end.
std::vector<std::string> SearchLinks(const std::exception& exception);
// Opens them in the browser.
void ExceptionSearch(const std::exception& exception);

}  // namespace Corvel::SearchUtil
