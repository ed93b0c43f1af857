/*
 * Reads and writes typed settings through SettingsStore, passing values through Logged on the way.
 * Booleans are stored as the integers IntTrue and IntFalse, and objects as JSON strings. The
 * object templates in the header do the conversion and call WriteJsonText and ReadJsonText for the
 * storage.
 */
#include "framework/utils/PrefsUtil.h"

#include "framework/core/LogUtil.h"
#include "runtime/base/Format.h"
#include "runtime/io/SettingsStore.h"

namespace Corvel {
namespace {

// Hands the value back unchanged, so it can wrap an argument or a result. Writes are therefore
// logged before the store is touched.
template <class T>
T Logged(const char* operation, const std::string& key, T value) {
    // The key goes to MaskIfSecret with the text, so values must not be logged around it.
    LogUtil::LogFormat("[PrefsUtil {0}]Key: {1}\n{2}", operation, key, LogUtil::MaskIfSecret(key, ToText(value)));
    return value;
}

}  // namespace

void PrefsUtil::WriteInt(const std::string& key, int data) {
    SettingsStore::Instance().SetInt(key, Logged("WriteInt", key, data));
}

void PrefsUtil::WriteBool(const std::string& key, bool data) {
    SettingsStore::Instance().SetInt(key, Logged("WriteBool", key, data) ? PrefsConst::IntTrue : PrefsConst::IntFalse);
}

void PrefsUtil::WriteString(const std::string& key, const std::string& data) {
    SettingsStore::Instance().SetString(key, Logged("WriteString", key, data));
}

void PrefsUtil::WriteJsonText(const std::string& key, const std::string& json) {
    SettingsStore::Instance().SetString(key, Logged("WriteObject", key, json));
}

int PrefsUtil::ReadInt(const std::string& key, int defalutValue) {
    return Logged("ReadInt", key, SettingsStore::Instance().GetInt(key, defalutValue));
}

bool PrefsUtil::ReadBool(const std::string& key, bool defalutValue) {
    // Without this check a missing key would read as false even when the default is true.
    if (!HasKey(key)) return defalutValue;
    // Only 1 counts as true; 2 or another stored number gives false.
    return Logged("ReadBool", key, SettingsStore::Instance().GetInt(key) == PrefsConst::IntTrue);
}

std::string PrefsUtil::ReadString(const std::string& key) {
    return Logged("ReadString", key, SettingsStore::Instance().GetString(key));
}

std::string PrefsUtil::ReadJsonText(const std::string& key) {
    const std::string json = SettingsStore::Instance().GetString(key);
    if (!json.empty()) return Logged("ReadObject", key, json);
    // Both cases return an empty string, which ReadObject turns into nothing; only this line tells
    // them apart.
    LogUtil::LogFormat("[PrefsUtil ReadObject]Key: {0}, {1}", key, HasKey(key) ? "Data Is Null" : "Not Has Key");
    return {};
}

bool PrefsUtil::HasKey(const std::string& key) {
    return SettingsStore::Instance().HasKey(key);
}

void PrefsUtil::DeleteKey(const std::string& key) {
    SettingsStore::Instance().DeleteKey(key);
}

}  // namespace Corvel
