/*
 * Plays the dragging, merging, selling and binning of dishes on a panel laid out by the fixture,
 * then compares the result with the items in memory and with the account's stored copy. LayOut has
 * to come first, since it starts the world and fills the item list in MainModel that Items()
 * returns. Each dish has one record, handed to its item and entered in the saved bag, so a drag on
 * the screen ends up in what StoredDishes() reads back. Merges, flights and reward windows take
 * game time, and the waits between steps decide which phase a check sees.
 */
#include "framework/core/ui/UIInfo.h"
#include "framework/core/ui/UiKitHelper.h"
#include "game/data/StaticSettings.h"
#include "game/economy/main_screen/MainModel.h"
#include "game/economy/merge_area/BagItem.h"
#include "game/economy/merge_area/CookItems.h"
#include "game/economy/stores/StoreItem.h"
#include "game/economy/stores/StoreModel.h"
#include "support/MarketTest.h"

namespace Testing {
namespace {

using namespace UI::G001_playing;
using testing::ElementsAre;
using Dish = std::tuple<int, int, int>;  // Kind, level and slot.

// The two kinds must match the ids that LayOut writes into cookDataList. Two equal dishes below
// the top level merge, while two at the top level swap slots when dragged.
constexpr int kApple = 301, kCroissant = 302, kTopLevel = 10;
// These are centres, not corners. The shelves stand in the order in which LayOut makes them: the
// empty one at x 100, the locked one at x 260.
const Vec2 kBin(600, 800), kShelves[] = {{100, 800}, {260, 800}};

// The game has no merge area, so these tests lay one out: the dishes, a bin, an empty shelf and a locked one.
class MergeArea : public MarketTest {
protected:
    // The widget pool and the current store are set on their models before the first item is made.
    // Dishes keep their order, so Items()[i] is the i-th dish given here, whatever slot it stands
    // in.
    void LayOut(const std::vector<Dish>& dishes) {
        StartWorld();
        Run(R"(set cookDataList [{"id": 301, "isUnlock": true}, {"id": 302, "isUnlock": true}])");
        panel_ = Stage::Instance().AddWindow("MergeArea", static_cast<int>(UILayerType::Normal));
        panel_->Background().fill = Color::FromRgb(0xfff6e0);
        MainModel::GetModel()->pool = std::make_shared<WidgetPool>();
        GetModel<StoreModel>()->curStoreData = Saved().StoreList().front();

        Graph& bin = panel_->AddChild(MakeWidget<Graph>());
        bin.SetName("btn_trash");
        bin.SetRect({120, 120}, Color::FromRgb(0xe0393a));
        // Half the size is taken off to centre the bin on its point: (600, 800) less (60, 60)
        // gives (540, 740).
        bin.SetPosition(kBin - bin.Size() / 2.f);
        UiKitHelper::SetDrop(bin);

        for (const E_ShelvesType type : {E_ShelvesType::Empty, E_ShelvesType::Lock}) {
            const auto shelf = Add<StoreItem, btn_synthesis>();
            // The size before the push serves as the index, 0 and then 1, and also picks the place
            // in kShelves below.
            shelf->index = shelves_.size();
            shelf->SetData({type});
            // The page is chosen by the numeric value of the shelf type, so the pages of the
            // controller must keep the order of the enum.
            shelf->ui->cont_synthesis->SetPage(static_cast<int>(type));
            shelf->ui->SetPosition(kShelves[shelf->index] - shelf->ui->Size() / 2.f);
            shelves_.push_back(shelf);
        }
        for (const Dish& dish : dishes) {
            const auto record = std::make_shared<BagData>();
            // Unpacks by position, so the members must stay in the order of Dish: {301, 3, 7}
            // becomes id 301, level 3, slot 7.
            std::tie(record->id, record->lv, record->index) = dish;
            Items().emplace_back(Add<BagItem, com_bagitem>())->SetData(Saved().BagDataList().emplace_back(record));
        }
        // Plays the part of a merge window: when the bag data changes, the items redraw from their
        // records.
        Listen(UICtrlMsg::RefreshBagData, [] {
            for (const auto& item : Items()) item->OnRefreshUI();
        });
    }

    // Look supplies the widget, which becomes a child of the panel, and Item is the logic built
    // around it.
    template <class Item, class Look>
    std::shared_ptr<Item> Add() {
        return MakeInitialised<Item>(&panel_->AddChild(Look::CreateInstance()));
    }
    static std::vector<std::shared_ptr<BagItem>>& Items() { return MainModel::GetModel()->bagItemList; }
    static Vec2 Slot(int index) { return MainModel::GetPosByIndex(index); }
    // Takes a slot, not an index into Items(): it picks up whichever dish stands there now. After
    // a swap the same dish must be dragged from its new slot.
    void Drag(int slot, Vec2 to) { Run(Format("drag {0} {1} {2} {3}", Slot(slot).x, Slot(slot).y, to.x, to.y)); }

