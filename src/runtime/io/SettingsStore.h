// The key-value settings, kept in "settings.json" in the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "runtime/base/Handle.h"

namespace Runtime {

// A change is on disk within a second, and at quit. A damaged file is reported once and kept aside.
// Reading a key that holds another kind of value gives the fallback.
class SettingsStore : public Tracked {
public:
    static SettingsStore& Instance();

    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    ~SettingsStore() override;

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, std::string fallback = {}) const;

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes pending changes now. False when the disk refuses; they are then tried again later.
    bool Flush();

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void Set(const std::string& key, Value value);
    void Changed();
    void FlushWhenDue();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    std::optional<double> flushTime_;
};

}  // namespace Runtime
