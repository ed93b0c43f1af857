/*
 * Runs the overlay on the market: pointers to offers, buff countdowns and bubbles about missing
 * dishes. Messages change the flags in a pointer's data, and Update redraws every pointer each
 * tick so that it follows the view. Missing dishes queue in lackPool and pass through two bubbles
 * that take turns; CheckPool starts the next one, and is called when a dish arrives and whenever a
 * slide ends. OnOpen creates the pointers and bubbles that the message handlers use, so it has to
 * run before those messages are handled.
 */
#include "game/economy/overlay/MainPopUp.h"

#include "game/data/PreferencesMgr.h"
#include "runtime/base/Random.h"
#include "runtime/input/Input.h"

namespace ProjectApp {
namespace {

// Each pointer keeps a step further from the edges than the last, so that none covers another.
const Vec2 kFirstMargin(70, 100), kMarginStep(20, 30);
constexpr float kBubbleSeconds = 3;

// A developer's aid.
void ReportAnyDishMissing() {
    const auto& dishes = foodVOModel::Instance().GetList();
    if (!dishes.empty()) Send(UICtrlMsg::UILogicBase, dishes[Random::Range(0, static_cast<int>(dishes.size()))].id);
}

// A dish without a saved record is left unmarked and no message is sent, though its bubble still
// shows.
void MarkMissing(int dishId) {
    const std::shared_ptr<CookData> dish = FindById(PreferencesMgr::Instance().CookDataList(), dishId);
    if (!dish) return;
    dish->isRed = true;
    Send(UICtrlMsg::RefreshCookRedPoint, dish);
}

}  // namespace

void MainPopUpUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Bottom;
    info.isTickUpdate = true;
}

void MainPopUpUI::AddListener() {
    // Builds a listener for one object. The object is captured by value, since the listener runs
    // long after this method has returned.
    const auto offerOf = [this](E_WorldPos object) -> MessageListener {
        return {this, [this, object](const Payload& isAd) { SetOffer(object, isAd.Get<bool>()); }};
    };
    Listen(UICtrlMsg::SuperBuffCanVideoChange, offerOf(E_WorldPos::FastFactory));
    Listen(UICtrlMsg::PropagandaBuffCanVideoChange, offerOf(E_WorldPos::BillBoard));
    Listen(UICtrlMsg::BuffTipDataChange, {this, &MainPopUpUI::OnBuffTipdataChange});
    Listen(UICtrlMsg::UpdateVisibleState, {this, &MainPopUpUI::OnUpdateVisibleState});
    Listen(UICtrlMsg::RefreshBuffTime, {this, &MainPopUpUI::InitBuffTimeData});
    Listen(UICtrlMsg::UILogicBase, {this, &MainPopUpUI::OnLackOfCook});
    Listen(GamePlayMsg::NoticeShopPeopleShopFail, {this, &MainPopUpUI::OnLackOfCook});
}

void MainPopUpUI::OnOpen(const Payload&) {
    items.Fill(*ui->list_tip, {});  // The offers show as marks in the world instead.
    InitPointData();
    InitBuffTimeData();
    InitLackOfCook();
}

void MainPopUpUI::Update() {
    for (const auto& pointer : pointItemList) pointer->OnRefreshUI();
    // The key sends the same message that OnLackOfCook listens for, so a random dish goes through
    // the ordinary queue.
    if (Input::WasKeyReleased(Key::Space)) ReportAnyDishMissing();
}

void MainPopUpUI::InitPointData() {
    // The margins come out as 70, 100 for the ATM, 90, 130 for the billboard, 110, 160 for the bus
    // and 130, 190 for the factory.
    Vec2 margin = kFirstMargin;
    for (const auto object : {E_WorldPos::ATM, E_WorldPos::BillBoard, E_WorldPos::PeopleBus, E_WorldPos::FastFactory}) {
        Widget& widget = ui->AddChild(UI::G010_bubblePop_up::com_pointItem::CreateInstance());
        PointItem& pointer = *pointItemList.emplace_back(MakeInitialised<PointItem>(&widget));
        pointer.SetData(std::make_shared<PointData>(PointData{.worldType = object}));
        pointer.offsetX = margin.x;
        pointer.offsetY = margin.y;
        margin += kMarginStep;
    }
}

