// Puts windows on the screen: their layers, masks and animations, the back stack, and the order of their hooks.
#pragma once

#include <deque>
#include <vector>

#include "framework/core/ui/BaseUI.h"
#include "runtime/widgets/Container.h"

namespace Corvel {

class UIMgr : public BaseComponentMgr<UIMgr> {
public:
    UIMgr();
    ~UIMgr() override;

    // Before Init, which loads the common packages.
    void RegisterCommonPackage(const std::string& packageName);
    void RegisterFont(const std::string& defaultFontName, const std::vector<std::string>& otherFontNames = {});

    void Init() override;
    void DisposeBefore() override { DisposeAllUI(); }
    void Update() override;
    void OnDestroy() override;

    // Normally reached through BaseUI. A window that cannot be made logs why and stays closed.
    void OpenUI(BaseUI& ui, const Payload& args);
    void CloseUI(BaseUI& ui);
    void DisplayUI(BaseUI& ui, const Payload& args);
    void HideUI(BaseUI& ui);

    // Each goes from the newest window to the oldest.
    void CloseAllUI();
    void SwitchSceneCloseAllUI();
    void DisposeAllUI();

    // The first open window of that name.
    Handle<BaseUI> GetDynamicUI(std::string_view uiName) const;
    template <class T>
    Handle<T> GetDynamicUI() const {
        return dynamic_cast<T*>(GetDynamicUI(ShortTypeName(typeid(T))).Get());
    }
    bool IsExistUI(std::string_view uiName) const { return static_cast<bool>(GetDynamicUI(uiName)); }
    int GetExistDynamicUICount() const { return static_cast<int>(existDynamicUIs_.size()); }
    // The open windows as they are drawn, bottom first. Each has its class in uiName and its root in baseUI.
    std::vector<Handle<BaseUI>> OpenWindows() const;

    // The back stack of windows on the Normal layer. One that closed below the top stays in it.
    Handle<BaseUI> GetNowBaseUI() const { return BackStackEntry(0); }
    Handle<BaseUI> GetBeforeBaseUI() const { return BackStackEntry(1); }
    void CloseNowNormalUI();
    void OpenBeforeNormalUI();

    // Counted: the world takes taps again once every call with false has been matched by one with true.
    void SetWorldRaycasterEnabled(bool enabled);
    void EnableEventSystem(bool enable);

    // Throws for a layer that does not exist.
    Window& LayerWindow(UILayerType layer) const;
    // Moves a window above the others of a layer, or with SetUILayerToTop to the head of the layer, below them.
    void SetUILayer(Handle<BaseUI> ui, UILayerType layer);
    void SetUILayerToTop(Handle<BaseUI> ui, UILayerType layer);
    // Lifts widgets out of their windows onto a layer, and puts them back; they keep their place on the screen.
    void SetGObjectLayer(UILayerType layer, const std::vector<Handle<Widget>>& objs);
    void ResetGObjectLayer(const std::vector<Handle<Widget>>& objs);

private:
    using Windows = std::vector<std::shared_ptr<BaseUI>>;

    // Where a lifted widget came from.
    struct UIParentInfo {
        Handle<Widget> widget;
        Handle<Container> parent;
        int index;
    };

    bool CreateRoot(BaseUI& ui);
    void RunOpening(const std::shared_ptr<BaseUI>& ui, const Payload& args);
    void FinishCloseAnimation(BaseUI& ui);
    void DestroyUI(BaseUI& ui);
    void AttachMask(BaseUI& ui);
    void ReturnMask(BaseUI& ui);
    void DisposeStrandedWidgets();
    bool IsTopOfBackStack(const BaseUI& ui) const;
    Handle<BaseUI> BackStackEntry(size_t depth) const;

    std::vector<std::string> commonPackagePaths_;
    std::vector<Handle<Window>> layerWindows_;
    std::deque<WidgetPtr<Graph>> uiMaskPool_;
    std::vector<UIParentInfo> liftedWidgets_;
    Handle<SceneObject> uiGo_;
    Windows existDynamicUIs_;  // In opening order.
    Windows closingUIs_;
    Windows tickUpdateUIs_;
    Windows normalUIRecord_;
    int closeWorldRaycastRefCount_ = 0;
};

}  // namespace Corvel
