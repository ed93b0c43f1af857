/*
 * Holds the settings in a map that is read once at construction and written back whole as JSON.
 * The optional flush time is both the mark of unsaved changes and the moment they are due: a
 * change sets it, the end of each frame compares it with the clock, and a successful write clears
 * it.
 */
#include "runtime/io/SettingsStore.h"

#include <nlohmann/json.hpp>

#include "runtime/base/Format.h"
#include "runtime/base/Json.h"
#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/io/Files.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/FrameLoop.h"

namespace Runtime {
namespace {

constexpr double kFlushDelay = 0.5;
constexpr double kRetryDelay = 30;

struct UserSettings : SettingsStore {
    UserSettings() : SettingsStore(Paths::Data() / "settings.json") {}
};

}  // namespace

SettingsStore& SettingsStore::Instance() {
    return Static<UserSettings>();
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
    FrameLoop::On(Phase::EndOfFrame).Add({this, &SettingsStore::FlushWhenDue});
    FrameLoop::OnQuit().Add({this, &SettingsStore::Flush});
}

SettingsStore::~SettingsStore() {
    Flush();
}

void SettingsStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;
    try {
        const JsonValue document = JsonValue::Parse(Files::Read(file_).value_or(""));
        for (const auto& [key, value] : JsonTree::Members(document.Tree())) {
            // Strings stay strings and anything else is read as an int, the only other kind a
            // Value can hold. Filling the map directly, not through Set, leaves nothing pending.
            values_[key] = value->is_string() ? Value(value->get<std::string>()) : Value(JsonValue(*value).As<int>());
        }
    } catch (const JsonError& damage) {
        // Entries read before the error are dropped as well, so a damaged file never loads by
        // halves.
        values_.clear();
        const auto aside = Files::KeepAside(file_);
        Log::Error(Format("[SettingsStore]{0} is damaged ({1}) and {2}", file_.string(), damage.what(),
                          aside ? "was kept as " + aside->filename().string() : "cannot be moved aside"));
    }
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    const auto entry = values_.find(key);
    const int* value = entry == values_.end() ? nullptr : std::get_if<int>(&entry->second);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(const std::string& key, std::string fallback) const {
    const auto entry = values_.find(key);
    const std::string* value = entry == values_.end() ? nullptr : std::get_if<std::string>(&entry->second);
    return value ? *value : std::move(fallback);
}

void SettingsStore::Set(const std::string& key, Value value) {
    // Setting an equal value costs no write. The kind counts too: the int 1 and the string "1"
    // differ.
    if (const auto entry = values_.find(key); entry != values_.end() && entry->second == value) return;
    values_[key] = std::move(value);
    Changed();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) Changed();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    Changed();
}

void SettingsStore::Changed() {
    // A time already set is kept, so steady changes cannot put off the write: changes at 10.0 and
    // 10.3 are both due at 10.5. After a failed write, a new change does not shorten the retry
    // delay either.
    if (!flushTime_) flushTime_ = Clock::RealTime() + kFlushDelay;
}

void SettingsStore::FlushWhenDue() {
    if (flushTime_ && Clock::RealTime() >= *flushTime_) Flush();
}

bool SettingsStore::Flush() {
    if (!flushTime_) return true;
    // Starting from an object makes an empty map come out as {} and not as null.
    Json document = Json::object();
    for (const auto& entry : values_)
        std::visit([&](const auto& value) { document[entry.first] = value; }, entry.second);
    if (!Files::Replace(file_, JsonValue(document).Text(true))) {
        // The time stays set, so the changes remain pending: a failure at 100 is retried from 130,
        // or sooner by a direct Flush.
        flushTime_ = Clock::RealTime() + kRetryDelay;
        return false;
    }
    flushTime_.reset();
    return true;
}

}  // namespace Runtime
