/*
 * Files each module under its name in one of three ordered tables, by kind, and runs passes over a
 * whole table. A lookup hands out a raw pointer while the table keeps ownership, so a module that
 * is replaced or disposed is held until the end of the frame. Disposal runs the hooks first and
 * empties the table afterwards.
 */
#include "framework/core/modules/ModuleMgr.h"

#include "framework/core/LogUtil.h"

namespace Corvel {
namespace {

template <class T>
using Modules = OrderedMap<std::string, std::shared_ptr<T>>;

template <class T>
void Store(Modules<T>& modules, const std::string& name, std::shared_ptr<T> module) {
    // For a new name the exchange yields null, as operator[] has just made the entry; for a taken
    // one it yields the displaced module.
    FreeAtEndOfFrame(std::exchange(modules[name], std::move(module)));
}

template <class T>
T* Find(const Modules<T>& modules, std::string_view name, std::string_view kind) {
    if (const auto* module = modules.Find(name)) return module->get();
    LogUtil::LogErrorFormat("[ModuleManager]No Have This {0} {1}", kind, name);
    return nullptr;
}

// Over a copy, since a hook may register a module.
template <class T, class Hook>
void RunPass(Modules<T> modules, Hook hook) {
    for (const auto& [name, module] : modules) ((*module).*hook)();
}

template <class T>
void DisposeAll(Modules<T>& modules) {
    RunPass(modules, &T::Dispose);
    // Comes after the whole pass, so that a Dispose can still find the other modules of this
    // table.
    for (auto& [name, module] : modules) FreeAtEndOfFrame(std::move(module));
    modules.clear();
}

}  // namespace

void ModuleMgr::AddModel(const std::string& modelName, std::shared_ptr<BaseModel> model) {
    model->modelName = modelName;
    Store(modelDict_, modelName, std::move(model));
}

void ModuleMgr::AddCtrl(const std::string& ctrlName, std::shared_ptr<BaseCtrl> ctrl) {
    ctrl->ctrlName = ctrlName;
    Store(ctrlDict_, ctrlName, std::move(ctrl));
}

void ModuleMgr::AddUICtrl(const std::string& ctrlName, std::shared_ptr<BaseUICtrl> uiCtrl) {
    uiCtrl->ctrlName = ctrlName;
    Store(uiCtrlDict_, ctrlName, std::move(uiCtrl));
}

BaseModel* ModuleMgr::GetModel(std::string_view modelName) const {
    return Find(modelDict_, modelName, "Model");
}

BaseCtrl* ModuleMgr::GetCtrl(std::string_view ctrlName) const {
    return Find(ctrlDict_, ctrlName, "Ctrl");
}

void ModuleMgr::ModelReadData() {
    RunPass(modelDict_, &BaseModel::ReadData);
}

void ModuleMgr::ResetModel(std::string_view modelName) {
    if (BaseModel* model = GetModel(modelName)) model->Reset();
}

void ModuleMgr::ResetAllModel() {
    RunPass(modelDict_, &BaseModel::Reset);
}

void ModuleMgr::DisposeAllModule() {
    // Models go first: their Dispose can still look up a controller, while a controller's Dispose
    // finds the model table empty.
    DisposeAllModel();
    DisposeAllCtrl();
}

void ModuleMgr::DisposeAllModel() {
    DisposeAll(modelDict_);
}

void ModuleMgr::DisposeAllCtrl() {
    DisposeAll(ctrlDict_);
    DisposeAll(uiCtrlDict_);
}

}  // namespace Corvel
