/*
 * Runs a dish's life on the grid: flying in, being dragged, merging and coming to rest. A drag
 * shows a pooled copy while the item itself hides; OnDropOff acts on the target, then OnDragEnd
 * brings the item back if its record is still in the save. A merge changes and saves the data at
 * once, and only then do the halves part and join and the picture swell. `isCombine` and
 * `isTweening` keep a busy item out of automatic merges, and must be cleared before ComeToRest,
 * which may start the next one.
 */
#include "game/economy/merge_area/BagItem.h"

#include "framework/core/managers/TickUpdateMgr.h"
#include "framework/core/ui/UiKitHelper.h"
#include "framework/engine/AudioMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/EffectMgr.h"
#include "game/economy/ScreenPoints.h"
#include "game/economy/main_screen/MainModel.h"
#include "game/economy/merge_area/DishLabels.h"
#include "game/economy/stores/StoreItem.h"
#include "game/economy/stores/StoreModel.h"
#include "game/startup/Gestures.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using UI::G001_playing::com_bagitem;
using UI::G001_playing::com_speedAnimation;

// A thing that moves is drawn over those at rest.
constexpr int kRestingOrder = 0, kMovingOrder = 100;
constexpr float kFlightDip = 50;
constexpr float kPhaseSeconds = 0.5f;  // Of each of a merge's two phases.
constexpr float kHalvesApart = 100;
constexpr float kPopScale = 0.2f;
const Vec2 kSpeedLift(0, 40);

template <class T>
WidgetPtr<T> TakeFromPool() {
    const std::shared_ptr<WidgetPool>& pool = MainModel::GetModel()->pool;
    WidgetPtr<Container> taken = pool ? pool->Take(T::URL) : nullptr;
    // Null when there is no pool or the widget is of another type, so callers must check.
    // Otherwise ownership passes to the caller.
    return WidgetPtr<T>(taken && taken->As<T>() ? static_cast<T*>(taken.release()) : nullptr);
}

void Draw(const BagData& dish, com_bagitem& look) {
    look.text_lv->SetText(LogicHelp::IsBagMaxLv(dish) ? "Max" : Format("Lv.{0}", dish.lv));
    ShowDish(dish, *look.gld_img);
}

// From 0 to 1 and back.
Tween ThereAndBack(Delegate<void(float)> set) {
    // Each way takes 0.25 seconds, so the two loops together fill one phase of 0.5.
    return Tween::Value(0, 1, kPhaseSeconds / 2, std::move(set)).SetLoops(2, LoopType::Yoyo);
}

}  // namespace

void BagItem::Init() {
    ui->SetDraggable(true);
    // Set replaces an earlier listener, where Add would put a second one beside it.
    ui->onDragStart.Set({this, &BagItem::OnDragStart});
    UiKitHelper::SetDrop(*ui, Handle<BagItem>(this));
    ShowLv(false);
}

void BagItem::OnRefreshUI() {
    Draw(*data, *ui);
    ui->SetPosition(MainModel::GetPosByIndex(data->index, ui->Size()));
}

// Uses the item's own `index`, whereas OnRefreshUI uses the one in the record.
void BagItem::SetByIndex() {
    ui->SetPosition(MainModel::GetPosByIndex(index, ui->Size()));
}

Rect BagItem::GetRectByItem(const BagItem& item) {
    // The position is the centre, so an item of 80 by 60 at (100, 100) has its corner at (60, 70).
    const Vec2 size = item.ui->Size(), corner = item.ui->Position() - size / 2.f;
    return {corner.x, corner.y, size.x, size.y};
}

void BagItem::TweenToTarget(Vec2 from) {
    const auto land = [this] {
        // Cleared first, because AutoCombine refuses an item that is still flying.
        isTweening = false;
        ComeToRest();
        Send(UICtrlMsg::RefreshBagData);
    };
    isTweening = true;
    ui->SetSortingOrder(kMovingOrder);
    FlyIn(*ui, from, MainModel::GetRandomPos2(ui->Size()), kFlightDip, {this, land});
    // Saved at the start of the flight, without waiting for the landing.
    PreferencesMgr::Instance().SaveBagDataList();
}

void BagItem::ComeToRest() {
    ui->SetSortingOrder(kRestingOrder);
    PlayScaleTween();
    // Landings and finished merges both end here, so merges can chain: two dishes of level 1 make
    // one of level 2, which may at once take in another of level 2.
    if (LogicHelp::HasTalent(E_TalentType::AutoCombine)) AutoCombine();
}

