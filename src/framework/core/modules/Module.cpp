/*
 * Runs the life cycle of models and controllers and stores a model's own record. Construct fetches
 * the dispatchers, then attaches listeners and calls OnInit last; Dispose detaches the listeners
 * before it calls OnDispose. Access to the record goes through GetLocalStorageKey, which settles
 * the key on first use.
 */
#include "framework/core/modules/Module.h"

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "runtime/io/SettingsStore.h"

namespace Corvel {

void BaseModel::Construct() {
    modelDispatcher = ModelDispatcher::Instance();
    Init();
}

void BaseModel::Init() {
    // Listening starts before OnInit, so a message raised there already reaches the model's own
    // handlers.
    AddListener();
    OnInit();
}

void BaseModel::Dispose() {
    RemoveListener();
    StopListening();
    OnDispose();
}

void BaseModel::Reset() {
    Dispose();
    Init();
}

const std::string& BaseModel::GetLocalStorageKey() {
    if (!localStorageKey_.empty()) return localStorageKey_;
    if (!App::UserInfo) throw std::logic_error(modelName + " has no local storage before the login");
    // Model Shop and user 42 give M_Shop_42. The name is set at registration, so a key built in
    // OnInit would lack it.
    return localStorageKey_ = Format("M_{0}_{1}", modelName, App::UserInfo->userId);
}

void BaseModel::SetCustomLocalStorageKey(std::string_view customSuffixKey) {
    // A custom key needs no login: Shop with the suffix daily gives Shop_daily.
    localStorageKey_ = Format("{0}_{1}", modelName, customSuffixKey);
}

// These go straight to the store: PrefsUtil would log the key, and with it the user's id.
bool BaseModel::HasLocalStorage() {
    return SettingsStore::Instance().HasKey(GetLocalStorageKey());
}

void BaseModel::DeleteLocalStorage() {
    SettingsStore::Instance().DeleteKey(GetLocalStorageKey());
}

void BaseModel::WriteStoredJson(const JsonValue& value) {
    SettingsStore::Instance().SetString(GetLocalStorageKey(), value.Text());
}

JsonValue BaseModel::ReadStoredJson() {
    // The default parses as a JSON null, so a missing record is not a parse error.
    return JsonValue::Parse(SettingsStore::Instance().GetString(GetLocalStorageKey(), "null"));
}

void BaseCtrl::Construct() {
    isLive_ = IsSwitchedOn();
    if (isLive_) Init();
}

void BaseCtrl::Assignment() {
    ctrlDispatcher = CtrlDispatcher::Instance();
    modelDispatcher = ModelDispatcher::Instance();
    wsNetDispatcher = WSNetDispatcher::Instance();
}

void BaseCtrl::Init() {
    Assignment();
    AddListener();
    AddServerListener();
    OnInit();
}

void BaseCtrl::Dispose() {
    // The flag drops before the hooks run, so a second or nested call returns at once, as does a
    // call on a controller that was switched off.
    if (!std::exchange(isLive_, false)) return;
    RemoveListener();
    RemoveServerListener();
    StopListening();
    OnDispose();
}

void BaseUICtrl::Assignment() {
    BaseCtrl::Assignment();
    uiCtrlDispatcher = UICtrlDispatcher::Instance();
}

}  // namespace Corvel
