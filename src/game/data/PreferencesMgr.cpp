#include "game/data/PreferencesMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/core/app/App.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/BigInteger.h"
#include "game/data/MoneyRequests.h"
#include "net/login/LoginModel.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/messages/BalanceMessages.h"

namespace ProjectApp {
namespace {

// Anything but decimal digits reads as 0.
BigInteger ParseBig(const std::string& digits) {
    try {
        return BigInteger(digits);
    } catch (const std::logic_error&) {
        return 0;
    }
}

[[noreturn]] void ThrowUnknownKey(std::string_view key) {
    throw JsonError(Format("the save has no key \"{0}\"", key));
}

// A new record in which only that key has been read, so that it passes the same checks as a whole save.
Preferences RecordWith(std::string_view key, const JsonValue& value) {
    JsonValue object;
    JsonTree::SetObject(object.Tree());
    value.WriteJson(JsonTree::AddMember(object.Tree(), key));
    return object.As<Preferences>();
}

}  // namespace

void PreferencesMgr::Init() {
    ListenToBalances();
    Listen(AppMsg::App_Pause_True, {this, &PreferencesMgr::ImmediatelySendSave});
}

void PreferencesMgr::StartUp() {
    autoDelaySaveTimer_ = TimerUtil::GlobalTimer().AddLoopTimer(PreferencesConst::AutoDelaySaveTimeInterval,
                                                                {this, &PreferencesMgr::OnAutoDelaySave});
}

void PreferencesMgr::DisposeBefore() {
    ImmediatelySendSave();
}

void PreferencesMgr::Dispose() {
    BaseMgr::Dispose();
    StopListening();
    DisposeTimer(autoDelaySaveTimer_);
}

void PreferencesMgr::InitPreferences() {
    // Throws for a reply without these two: playing on from a blank record would overwrite the real one.
    const S2C_reg_login_data& login = *GetModel<LoginModel>()->loginData;
    if (!login.basic || !login.preferences) throw JsonError("the login reply lacks the balances or the save record");

    USD = login.basic->USD;
    credit = login.basic->credit;
    preferences = login.preferences.Shared();
    autoDelaySaveList_.clear();
    hasRecord_ = true;
    Money().OnLogin();  // After an offline start, the login that comes later sends them.
    Send(CtrlMsg::Preferences_Inited);
}

template <class T>
void PreferencesMgr::Change(std::string_view key, T& field, T value) {
    if (field == value) return;
    if constexpr (std::is_floating_point_v<T>) {
        // JSON has no form for it, so the key would come back from the save as 0.
        if (!std::isfinite(value)) return LogUtil::LogErrorFormat("[PreferencesMgr]{0} cannot hold {1}", key, value);
    }
    AddToAutoDelaySaveList(key);  // First, so that a listener that throws cannot keep the change from the server.
    T oldValue = std::exchange(field, value);
    PreferencesDispatcher<T>::Instance().Raise(key, std::move(oldValue), std::move(value));
}

void PreferencesMgr::Change(std::string_view key, std::string& digits, const BigInteger& value) {
    const BigInteger oldValue = ParseBig(digits);
    if (oldValue == value) return;
    AddToAutoDelaySaveList(key);
    digits = value.ToString();
    PreferencesDispatcher<BigInteger>::Instance().Raise(key, oldValue, value);
}

void PreferencesMgr::SaveCollection(std::string_view key) {
    AddToAutoDelaySaveList(key);
    CollectionDispatcher::Instance().Dispatch(key);
}

#define VALUE_PROPERTY(key, Property, Type, start)   \
    void PreferencesMgr::Set##Property(Type value) { \
        Change<Type>(#key, preferences->key, value); \
    }
#define LIST_PROPERTY(key, Property, Type, start)                                 \
    Type& PreferencesMgr::Property() {                                            \
        return preferences->key ? *preferences->key : preferences->key.emplace(); \
    }                                                                             \
    void PreferencesMgr::Save##Property() {                                       \
        Property();                                                               \
        SaveCollection(#key);                                                     \
    }
#define BIG_PROPERTY(key, Property)                               \
    BigInteger PreferencesMgr::Property() const {                 \
        return ParseBig(preferences->key);                        \
    }                                                             \
    void PreferencesMgr::Set##Property(const BigInteger& value) { \
        Change(#key, preferences->key, value);                    \
    }
SAVE_KEYS(VALUE_PROPERTY, LIST_PROPERTY, BIG_PROPERTY)

JsonValue PreferencesMgr::GetKey(std::string_view name) const {
#define GET(key, ...) \
    if (name == #key) return JsonValue::From(preferences->key);
    SAVE_KEYS(GET, GET, GET)
    ThrowUnknownKey(name);
}

void PreferencesMgr::SetKey(std::string_view name, const JsonValue& value) {
    const Preferences read = RecordWith(name, value);
#define SET_VALUE(key, Property, ...) \
    if (name == #key) return Set##Property(read.key);
#define SET_LIST(key, Property, Type, start)    \
    if (name == #key) {                         \
        Property() = read.key.value_or(Type()); \
        return Save##Property();                \
    }
#define SET_BIG(key, Property) \
    if (name == #key) return Set##Property(ParseBig(read.key));
    SAVE_KEYS(SET_VALUE, SET_LIST, SET_BIG)
    ThrowUnknownKey(name);
}

void PreferencesMgr::AddToAutoDelaySaveList(std::string_view key) {
    if (std::ranges::find(autoDelaySaveList_, key) == autoDelaySaveList_.end()) autoDelaySaveList_.emplace_back(key);
}

void PreferencesMgr::OnAutoDelaySave() {
    if (!hasRecord_ || autoDelaySaveList_.empty()) return;
    for (const std::string& key : std::exchange(autoDelaySaveList_, {})) Save(key, GetKey(key));
    SendSavePreferences();
}

void PreferencesMgr::SendSavePreferences() {
    if (pending_.empty()) return;
    // This queues the version for the next drain, so uploads go on for as long as the game runs. Store levels and
    // experience, which nobody saves, reach the server only that way.
    if (Data_ver() < INT64_MAX) SetData_ver(Data_ver() + 1);

    if (App::GetIsWeakNetwork()) {
        ClearPreferencesDic();  // The controller compares whole records, so nothing is lost.
        return WeakNetworkCtrl::Instance().UpdateCachePreferences();
    }
    C2S_preferences upload;
    upload.data = JsonValue::From(pending_);
    if (upload.Send()) ClearPreferencesDic();
}

}  // namespace ProjectApp
