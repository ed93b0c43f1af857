/*
 * Gives a window its name, settings and asset loader, and passes requests to open, close, show or
 * hide it on to UIMgr.
 */
#include "framework/core/ui/BaseUI.h"

#include "framework/core/ui/UIMgr.h"
#include "framework/engine/AssetLoader.h"

namespace Corvel {

void BaseUI::Construct(BaseUICtrl* owner) {
    baseUICtrl = owner;
    modelDispatcher = ModelDispatcher::Instance();
    // This yields the subclass's name because Construct runs on the finished object; inside
    // BaseUI's constructor it would give BaseUI.
    if (uiName.empty()) uiName = ShortTypeName(typeid(*this));
    SetUIInfo(uiInfo);
    OnInit();
}

void BaseUI::Open(const Payload& args) {
    UIMgr::Instance().OpenUI(*this, args);
}

void BaseUI::Close() {
    // Ignores a window that is already closing.
    if (isOpen_) UIMgr::Instance().CloseUI(*this);
}

void BaseUI::Display(const Payload& args) {
    UIMgr::Instance().DisplayUI(*this, args);
}

void BaseUI::Hide() {
    UIMgr::Instance().HideUI(*this);
}

void BaseUI::CtrlCloseUI() {
    baseUICtrl ? baseUICtrl->CloseUI({}) : Close();
}

DynamicAssetLoader& BaseUI::Loader() {
    if (!loader_) loader_ = std::make_shared<DynamicAssetLoader>();
    return *loader_;
}

void BaseUI::ReleaseLoader() {
    if (!loader_) return;
    loader_->Release();
    loader_->Dispose();
    FreeAtEndOfFrame(std::move(loader_));
}

}  // namespace Corvel
