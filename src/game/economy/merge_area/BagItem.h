// A dish in the merge area. It is dragged onto an equal dish, another dish, an empty shelf or the bin.
//
// The panel that holds the items gives MainModel its `pool` and `bagItemList`, makes its bin "btn_trash" a drop target,
// and redraws on RefreshBagData.
#pragma once

#include "framework/core/ui/GCtrl.h"
#include "game/economy/merge_area/ItemMotion.h"
#include "ui_bindings/G001_playing.h"

namespace ProjectApp {

class StoreItem;

// Its position is its centre. What is dropped on it gets it as a Handle<BagItem>.
class BagItem : public BaseGCtrl<UI::G001_playing::com_bagitem, std::shared_ptr<BagData>> {
public:
    void OnRefreshUI() override;
    void SetByIndex();
    void SetCanCombine(bool canCombine) { ui->SetAlpha(canCombine ? 1 : 0.5f); }
    void ShowLv(bool show) { ui->text_lv->SetVisible(show); }
    static Rect GetRectByItem(const BagItem& item);

    void PlayScaleTween() { breathing_.Play(*ui->gld_img); }
    void PauseScaleTween() { breathing_.Pause(*ui->gld_img); }
    // Flies into the area from that point.
    void TweenToTarget(Vec2 from);

    bool CanCombine(const BagItem* other) const;
    // This one rises a level, and `other` is used up.
    void Combine(BagItem& other);
    // Takes in the nearest dish that it can merge with. False when there is none.
    bool AutoCombine();

    bool isCombine = false;   // A merge is playing.
    bool isTweening = false;  // It is flying in.

private:
    void Init() override;
    bool IsIdle() const { return ui && ui->IsVisible() && !isCombine && !isTweening; }

    void OnDragStart(WidgetEvent& event);
    void OnDropOff(const Payload& target);
    void OnDragEnd();
    void DropOnDish(BagItem& target);
    void DropOnShelf(const StoreItem& shelf);
    void DropInBin();

    void SplitInHalves(Action onJoined);
    void Pop(Action onEnd);
    void ShowHalves(bool show);
    void ShowSpeed();
    void ComeToRest();

    Breathing breathing_;
};

}  // namespace ProjectApp
