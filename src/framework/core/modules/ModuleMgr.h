// The registry of every model, controller and UI controller, by class name and in the order they came alive.
#pragma once

#include "framework/core/modules/Module.h"
#include "runtime/base/OrderedMap.h"

namespace Corvel {

class ModuleMgr : public BaseMgr<ModuleMgr> {
public:
    // Makes each module and stores it under its class name, in the order given.
    template <class... T>
    void Register() {
        (RegisterOne<T>(), ...);
    }

    // A name that is taken already goes to the new module.
    void AddModel(const std::string& modelName, std::shared_ptr<BaseModel> model);
    void AddCtrl(const std::string& ctrlName, std::shared_ptr<BaseCtrl> ctrl);
    void AddUICtrl(const std::string& ctrlName, std::shared_ptr<BaseUICtrl> uiCtrl);

    // Null, with an error line, for an unknown name. UI controllers are reached only through their messages.
    BaseModel* GetModel(std::string_view modelName) const;
    BaseCtrl* GetCtrl(std::string_view ctrlName) const;

    void ModelReadData();
    void ResetModel(std::string_view modelName);
    void ResetAllModel();

    // Disposed modules last out the frame: the final save still calls into them.
    void DisposeAllModule();
    void DisposeAllModel();
    void DisposeAllCtrl();

    template <class T>
    static const std::string& NameOf() {
        static const std::string name = ShortTypeName(typeid(T));
        return name;
    }

private:
    template <class T>
    using Modules = OrderedMap<std::string, std::shared_ptr<T>>;

    template <class T>
    void RegisterOne() {
        if constexpr (std::derived_from<T, BaseModel>) {
            AddModel(NameOf<T>(), MakeInitialised<T>());
        } else if constexpr (std::derived_from<T, BaseUICtrl>) {
            AddUICtrl(NameOf<T>(), MakeInitialised<T>());
        } else {
            AddCtrl(NameOf<T>(), MakeInitialised<T>());
        }
    }

    Modules<BaseModel> modelDict_;
    Modules<BaseCtrl> ctrlDict_;
    Modules<BaseUICtrl> uiCtrlDict_;
};

// The module registered under T's name. When there is none the handle tests false, and reaching through it throws.
template <class T>
Handle<T> GetModel() {
    return dynamic_cast<T*>(ModuleMgr::Instance().GetModel(ModuleMgr::NameOf<T>()));
}

template <class T>
Handle<T> GetCtrl() {
    return dynamic_cast<T*>(ModuleMgr::Instance().GetCtrl(ModuleMgr::NameOf<T>()));
}

}  // namespace Corvel
