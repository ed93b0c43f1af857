// Verifies a phone number by a code. No message is sent: the code is printed for whoever runs the server.
#include <nlohmann/json.hpp>

#include "runtime/base/Log.h"
#include "runtime/io/Codec.h"
#include "server/Feature.h"

namespace Server {
namespace {

using namespace Runtime;

constexpr std::string_view kDigits = "0123456789";
constexpr size_t kShortestNumber = 7, kLongestNumber = 15;
constexpr size_t kCodeLength = 6;
// With three tries for each code, the codes of one day allow at most 15 wrong guesses for an
// account.
constexpr int kCodesPerDay = 5;
constexpr int kTriesPerCode = 3;
constexpr int kCodeSeconds = 600;

// "+" and the digits, however the player grouped them.
std::string NumberOf(const Request& request) {
    // "+1 (202) 555-0123" becomes "12025550123", 11 digits, and is returned as "+12025550123". A
    // letter is not stripped, so it leads to a refusal. As both handlers come through here, a
    // player may group the number differently in the second request and its proof still matches.
    std::string digits = Field::Text(request.data, "phone_number");
    std::erase_if(digits, [](char c) { return std::string_view("+()./ -").find(c) != std::string_view::npos; });
    const bool hasLength = digits.size() >= kShortestNumber && digits.size() <= kLongestNumber;
    if (!hasLength || digits.find_first_not_of(kDigits) != std::string::npos) throw Refusal("Invalid phone number");
    return "+" + digits;
}

// Ties a code to its number.
std::string Proof(const std::string& number, const std::string& code) {
    return Digest::Sha256Hex(number + ":" + code);
}

void IssueCode(Request& request) {
    const std::string number = NumberOf(request);
    Json& check = request.Account()["phone_check"];
    // The count holds only for the day stored beside it; on another day it starts again at 0. The
    // fifth request sees 4 and passes, the sixth sees 5 and is refused.
    const int issued = check["day"] == request.Today() ? check["codes"].get<int>() : 0;
    if (issued >= kCodesPerDay) throw Refusal("Too many codes today");

    const std::string code = SecureRandom::Text(kCodeLength, kDigits);
    // The whole record is replaced, so a new code ends the one before it and brings back all three
    // tries. The day's count survives only because it was read into `issued` first.
    check = {{"day", request.Today()},
             {"codes", issued + 1},
             {"proof", Proof(number, code)},
             {"expires", request.now + kCodeSeconds},
             {"tries_left", kTriesPerCode}};
    Log::Private("[TestServer]The code for " + number + " is " + code);
    request.Reply({{"status", 200}});
}

void CheckCode(Request& request) {
    const std::string number = NumberOf(request);
    Json& check = request.Account()["phone_check"];
    const int triesLeft = check["tries_left"];
    // A new account has no tries left, so checking before any code was issued ends here too. A
    // code is good until 599 seconds after its issue; at 600 it has expired.
    if (triesLeft <= 0 || request.now >= check["expires"]) throw Refusal("Please ask for a new code");

    if (check["proof"] != Proof(number, Field::Text(request.data, "code"))) {
        check["tries_left"] = triesLeft - 1;
        request.Decline("Wrong code");  // Not a Refusal, which would give the try back.
        return;
    }
    // Using up the tries makes the code work once.
    check["tries_left"] = 0;
    request.Account()["personal"]["mobile"] = number;
    request.Reply({{"status", 200}});
}

}  // namespace

void AddPhoneVerification(Catalogue& catalogue) {
    catalogue.newAccount["phone_check"] = {{"day", 0}, {"codes", 0}, {"proof", ""}, {"expires", 0}, {"tries_left", 0}};
    catalogue.handlers["get_verify_code"] = IssueCode;
    catalogue.handlers["verify_code"] = CheckCode;
}

}  // namespace Server
