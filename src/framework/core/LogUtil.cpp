/*
 * Sends text to the runtime's log, with debug lines behind a switch, and replaces secret values
 * with a mask. A single test on names decides what is secret. The masking of lone values, of JSON
 * text and of logged records rests on it, so a word added to the lists takes effect in all three.
 * JSON is masked in its parsed tree and only then turned back into text.
 */
#include "framework/core/LogUtil.h"

#include <atomic>
#include <cctype>
#include <nlohmann/json.hpp>

#include "runtime/base/Log.h"

namespace Corvel {
namespace {

constexpr std::string_view kMask = "***";
// Matched against whole words of a name, so that "guide" is not taken for a "uid".
constexpr std::string_view kSecretWords[] = {"uid",   "uids",  "aid",    "idfa",  "imsi",    "mac",
                                             "token", "email", "mobile", "phone", "password"};
constexpr std::string_view kSecretNames[] = {"code", "verify_code", "crypt_info"};

// Not Statics: any thread may log, also during shutdown.
std::atomic<bool> isEnabled = true;

LogUtil::Serializer& SerializeFunc() {
    static LogUtil::Serializer serialize;
    return serialize;
}

template <size_t N>
bool IsAmong(std::string_view text, const std::string_view (&list)[N]) {
    return std::ranges::find(list, text) != std::end(list);
}

// The lower-case words of a snake_case or camelCase name.
std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words(1);
    bool followsLowerCase = false;
    // The letter is unsigned because the cctype functions are undefined for negative values, which
    // a signed char gives for bytes above 127.
    for (const unsigned char letter : name) {
        if (!std::isalpha(letter) || (followsLowerCase && std::isupper(letter))) words.emplace_back();
        if (std::isalpha(letter)) words.back() += static_cast<char>(std::tolower(letter));
        followsLowerCase = std::islower(letter);
    }
    return words;
}

void MaskSecrets(Json& json) {
    if (!json.is_structured()) return;
    for (auto member = json.begin(); member != json.end(); ++member) {
        // For nlohmann, empty() is true of null and of an empty array or object but false of any
        // string, so "" needs its own comparison. Such values stay readable in the log.
        const bool tellsNothing = member->is_boolean() || member->empty() || *member == "";
        // The is_object() test must come before key(), which throws for array elements. A match
        // hides the whole value, so {"uids":[1,2]} becomes {"uids":"***"}.
        if (json.is_object() && !tellsNothing && LogUtil::IsSecret(member.key())) {
            *member = kMask;
        } else {
            MaskSecrets(*member);
        }
    }
}

}  // namespace

void LogUtil::EnableLog(bool isEnableLog, Serializer serializeFunc) {
    isEnabled = isEnableLog;
    SerializeFunc() = std::move(serializeFunc);
}

bool LogUtil::IsEnableLog() {
    return isEnabled;
}

void LogUtil::Log(std::string_view message) {
    if (isEnabled) Runtime::Log::Info(std::string(message));
}

void LogUtil::LogWarning(std::string_view message) {
    Runtime::Log::Warning(std::string(message));
}

void LogUtil::LogError(std::string_view message) {
    Runtime::Log::Error(std::string(message));
}

void LogUtil::LogJson(std::string_view prefix, JsonValue object) {
    // Masking comes first, so that a custom serializer also gets the masked tree.
    MaskSecrets(object.Tree());
    LogFormat("{0}\n{1}", prefix, SerializeFunc() ? SerializeFunc()(object) : object.Text());
}

bool LogUtil::IsSecret(std::string_view name) {
    // The first list needs the whole name to match: "code" is secret, but "error_code" is not,
    // since neither "error" nor "code" is in the word list.
    return IsAmong(name, kSecretNames) ||
           std::ranges::any_of(Words(name), [](const std::string& word) { return IsAmong(word, kSecretWords); });
}

std::string LogUtil::Mask(std::string_view text) {
    return std::string(text.empty() ? text : kMask);
}

std::string LogUtil::MaskIfSecret(std::string_view name, std::string_view value) {
    return IsSecret(name) ? Mask(value) : std::string(value);
}

std::string LogUtil::MaskJson(std::string_view jsonText) {
    try {
        JsonValue document = JsonValue::Parse(jsonText);
        MaskSecrets(document.Tree());
        return document.Text();
    } catch (const JsonError&) {
        return Format("<{0} bytes that are not JSON>", jsonText.size());
    }
}

}  // namespace Corvel