// Dragging

void BagItem::OnDragStart(WidgetEvent& event) {
    event.cancel = true;  // A copy follows the finger instead.
    DragDropHelp& drag = DragDropHelp::Instance();
    WidgetPtr<com_bagitem> copy = drag.dragging() ? nullptr : TakeFromPool<com_bagitem>();
    if (!copy) return;

    ui->SetVisible(false);
    ui->SetDraggable(false);
    Draw(*data, *copy);
    // The pool may hand out what was a resting item, whose level is hidden, or a used-up one.
    copy->text_lv->SetVisible(true);
    copy->SetVisible(true);
    // Drops listeners left from an earlier use of the pooled widget, which would otherwise fire at
    // the end of this drag.
    copy->onDragEnd.Clear();
    drag.StartDrag(std::move(copy), EventObjWithParam{{this, &BagItem::OnDropOff}}, event.fingerId,
                   MainModel::GetModel()->pool);
    // After the helper's own listener, so the drop comes first.
    drag.dragAgent()->onDragEnd.Add({this, &BagItem::OnDragEnd});
    Send(UICtrlMsg::BeginDragBagItem, data);
}

void BagItem::OnDropOff(const Payload& target) {
    if (!ui->gld_img->IsVisible()) return;  // In the middle of a merge.
    // The type of the payload tells the target. Anything that matches none of the three changes
    // nothing, and OnDragEnd shows the item in its place again.
    if (const auto dish = target.GetOr(Handle<BagItem>())) return DropOnDish(*dish);
    if (const auto shelf = target.GetOr(Handle<StoreItem>())) return DropOnShelf(*shelf);
    if (const auto plain = target.GetOr(Handle<Widget>()); plain && plain->Name() == "btn_trash") DropInBin();
}

void BagItem::OnDragEnd() {
    ui->SetSortingOrder(kRestingOrder);
    ui->SetDraggable(true);
    ui->SetTouchable(true);
    ui->SetAlpha(1);
    // A dish that has just been used up must not be there to be used again.
    ui->SetVisible(std::ranges::count(PreferencesMgr::Instance().BagDataList(), data) > 0);
    Send(UICtrlMsg::EndDragBagItem, data);
}

void BagItem::DropOnDish(BagItem& target) {
    if (target.data == data) return LogUtil::LogFormat("index:{0}:{1}", target.data->index, data->index);
    // The dish beneath survives and rises a level; the dragged one is used up.
    if (target.CanCombine(this)) return target.Combine(*this);

    // Dishes that cannot merge trade slots: one from slot 3 dropped on slot 7 leaves the other in
    // slot 3.
    std::swap(data->index, target.data->index);
    PreferencesMgr::Instance().SaveBagDataList();
    // A frame later OnDragEnd has already restored this item, so the redraw has the last word.
    RoutineMgr::Instance().WaitForFrames(1, [] { Send(UICtrlMsg::RefreshBagData); });
}

void BagItem::DropOnShelf(const StoreItem& shelf) {
    const std::shared_ptr<StoreData> store = GetModel<StoreModel>()->curStoreData;
    if (store && shelf.data.type == E_ShelvesType::Empty) store->UpSale(data, shelf.index);
}

void BagItem::DropInBin() {
    std::shared_ptr(data)->Trash();  // The redraw may give this item another record.
    AudioMgr::Instance().PlayDynamicEffect("delete");
    PreferencesMgr::Instance().SaveBagDataList();
}

// Merging

bool BagItem::CanCombine(const BagItem* other) const {
    if (!other || isCombine || other->isCombine || other->data == data) return false;
    const foodVO* food = foodVOModel::Instance().Require(data->id);
    if (!food) return false;
    // With a maximum of 5, two dishes of level 4 still merge, but two of level 5 do not.
    if (other->data->lv == food->maxLv) {
        LogUtil::Log("最大等级，暂时不合成");
        return false;
    }
    return other->data->id == data->id && other->data->lv == data->lv;
}

void BagItem::Combine(BagItem& other) {
    isCombine = true;
    // Named after the level before the merge, so it must come before the data changes: two dishes
    // of level 2 play "merge2".
    AudioMgr::Instance().PlayDynamicEffect(Format("merge{0}", data->lv));
    Send(UICtrlMsg::CombineSucceed);
    data->Combine(other.data);
    ChannelMgr::Instance().SendStatisticEvent("Main_CombineCount");
    LogicHelp::StatisticEvent("store_merge");
    index = other.index;
    other.ui->SetVisible(false);

    const Action finish{this, [this] {
                            isCombine = false;
                            ComeToRest();
                        }};
    // Returns at once. Pop starts when the halves have joined, and `finish` runs when Pop's
    // swelling ends.
    SplitInHalves({this, [this, finish] { Pop(finish); }});
    PreferencesMgr::Instance().SaveBagDataList();
    Send(UICtrlMsg::RefreshBagData);
}

