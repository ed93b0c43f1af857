// One screen or popup. Its controller makes it for one opening; UIMgr drives it and keeps it until it has gone.
//
//     class ShopUI : public BoundUI<UI::G004_shop::com_shop> {
//         void SetUIInfo(UIInfo& info) override { info.isNeedUIMask = true; }
//         void AddListener() override {
//             ui->btn_close->onTap.Add({this, &ShopUI::CtrlCloseUI});
//             Listen(UICtrlMsg::StoreLevelUp, {this, &ShopUI::Refresh});
//         }
//     };
//
// From the moment it closes, its widgets take no more taps and what Listen attached is detached.
#pragma once

#include "framework/core/modules/Module.h"
#include "framework/core/ui/UIInfo.h"

namespace Runtime {
class Container;
class Graph;
class Widget;
class Window;
}  // namespace Runtime

namespace Corvel {

class DynamicAssetLoader;

class BaseUI : public Tracked, public Subscriber, public std::enable_shared_from_this<BaseUI> {
public:
    std::string uiName;  // The class's name, unless the constructor gives another.
    UIInfo uiInfo;
    bool isClose = true;  // False from the opening until the window is destroyed, close animation included.
    Handle<BaseUICtrl> baseUICtrl;
    // The root component, while the window exists.
    Handle<Widget> baseGObj;
    Handle<Container> baseUI;
    Handle<Window> baseWindow;
    Handle<Graph> uiMask;

    // For MakeInitialised.
    void Construct(BaseUICtrl* owner);

    // When Open returns, OnOpen has run.
    void Open(const Payload& args = {});
    void Close();
    void Display(const Payload& args = {});
    void Hide();
    // Closes it through its controller, so that the controller lets go of it.
    void CtrlCloseUI();

    // False as soon as it starts to close.
    bool IsOpen() const { return isOpen_; }
    std::string GetUIPackagePath() const { return "UI/" + uiInfo.packageName; }
    // Made on first use, and released when the window is destroyed.
    DynamicAssetLoader& Loader();

protected:
    // In the order they run.
    virtual void SetUIInfo(UIInfo&) {}
    virtual void OnInit() {}
    virtual void OnBind() {}
    virtual void OnOpenBefore(const Payload&) {}
    virtual void AddListener() {}
    virtual void OnOpen(const Payload&) {}
    virtual void OnOpenUIAnimEnd() {}
    virtual void Update() {}  // Only with isTickUpdate.
    virtual void OnHide() {}
    virtual void OnDisplay(const Payload&) {}
    virtual void RemoveListener() {}
    virtual void OnClose() {}
    virtual void OnCloseUIAnimEnd() {}
    virtual void OnDestroy() {}

    Handle<ModelDispatcher> modelDispatcher;

private:
    friend class UIMgr;

    virtual void TakeRoot() {}
    void ReleaseLoader();

    std::shared_ptr<DynamicAssetLoader> loader_;
    bool isOpen_ = false;
    bool blocksWorld_ = false;
};

// A window whose root is a generated binding class, which also names its package and component.
template <class Binding>
class BoundUI : public BaseUI {
public:
    // Set before OnBind, and good until the end of the frame in which the window is destroyed.
    Handle<Binding> ui;

    BoundUI() {
        uiInfo.packageName = Binding::kPackage;
        uiInfo.assetName = Binding::kComponent;
    }

private:
    void TakeRoot() final { ui = dynamic_cast<Binding*>(baseUI.Get()); }
};

}  // namespace Corvel
