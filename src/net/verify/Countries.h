// The countries with their calling codes, and the rules for a phone number as it is typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Corvel.h"

namespace ProjectApp {

// Messages carry it as a const pointer into the list.
struct CountryPhoneBean {
    std::string countryNum;        // The calling code, without "+".
    std::string countryShortName;  // ISO 3166-1 alpha-2.
    std::string countryFullName;
};

namespace Countries {
const std::vector<CountryPhoneBean>& getList();
const CountryPhoneBean* getCountryPhoneInfo(std::string_view countryShortName);
}  // namespace Countries

namespace PhoneNumber {
// Of several countries with one calling code, the first in the list. Null when the number starts with none.
const CountryPhoneBean* CountryOf(const std::string& typed);
// With the separator that the country writes before the character that was just typed, if any.
std::string Grouped(std::string typed, const CountryPhoneBean& country);
// Without blanks and dashes; nothing for a text that is no phone number.
std::optional<std::string> ForServer(const std::string& typed);
}  // namespace PhoneNumber

}  // namespace ProjectApp
