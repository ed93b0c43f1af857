// The bases of a feature's model, controller and UI controller.
//
//     class ShopCtrl : public BaseCtrl {
//         void AddListener() override { Listen(CtrlMsg::Game_Start, {this, &ShopCtrl::OnGameStart}); }
//         void OnGameStart() { GetModel<ShopModel>()->Restock(); }
//     };
//
// Every hook is empty unless overridden. What Listen attached is detached right after RemoveListener.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/messages/Subscriber.h"
#include "runtime/base/Json.h"

namespace Corvel {

class WSNetDispatcher;

// A constructor cannot call a subclass's hooks, so bases that run hooks at creation do so in Construct. Make every
// module, window and item controller here; the arguments go to Construct.
template <class T, class... Args>
std::shared_ptr<T> MakeInitialised(Args&&... args) {
    auto object = std::make_shared<T>();
    object->Construct(std::forward<Args>(args)...);
    return object;
}

// A second base that gives a module `T::Instance()`. It works from the module's first hook until the module is freed,
// which is after the last manager has been disposed.
template <class T>
class ModuleInstance {
public:
    // Throws when there is none.
    static T& Instance() {
        if (!newest_) ThrowDeadHandle();
        return *TryInstance();
    }
    static T* TryInstance() { return static_cast<T*>(newest_); }

protected:
    ModuleInstance() { newest_ = this; }
    ~ModuleInstance() {
        if (newest_ == this) newest_ = nullptr;
    }

private:
    static inline ModuleInstance* newest_ = nullptr;
};

// A feature's data and rules.
class BaseModel : public Tracked, public Subscriber {
public:
    std::string modelName;  // Set at registration, which comes after OnInit.

    void Construct();
    void Init();
    void Dispose();
    void Reset();
    void ReadData() { OnReadData(); }

    // A record of the model's own in the settings store, kept for each user unless the key is a custom one.
    const std::string& GetLocalStorageKey();
    void SetCustomLocalStorageKey(std::string_view customSuffixKey);
    bool HasLocalStorage();
    void DeleteLocalStorage();
    template <class T>
    void WriteLocalStorage(const T& storageData) {
        WriteStoredJson(JsonValue::From(storageData));
    }
    template <class T>
    std::optional<T> ReadLocalStorage() {
        return ReadStoredJson().As<std::optional<T>>();
    }

protected:
    virtual void OnInit() {}
    virtual void OnDispose() {}
    virtual void OnReset() {}
    // Once the configuration tables are parsed.
    virtual void OnReadData() {}
    virtual void AddListener() {}
    virtual void RemoveListener() {}
    virtual void WriteLocalStorage() {}

    Handle<ModelDispatcher> modelDispatcher;

private:
    void WriteStoredJson(const JsonValue& value);
    JsonValue ReadStoredJson();

    std::string localStorageKey_;
};

// A feature's logic and server traffic.
class BaseCtrl : public Tracked, public Subscriber {
public:
    std::string ctrlName;  // Set at registration, which comes after OnInit.

    void Construct();
    virtual void Dispose();

protected:
    // Asked once, at creation. A controller that is switched off runs none of its hooks and hears nothing.
    virtual bool IsSwitchedOn() const { return true; }
    virtual void Assignment();
    virtual void Init();
    virtual void OnInit() {}
    virtual void OnDispose() {}
    virtual void AddListener() {}
    virtual void RemoveListener() {}
    virtual void AddServerListener() {}
    virtual void RemoveServerListener() {}

    Handle<CtrlDispatcher> ctrlDispatcher;
    Handle<ModelDispatcher> modelDispatcher;
    Handle<WSNetDispatcher> wsNetDispatcher;

private:
    bool isLive_ = false;
};

// Opens and closes a feature's window. WindowCtrl does that in the usual way.
class BaseUICtrl : public BaseCtrl {
public:
    virtual void OpenUI(const Payload& args) = 0;
    virtual void CloseUI(const Payload& args) = 0;

protected:
    void Assignment() override;

    Handle<UICtrlDispatcher> uiCtrlDispatcher;
};

}  // namespace Corvel
