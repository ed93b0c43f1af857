/*
 * Places windows on layered containers and takes each one through opening, showing, hiding and
 * closing. OpenUI builds the widgets and RunOpening then calls the window's hooks in order;
 * CloseUI detaches it, may play a shrink, and ends in DestroyUI. Two flags mark the stages:
 * isOpen_ drops when closing starts, while isClose rises once the widgets are gone, so a window
 * that is animating away is neither open nor ready to open again. Ownership passes from
 * existDynamicUIs_ to closingUIs_, and further lists hold ticking windows, the back stack, spare
 * masks and lifted widgets.
 */
#include "framework/core/ui/UIMgr.h"

#include <ranges>

#include "framework/core/LogUtil.h"
#include "framework/core/app/EngineLauncher.h"
#include "framework/engine/CameraMgr.h"
#include "framework/engine/ResMgr.h"
#include "runtime/input/PointerEvents.h"
#include "runtime/render/Font.h"
#include "runtime/scene/Layers.h"
#include "runtime/tween/Tween.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/Widgets.h"

namespace Corvel {
namespace {

constexpr float kAnimationSeconds = 0.3f;
// The mask shrinks with its window, and at this scale still spans 5000 * 0.3 = 1500 units.
constexpr float kShrunkScale = 0.3f;
constexpr float kMaskSize = 5000;  // Covers the screen even while its window is shrunk.

// Runs on unscaled time, so windows still open and close while game time is stopped.
Tween ScaleTo(Widget& root, float scale, Ease ease) {
    return Tween::Value(root.Scale(), Vec2(scale), kAnimationSeconds, {&root, &Widget::SetScale})
        .SetEase(ease)
        .Unscaled();
}

// A window that is animating away must not buy or claim a second time. Its mask still shields what lies below.
void StopTakingTaps(BaseUI& ui) {
    ui.baseUI->onTap.Clear();
    if (ui.uiMask) ui.uiMask->onTap.Clear();
    for (int i = 0; i < ui.baseUI->ChildCount(); ++i) {
        Widget* child = ui.baseUI->ChildAt(i);
        if (child != ui.uiMask.Get()) child->SetTouchable(false);
    }
}

bool HasRoot(const BaseUI& ui) {
    return ui.baseUI && !ui.baseUI->IsDisposed();
}

// A widget's position is relative to its parent, so the screen position is read before the move
// and written back after it.
void MoveKeepingScreenPosition(Widget& widget, Container& parent, int at = -1) {
    const Vec2 position = widget.PositionOnScreen();
    parent.MoveChild(widget, at);
    widget.SetPositionOnScreen(position);
}

void Announce(AppMsg id, BaseUI& ui) {
    Send(id, Handle<BaseUI>(ui));
}

}  // namespace

UIMgr::UIMgr() = default;
UIMgr::~UIMgr() = default;

// Only notes the path, once per package; Init does the loading, so a package registered later is
// not loaded there.
void UIMgr::RegisterCommonPackage(const std::string& packageName) {
    const std::string path = "UI/" + packageName;
    if (std::ranges::count(commonPackagePaths_, path) == 0) commonPackagePaths_.push_back(path);
}

void UIMgr::RegisterFont(const std::string& defaultFontName, const std::vector<std::string>& otherFontNames) {
    WidgetSettings& settings = WidgetSettings::Instance();
    const auto keep = [&](const std::string& name, std::shared_ptr<Font> font) {
        // A font that fails to load adds no empty entry to the settings.
        if (font) settings.fonts[name] = std::move(font);
    };
    settings.defaultFont = defaultFontName;
    keep(defaultFontName, ResourcesLoader::Instance().SyncLoadFont("DynamicFont/" + defaultFontName));
    for (const std::string& name : otherFontNames) {
        keep(name, ResMgr::Loader().SyncLoadFont("DynamicFont/" + name));
    }
}

void UIMgr::Init() {
    LogUtil::Log("[UIMgr]InitUIMgr");
    AppObjConst::UIGo = uiGo_ = SceneObject::Create(AppObjConst::UIGoName);
    uiGo_->SetLayer(Layers::kUI);
    uiGo_->SetPosition({CameraConst::UICameraPos.x, CameraConst::UICameraPos.y, 0});

    Stage& stage = Stage::Instance();
    stage.Object().SetParent(uiGo_.Get(), false);
    for (const char* name : UILayerConst::AllUILayer) {
        // LayerWindow uses the enum value as an index into this list, so the names must stay in
        // enum order: Bottom is 0, Normal 1, and so on to System at 7.
        layerWindows_.push_back(stage.AddWindow(name, static_cast<int>(layerWindows_.size())));
    }
    for (const std::string& path : commonPackagePaths_) ResMgr::Instance().AddUiPackage(path);
}

void UIMgr::Update() {
    // Over a copy: an update may open or close windows.
    const Windows ticking = tickUpdateUIs_;
    for (const auto& ui : ticking | std::views::reverse) {
        // Checked again here because an update earlier in this pass may have closed a window that
        // the copy still holds.
        if (ui->IsOpen() && ui->uiInfo.isTickUpdate) CatchAndLog([&] { ui->Update(); });
    }
}

void UIMgr::OnDestroy() {
    // Clears the flag without running any close hooks, so a later Close on such a window does
    // nothing.
    for (const auto& ui : existDynamicUIs_) ui->isOpen_ = false;
    if (uiGo_) uiGo_->Destroy();
}

void UIMgr::OpenUI(BaseUI& ui, const Payload& args) {
    // A window that is open or still closing is left alone and the new args are dropped. If
    // building the root fails, isClose stays true and the window can be opened later.
    if (!ui.isClose || !CreateRoot(ui)) return;
    ui.isClose = false;
    RunOpening(ui.shared_from_this(), args);
}

bool UIMgr::CreateRoot(BaseUI& ui) {
    const UIInfo& info = ui.uiInfo;
    if (ui.uiName.empty()) {
        LogUtil::LogErrorFormat("[UIMgr]Create {0} {1}/{2} UI Name Is Null", ShortTypeName(typeid(ui)),
                                info.packageName, info.assetName);
        return false;
    }
    // Fetched before anything is built, since it throws for a layer outside the list, such as
    // None.
    Window& layer = LayerWindow(info.layerType);
    if (!Packages::Has(info.packageName)) ResMgr::Instance().AddUiPackage(ui.GetUIPackagePath());
    if (!Packages::Has(info.packageName)) return false;
    WidgetPtr<Container> root = Packages::Create(info.packageName, info.assetName);
    if (!root) return false;

    ui.baseGObj = ui.baseUI = root.get();
    if (info.gComType == UIGComType::Window) ui.baseWindow = root->As<Window>();
    // Sized before AttachMask, which centres the mask by this size.
    root->SetSize(Stage::Instance().Root().Size());
    root->SetClipping(false);
    if (info.isNeedUIMask) AttachMask(ui);
    layer.AddChild(std::move(root), info.isBackdrop ? 0 : -1);
    ui.TakeRoot();
    return true;
}

// Any hook, and any listener of the announcement, may close the window again; the rest is then skipped.
void UIMgr::RunOpening(const std::shared_ptr<BaseUI>& ui, const Payload& args) {
    const UIInfo& info = ui->uiInfo;
    existDynamicUIs_.push_back(ui);
    // Raised before the first hook, because closing ignores a window that is not open and the
    // checks below read this flag.
    ui->isOpen_ = true;

    ui->OnBind();
    if (ui->IsOpen()) ui->OnOpenBefore(args);
    if (ui->IsOpen()) ui->AddListener();
    if (ui->IsOpen()) ui->OnOpen(args);
    if (!ui->IsOpen()) return;

    // A backdrop goes to the bottom of the back stack, and other Normal windows go on top. One
    // whose package and component match the top entry is not added again.
    if (info.layerType == UILayerType::Normal && info.isBackdrop) {
        normalUIRecord_.insert(normalUIRecord_.begin(), ui);
    } else if (info.layerType == UILayerType::Normal && !IsTopOfBackStack(*ui)) {
        normalUIRecord_.push_back(ui);
    }
    Announce(AppMsg::UIEvent_UIOpen, *ui);
    if (!ui->IsOpen()) return;

    if (info.isTickUpdate) tickUpdateUIs_.push_back(ui);
    // Remembers that this window took a count, so DestroyUI gives back exactly what was taken,
    // even if the window closed before reaching this line.
    ui->blocksWorld_ = info.isClosetWorldRaycast;
    if (ui->blocksWorld_) SetWorldRaycasterEnabled(false);
    if (!info.isNeedUIAnimation) return;

    // Scaling works around the pivot, so the window grows from its middle.
    ui->baseUI->SetPivot({0.5f, 0.5f});
    ui->baseUI->SetScale(Vec2(kShrunkScale));
    ScaleTo(*ui->baseUI, 1, Ease::OutBack).OnComplete({ui.get(), &BaseUI::OnOpenUIAnimEnd});
}

void UIMgr::CloseUI(BaseUI& ui) {
    // Lets only the first call through, so a hook that closes the window again during closing has
    // no effect.
    if (!std::exchange(ui.isOpen_, false)) return;
    const std::shared_ptr<BaseUI> shared = ui.shared_from_this();
    // Owns the window through the animation, as the erase below may drop the last other reference.
    closingUIs_.push_back(shared);
    std::erase(existDynamicUIs_, shared);
    std::erase(tickUpdateUIs_, shared);
    if (ui.uiInfo.layerType == UILayerType::Normal && IsTopOfBackStack(ui)) normalUIRecord_.pop_back();

    // Guarded, or a hook that throws would leave a window on the screen that nothing can close.
    CatchAndLog([&] { ui.RemoveListener(); });
    // Stands outside the guard, so listeners are detached even when RemoveListener throws.
    ui.StopListening();
    CatchAndLog([&] { ui.OnClose(); });

    if (!ui.uiInfo.isNeedUIAnimation || !HasRoot(ui)) return DestroyUI(ui);
    StopTakingTaps(ui);
    // The callback holds a bare reference to the window, which stays good because closingUIs_
    // keeps it until DestroyUI.
    ScaleTo(*ui.baseUI, kShrunkScale, Ease::InBack).OnComplete({this, [this, &ui] { FinishCloseAnimation(ui); }});
}

void UIMgr::FinishCloseAnimation(BaseUI& ui) {
    // Holds the detached root until this method returns, since the hook and DestroyUI still reach
    // it through baseUI.
    const WidgetPtr<> offLayer = ui.baseUI->RemoveFromParent();
    CatchAndLog([&] { ui.OnCloseUIAnimEnd(); });
    DestroyUI(ui);
}

void UIMgr::DestroyUI(BaseUI& ui) {
    const std::shared_ptr<BaseUI> shared = ui.shared_from_this();
    std::erase(closingUIs_, shared);
    FreeAtEndOfFrame(shared);  // One of its own handlers may still be running.

    // Taken out before the root is disposed, or the mask would go with it instead of back to the
    // pool.
    ReturnMask(ui);
    if (std::exchange(ui.blocksWorld_, false)) SetWorldRaycasterEnabled(true);
    if (ui.baseUI) ui.baseUI->Dispose();
    // Comes after the disposal, because it looks for lifted widgets whose noted parent is gone.
    DisposeStrandedWidgets();
    ui.isClose = true;
    ui.baseGObj = nullptr;
    ui.baseUI = nullptr;
    ui.baseWindow = nullptr;
    ui.ReleaseLoader();
    CatchAndLog([&] { ui.OnDestroy(); });  // Closing every window at quit comes before the last save.
    Announce(AppMsg::UIEvent_UIClose, ui);
}

void UIMgr::DisplayUI(BaseUI& ui, const Payload& args) {
    if (!HasRoot(ui)) return;
    ui.baseUI->SetVisible(true);
    ui.OnDisplay(args);
    Announce(AppMsg::UIEvent_UIDisplay, ui);
}

// Changes only visibility: the window stays open and keeps its listeners, its updates and its
// place on the back stack.
void UIMgr::HideUI(BaseUI& ui) {
    if (!HasRoot(ui)) return;
    ui.baseUI->SetVisible(false);
    ui.OnHide();
    Announce(AppMsg::UIEvent_UIHide, ui);
}

void UIMgr::CloseAllUI() {
    // A copy, because CloseUI erases from the original list. The newest window closes first.
    const Windows open = existDynamicUIs_;
    for (const auto& ui : open | std::views::reverse) CloseUI(*ui);
}

void UIMgr::SwitchSceneCloseAllUI() {
    const Windows open = existDynamicUIs_;
    for (const auto& ui : open | std::views::reverse) {
        if (ui->uiInfo.isSwitchSceneCloseUI) CloseUI(*ui);
    }
}

void UIMgr::DisposeAllUI() {
    CloseAllUI();
    Packages::RemoveAll();
}

void UIMgr::AttachMask(BaseUI& ui) {
    WidgetPtr<Graph> mask;
    if (uiMaskPool_.empty()) {
        mask = MakeWidget<Graph>();
        mask->SetName("UIMask");
        mask->SetPivot({0.5f, 0.5f}, true);
        mask->SetSolid(true);
    } else {
        mask = std::move(uiMaskPool_.front());
        uiMaskPool_.pop_front();
    }
    // Its last window may have hidden or faded it.
    mask->SetVisible(true);
    mask->SetTouchable(true);
    mask->SetAlpha(1);
    mask->SetRect(Vec2(kMaskSize), ui.uiInfo.uiMaskCustomColor);
    // Half the root's size puts the mask's centre in the middle: (960, 540) for a root of 1920 by
    // 1080.
    mask->SetPosition(ui.baseUI->Size() * 0.5f);
    if (ui.uiInfo.isNeedUIMaskCloseUIEvent) mask->onTap.Add({&ui, &BaseUI::CtrlCloseUI});
    // Index 0 puts the mask behind the window's own content.
    ui.uiMask = ui.baseUI->AddChild(std::move(mask), 0);
}

void UIMgr::ReturnMask(BaseUI& ui) {
    Graph* mask = std::exchange(ui.uiMask, nullptr).Get();
    if (!mask || mask->IsDisposed() || !mask->Parent()) return;
    // The handler points at the closing window and must not go along to the mask's next one.
    mask->onTap.Clear();
    mask->SetVisible(false);
    uiMaskPool_.emplace_back(static_cast<Graph*>(mask->RemoveFromParent().release()));
}

Handle<BaseUI> UIMgr::GetDynamicUI(std::string_view uiName) const {
    const auto found = std::ranges::find(existDynamicUIs_, uiName, &BaseUI::uiName);
    return found == existDynamicUIs_.end() ? nullptr : found->get();
}

// Lists windows in drawing order, by layer and then by place within it, which can differ from the
// order of opening. Windows that are animating away are left out, as existDynamicUIs_ no longer
// has them.
std::vector<Handle<BaseUI>> UIMgr::OpenWindows() const {
    std::vector<Handle<BaseUI>> windows;
    for (const Handle<Window>& layer : layerWindows_) {
        for (int i = 0; layer && i < layer->ChildCount(); ++i) {
            for (const auto& ui : existDynamicUIs_) {
                if (ui->baseGObj.Get() == layer->ChildAt(i)) windows.push_back(ui.get());
            }
        }
    }
    return windows;
}

// Compares package and component, not the object, so another instance of the same window also
// counts as the top.
bool UIMgr::IsTopOfBackStack(const BaseUI& ui) const {
    const Handle<BaseUI> top = GetNowBaseUI();
    return top && top->uiInfo.packageName == ui.uiInfo.packageName && top->uiInfo.assetName == ui.uiInfo.assetName;
}

// Counts from the newest: with three entries, depth 0 gives the third, depth 2 the first, and
// depth 3 an empty handle.
Handle<BaseUI> UIMgr::BackStackEntry(size_t depth) const {
    return depth < normalUIRecord_.size() ? normalUIRecord_.rbegin()[static_cast<std::ptrdiff_t>(depth)].get()
                                          : nullptr;
}

void UIMgr::CloseNowNormalUI() {
    const Handle<BaseUI> top = GetNowBaseUI();
    if (top && top->uiInfo.closeMsg != UICtrlMsg::None) Send(top->uiInfo.closeMsg);
}

void UIMgr::OpenBeforeNormalUI() {
    const Handle<BaseUI> before = GetBeforeBaseUI();
    if (!before) return;
    // Read before the close, which may change the stack.
    const UICtrlMsg openMsg = before->uiInfo.openMsg;
    CloseNowNormalUI();
    if (openMsg != UICtrlMsg::None) Send(openMsg);
}

void UIMgr::SetWorldRaycasterEnabled(bool enabled) {
    // Counts the windows that block the world: with two open it is 2, closing one leaves 1 and
    // taps stay off, and closing the other gives 0 and turns them on.
    closeWorldRaycastRefCount_ += enabled ? -1 : 1;
    CameraMgr::Instance().SetWorldRaycasterEnabled(closeWorldRaycastRefCount_ <= 0);
}

void UIMgr::EnableEventSystem(bool enable) {
    EngineEventSystem::Instance()->eventSystem->SetEnabled(enable);
}

Window& UIMgr::LayerWindow(UILayerType layer) const {
    return *layerWindows_.at(static_cast<size_t>(layer));
}

// Moves the widgets only; layerType keeps its value, so back stack handling still follows the
// original layer.
void UIMgr::SetUILayer(Handle<BaseUI> ui, UILayerType layer) {
    if (ui && HasRoot(*ui)) LayerWindow(layer).MoveChild(*ui->baseUI);
}

void UIMgr::SetUILayerToTop(Handle<BaseUI> ui, UILayerType layer) {
    if (ui && HasRoot(*ui)) LayerWindow(layer).MoveChild(*ui->baseUI, 0);
}

void UIMgr::SetGObjectLayer(UILayerType layer, const std::vector<Handle<Widget>>& objs) {
    for (const Handle<Widget>& widget : objs) {
        Container* parent = widget ? widget->Parent() : nullptr;
        if (!parent) continue;
        // Only the first lift is noted, so a widget moved twice still returns to its original
        // parent.
        if (std::ranges::count(liftedWidgets_, widget, &UIParentInfo::widget) == 0) {
            liftedWidgets_.push_back({widget, parent, parent->IndexOf(*widget)});
        }
        MoveKeepingScreenPosition(*widget, LayerWindow(layer));
    }
}

void UIMgr::ResetGObjectLayer(const std::vector<Handle<Widget>>& objs) {
    // Drops notes whose parent is gone, so the parent used below exists.
    DisposeStrandedWidgets();
    for (const Handle<Widget>& widget : objs) {
        const auto note = std::ranges::find(liftedWidgets_, widget, &UIParentInfo::widget);
        if (note == liftedWidgets_.end()) continue;
        // The old parent may have lost children: a widget noted at index 4 goes to index 2, the
        // end, if only two remain.
        MoveKeepingScreenPosition(*widget, *note->parent, std::min(note->index, note->parent->ChildCount()));
        liftedWidgets_.erase(note);
    }
}

// A lifted widget whose window has closed has nowhere to return to, and would stay on the screen for good.
void UIMgr::DisposeStrandedWidgets() {
    std::erase_if(liftedWidgets_, [](const UIParentInfo& note) {
        if (note.widget && (!note.parent || note.parent->IsDisposed())) note.widget->Dispose();
        return !note.widget || note.widget->IsDisposed();
    });
}

}  // namespace Corvel