    // As the server has them.
    std::vector<Dish> StoredDishes() {
        // Pushes the save out at once and gives it 0.1 seconds to arrive, since the account would
        // otherwise still hold an older bag. The dishes come back in stored order, which the tests
        // compare too.
        Saved().ImmediatelySendSave();
        Run("wait 0.1");
        const Json stored = Account()["preferences"]["bagDataList"];
        std::vector<Dish> dishes;
        for (const Json& dish : stored) dishes.emplace_back(dish["id"], dish["lv"], dish["index"]);
        return dishes;
    }

    Handle<Container> panel_;
    std::vector<std::shared_ptr<StoreItem>> shelves_;
};

TEST_F(MergeArea, EqualDishesMergeWhereTheTargetStands) {
    LayOut({{kApple, 3, 0}, {kApple, 3, 7}, {kApple, 4, 9}});
    const int& merges = Count(UICtrlMsg::CombineSucceed);
    Drag(0, Slot(7));
    EXPECT_FALSE(Items()[0]->ui->IsVisible());
    // Items 1 and 2 end up as equal level 4 dishes, so only the running merge keeps them apart
    // here. The same question is answered with yes a second after the merge has been stored.
    EXPECT_FALSE(Items()[1]->CanCombine(Items()[2].get())) << "it is still merging";
    Run("wait 0.7");
    Shot("MergeArea_merging");
    EXPECT_THAT(StoredDishes(), ElementsAre(Dish{kApple, 4, 7}, Dish{kApple, 4, 9}));
    EXPECT_EQ(merges, 1);

    Run("wait 1");
    EXPECT_TRUE(Items()[1]->CanCombine(Items()[2].get()));
}

TEST_F(MergeArea, OtherDishesAndTopOnesSwapSlots) {
    LayOut({{kApple, 3, 0}, {kApple, 4, 1}, {kCroissant, 3, 2}, {kApple, kTopLevel, 3}, {kApple, kTopLevel, 4}});
    Drag(0, Slot(1));
    // The next drag picks up the dish that this swap has just brought to slot 1. It travels from 0
    // to 1 to 2, which sends the level 4 dish to slot 0 and the croissant to slot 1.
    Run("wait 0.1");
    Drag(1, Slot(2));
    Drag(3, Slot(4));
    EXPECT_THAT(StoredDishes(), ElementsAre(Dish{kApple, 3, 2}, Dish{kApple, 4, 0}, Dish{kCroissant, 3, 1},
                                            Dish{kApple, kTopLevel, 4}, Dish{kApple, kTopLevel, 3}));
    EXPECT_EQ(Items()[0]->ui->Position(), Slot(2));
    EXPECT_EQ(Items()[3]->ui->text_lv->Text(), "Max");
    Shot("MergeArea");
}

TEST_F(MergeArea, ADishGoesOnAnEmptyShelfOrIntoTheBinAndOtherwiseComesBack) {
    LayOut({{kApple, 2, 0}, {kApple, 5, 1}});
    StoreData& store = *Saved().StoreList().front();
    // The shelf can only take the dish if the store starts with nothing on sale, and the count of
    // 1 below relies on it.
    store.saleList.clear();
    // Neither the locked shelf nor a bare spot accepts the dish, so it must be visible again and
    // still in the bag.
    for (const Vec2 nowhere : {kShelves[1], Vec2(360, 640)}) {
        Drag(0, nowhere);
        EXPECT_TRUE(Items()[0]->ui->IsVisible());
    }
    EXPECT_EQ(Saved().BagDataList().size(), 2u);

    Drag(0, kShelves[0]);
    ASSERT_EQ(store.saleList.size(), 1u);
    EXPECT_EQ(store.saleList[0]->lv, 2);
    EXPECT_THAT(StoredDishes(), ElementsAre(Dish{kApple, 5, 1}));

    Drag(1, kBin);
    EXPECT_THAT(StoredDishes(), ElementsAre());
}

TEST_F(MergeArea, WithTheTalentALandingDishTakesInTheNearestEqualOnesStepByStep) {
    LayOut({{kApple, 1, 2}, {kApple, 1, 19}, {kApple, 1, 12}, {kApple, 2, 15}});
    LogicHelp::GetTalent(*LogicHelp::GetTalentVoByType(E_TalentType::AutoCombine));
    Items()[0]->TweenToTarget({360, 1200});
    EXPECT_FALSE(Items()[0]->AutoCombine()) << "it is still flying";
    // Only the widget moves away; the record keeps slot 19. The dish from slot 12 is then the
    // nearest equal one: 1 and 1 make 2, which takes in the level 2 dish from slot 15 and makes 3.
    // The dish left behind stays at level 1.
    Items()[1]->ui->SetPosition({2000, 2000});
    Run("wait 4");
    EXPECT_THAT(StoredDishes(), ElementsAre(Dish{kApple, 3, 2}, Dish{kApple, 1, 19}));
}

TEST_F(MergeArea, TheFirstDishOfLevelFiveOrTenPaysItsDiamondsOnce) {
    LayOut({{kApple, 4, 0}, {kApple, 4, 1}, {kApple, 4, 2}, {kApple, 4, 3}, {kApple, 9, 5}, {kApple, 9, 6}});
    int diamonds = 0;
    // Slots 0 and 1 turn two level 4 dishes into a 5, and slots 5 and 6 turn two 9s into a 10.
    for (const auto& [slot, reward] : {std::pair(0, CommonVOStatic::firstReward), {5, CommonVOStatic::secondReward}}) {
        Drag(slot, Slot(slot + 1));
        Run("wait 0.6");
        Shot("CookLevelRewardUI");
        EXPECT_EQ(Text("CookLevelRewardUI/text_diamond"), Format("+{0}", reward));
        Run("tap CookLevelRewardUI/btn_tap\nwait 0.3");
        // The total grows inside the check, so the second round expects both rewards together. It
        // is read before the two-second wait for the fly-in.
        EXPECT_EQ(Account()["credit"], diamonds += reward) << "credited before the fly-in lands";
        Run("wait 2");
    }
    // A second level 5 dish comes out of this pair, but its reward has been paid, so no window
    // opens.
    Drag(2, Slot(3));
    EXPECT_EQ(Items()[3]->data->lv, 5);
    EXPECT_FALSE(IsOpen("CookLevelRewardUI"));
}

TEST_F(MergeArea, StrengtheningAndEveryUnlockButTheFirstAreCelebrated) {
    LayOut({{kApple, kTopLevel, 0}, {kApple, kTopLevel, 1}});
    Saved().CookDataList().front()->secondReward = true;
    // Calls the record directly, because dragging one top dish onto another only swaps their
    // slots.
    Items()[0]->data->Combine(Items()[1]->data);
    Run("wait 0.6");
    Shot("StrengthCombineUI");
    EXPECT_EQ(Text("StrengthCombineUI/text_num"), "2");
    Run("tap StrengthCombineUI/btn_tap\nuntil closed StrengthCombineUI");

    Raise(UICtrlMsg::CookUnlockUI_Open, "302");
    Shot("CookUnlockUI");
    EXPECT_EQ(Text("CookUnlockUI/text_storeName"), LogicHelp::GetStoreVoByCookId(kCroissant)->name);
    Run("tap CookUnlockUI/btn_tap\nuntil closed CookUnlockUI");

    // Leaves a single dish record, which makes 301 the first unlock, and that one opens no window.
    Saved().CookDataList().pop_back();
    Raise(UICtrlMsg::CookUnlockUI_Open, "301");
    EXPECT_FALSE(IsOpen("CookUnlockUI"));
}

TEST_F(MergeArea, ABoxFliesInTakesNoDishAndCountsTowardsAFullArea) {
    LayOut({{kApple, 1, 4}});
    const auto entry = Add<CookItem, com_food>();
    entry->SetData(Saved().CookDataList().front());
    entry->ui->SetPosition({60, 520});
    // A price far out of reach, so that CanBuy can only turn true through the guide flag set
    // below.
    entry->cost = 1e12;
    EXPECT_FALSE(entry->IsFull());
    EXPECT_FALSE(entry->CanBuy());
    LogicConst::isGuiding = true;
    EXPECT_TRUE(entry->CanBuy());

    const auto cooking = std::make_shared<CookingData>(CookingData{.id = kApple, .progress = 0.5f, .canShow = true});
    const auto box = Add<CookingItem, btn_box>();
    box->SetData(Saved().CookingDataList().emplace_back(cooking));
    box->TweenToTarget({360, 1200});
    EXPECT_TRUE(cooking->isShowing);
    // The box counts while it is still in the air. One dish and one box are enough here.
    EXPECT_TRUE(entry->IsFull());
    Run("wait 1.1");
    EXPECT_FALSE(cooking->isShowing);
    // Slot 0 is free because the only dish stands in slot 4.
    EXPECT_EQ(box->ui->Position(), Slot(0)) << "the guide's boxes take the next slot";
    Shot("MergeArea_cooking");

    // A box is no partner for a swap or a merge, so the dish returns to slot 4.
    Drag(4, Slot(0));
    EXPECT_EQ(Items()[0]->data->index, 4);
}

}  // namespace
}  // namespace Testing