PointItem* MainPopUpUI::FindPointer(E_WorldPos object) const {
    for (const auto& pointer : pointItemList) {
        if (pointer->data->worldType == object) return pointer.get();
    }
    return nullptr;
}

void MainPopUpUI::OnBuffTipdataChange(const Payload& offer) {
    const BuffTipData& tip = *offer.Get<BuffTipPtr>();
    if (tip.type == E_BuffTipType::Coin) SetOffer(E_WorldPos::ATM, tip.isShow);
    // The bus has its offer only once it has arrived, which the world reports.
    if (tip.type == E_BuffTipType::GuestCount && !tip.isShow) SetOffer(E_WorldPos::PeopleBus, false);
}

void MainPopUpUI::OnUpdateVisibleState(const Payload& report) {
    const PointData& object = *report.Get<std::shared_ptr<PointData>>();
    PointItem* pointer = FindPointer(object.worldType);
    if (!pointer) return;
    // Only the bus takes its offer from this report. The other objects get isAd through SetOffer,
    // and what the report says of it is ignored for them.
    if (object.worldType == E_WorldPos::PeopleBus) pointer->data->isAd = object.isAd;
    pointer->data->isVisible = object.isVisible;
    pointer->OnRefreshUI();
}

void MainPopUpUI::InitBuffTimeData() {
    buffTimeItems.Fill(*ui->list_countDown, BuffModel::GetModel()->buffTimeDataList);
}

void MainPopUpUI::InitLackOfCook() {
    item1 = MakeInitialised<LackCookItem>(ui->com_item1);
    item2 = MakeInitialised<LackCookItem>(ui->com_item2);
    // The places from the layout are recorded before CheckPool starts moving the bubbles between
    // them.
    pos1 = ui->com_item1->Position();
    pos2 = ui->com_item2->Position();
    // A hidden bubble counts as free, so both start out available.
    ui->com_item1->SetVisible(false);
    ui->com_item2->SetVisible(false);
}

void MainPopUpUI::OnLackOfCook(const Payload& dish) {
    lackPool.push_back(dish.Get<int>());
    CheckPool();
}

// Suppose dishes 7, 8 and 9 arrive together. Dish 7 takes item1 and the others wait. When it has
// slid in, 8 takes item2 at pos1 and item1 moves to pos2. Dish 9 stays queued until one bubble has
// slid out and the other is at rest.
void MainPopUpUI::CheckPool() {
    LackCookItem& item = item1->isFree() ? *item1 : *item2;
    LackCookItem& other = item1->isFree() ? *item2 : *item1;
    // If both bubbles are showing, item is item2 and not free, so the dish waits. A sliding
    // neighbour also holds it back, because starting a dish moves the neighbour to pos2, which
    // would make it jump in mid-slide.
    if (lackPool.empty() || !item.isFree() || other.isTweening) return;

    const int dish = lackPool.front();
    lackPool.pop_front();
    item.SetData(dish);
    item.ui->SetPosition(pos1);
    other.ui->SetPosition(pos2);
    item.isTweening = true;
    item.PlayAnim(false, {this, [this, &item] { OnSlidIn(item); }});
    // The dish is marked when its bubble starts, not while it is still queued.
    MarkMissing(dish);
}

void MainPopUpUI::OnSlidIn(LackCookItem& item) {
    // Cleared before CheckPool, which would otherwise see this bubble as still sliding and leave
    // the next dish waiting. The three seconds on show count from the end of the slide.
    item.isTweening = false;
    CheckPool();
    LogicHelp::DelayCall(kBubbleSeconds, {this, [this, &item] { SlideOut(item); }}).SetTarget(*ui);
}

void MainPopUpUI::SlideOut(LackCookItem& item) {
    const auto free = [this, &item] {
        // Hiding the bubble is what frees it, so this comes before CheckPool, which may use the
        // same bubble again at once.
        item.ui->SetVisible(false);
        item.isTweening = false;
        CheckPool();
    };
    item.isTweening = true;
    item.PlayAnim(true, {this, free});
}

}  // namespace ProjectApp