bool BagItem::AutoCombine() {
    if (!IsIdle()) return false;
    const auto distanceTo = [this](const BagItem& item) { return glm::distance(item.ui->Position(), ui->Position()); };
    std::shared_ptr<BagItem> nearest;
    for (const auto& item : MainModel::GetModel()->bagItemList) {
        // Leaves out hidden dishes, which include one being dragged, and those in a merge or in
        // flight.
        if (item.get() == this || !item->IsIdle() || !CanCombine(item.get())) continue;
        // On equal distances the earlier item in the list stays chosen.
        if (!nearest || distanceTo(*item) < distanceTo(*nearest)) nearest = item;
    }
    // Here the searching dish survives and the one found is used up. `nearest` shares ownership,
    // so that item outlives any redraw that Combine sets off.
    if (nearest) Combine(*nearest);
    return nearest != nullptr;
}

void BagItem::SplitInHalves(Action onJoined) {
    ui->gld_left->SetTexture(ui->gld_img->GetTexture());
    ui->gld_right->SetTexture(ui->gld_img->GetTexture());
    ShowHalves(true);
    // Breathing plays on the same picture that Pop scales, so it rests until ComeToRest starts it
    // again.
    PauseScaleTween();
    ui->SetSortingOrder(kMovingOrder);

    const auto part = [look = &*ui](float t) {
        // At 0 both halves lie on the picture, and at 1 each is 100 away from it, to the left and
        // to the right.
        const Vec2 apart(kHalvesApart * t, 0);
        look->gld_left->SetPosition(look->gld_img->Position() - apart);
        look->gld_right->SetPosition(look->gld_img->Position() + apart);
    };
    // Puts the halves in place before the tween's first step; until then they would show where the
    // last merge left them.
    part(0);
    ThereAndBack({&*ui, part}).OnComplete(std::move(onJoined));
}

void BagItem::Pop(Action onEnd) {
    ShowHalves(false);
    // The top bar, which flies the experience in, takes a point of the world.
    Send(UICtrlMsg::ShowExpEffect, UIToWorld(LogicHelp::GetLogicPos(*ui)));
    // The effect and the streaks are added to the parent, so an item without one skips them but
    // still swells and finishes.
    if (ui->Parent()) {
        EffectMgr::Instance().ShowUIEffect(E_EffectType::Eff_Mix, *ui->Parent(), ui->Position());
        ShowSpeed();
    }

    Widget* picture = &*ui->gld_img;
    // The scale goes from 1 to 1.2 and back.
    const auto swell = [picture](float t) { picture->SetScale(Vec2(1 + kPopScale * t)); };
    ThereAndBack({picture, swell}).OnComplete(std::move(onEnd));
}

// Either the halves or the whole picture show, never both. OnDropOff relies on this, taking a
// hidden picture as the sign of a merge.
void BagItem::ShowHalves(bool show) {
    ui->gld_left->SetVisible(show);
    ui->gld_right->SetVisible(show);
    ui->gld_img->SetVisible(!show);
}

// Needs a parent, which Pop checks beforehand.
void BagItem::ShowSpeed() {
    WidgetPtr<com_speedAnimation> taken = TakeFromPool<com_speedAnimation>();
    if (!taken) return;
    com_speedAnimation* streaks = &ui->Parent()->AddChild(std::move(taken));
    streaks->SetSortingOrder(kMovingOrder);
    streaks->SetTouchable(false);
    // Starts at the item's corner, not its centre, and 40 higher.
    streaks->SetPosition(ui->Position() - ui->Size() / 2.f - kSpeedLift);

    // The pool is held weakly, so a running animation does not keep it alive. If it is gone by the
    // end, the widget is destroyed with `done`.
    const auto giveBack = [streaks, pool = std::weak_ptr(MainModel::GetModel()->pool)] {
        WidgetPtr<> done = streaks->RemoveFromParent();
        if (const auto home = pool.lock()) home->Return(std::move(done));
    };
    streaks->tra_speedAnimation->Play({streaks, giveBack});
}

}  // namespace ProjectApp
