/*
 * Turns the JSON a script gives with a message into the C++ value that the message carries.
 * MessageParameter has one overload for each of the two message enums, with a table from message
 * to reader, and Read applies the matching reader. Readers build a value, or look up a record of
 * the save or a row of a table by its id. What cannot be read is reported by an exception, so no
 * message is sent with a half-made parameter.
 */
#include "desktop/MessageParameters.h"

#include <map>
#include <nlohmann/json.hpp>

#include "game/data/PreferencesMgr.h"
#include "game/data/Tables.h"
#include "game/economy/buffs/BuffModel.h"
#include "game/rewards/fly_in/RewardTrasitionInfo.h"
#include "game/startup/Helpers.h"
#include "net/AppHelper.h"
#include "net/verify/Countries.h"
#include "game/engagement/raffle/RafflePopups.h"
#include "game/rewards/fly_in/RewardTrasitionInfo.h"
#include "game/startup/Helpers.h"
#include "net/AppHelper.h"
#include "net/messages/SocialMessages.h"
#include "game/rewards/redeem/RedeemTypes.h"

namespace Desktop {
namespace {

using namespace ProjectApp;
using Reader = Payload (*)(const JsonValue&);

// For messages that carry a number, a truth value or a text; these need no row below.
Payload Plain(const JsonValue& json) {
    const Json& value = json.Tree();
    if (value.is_boolean()) return json.As<bool>();
    // Tested before is_number, which is true of integers as well. So 3 becomes an int, while 3.0
    // and 2.5 become doubles.
    if (value.is_number_integer()) return json.As<int>();
    if (value.is_number()) return json.As<double>();
    if (value.is_string()) return json.As<std::string>();
    throw std::runtime_error("this message takes no list or record");
}

// A record with a JSON form, by value or shared.
template <class T>
Payload Value(const JsonValue& json) {
    return json.As<T>();
}

// [x, y, z]
Payload Position(const JsonValue& json) {
    const auto xyz = json.As<std::vector<float>>();
    if (xyz.size() != 3) throw std::runtime_error("a position is [x, y, z]");
    return Vec3(xyz[0], xyz[1], xyz[2]);
}

// Returns the save's own shared record and not a copy, so what a handler changes in it changes the
// save. The first match wins, which matters for lists that can hold an id more than once, such as
// the merge area.
template <class T>
std::shared_ptr<T> WithId(const RecordList<T>& records, const JsonValue& json) {
    for (const std::shared_ptr<T>& record : records) {
        if (record->id == json.As<int>()) return record;
    }
    throw std::runtime_error("the save has no such record");
}

Payload Store(const JsonValue& id) {
    return WithId(PreferencesMgr::Instance().StoreList(), id);
}

Payload Market(const JsonValue& id) {
    return WithId(PreferencesMgr::Instance().ShopList(), id);
}

// By its E_BuffTipType.
Payload Offer(const JsonValue& type) {
    // Looked up at the moment of the call, so an offer has to exist in the model before a script
    // can name it.
    const BuffTipPtr offer = BuffModel::GetModel()->Offer(type.As<E_BuffTipType>());
    if (!offer) throw std::runtime_error("there is no such offer");
    return offer;
}

Payload Dish(const JsonValue& id) {
    return WithId(PreferencesMgr::Instance().CookDataList(), id);
}

// The first dish of that kind in the merge area.
Payload MergeItem(const JsonValue& id) {
    return WithId(PreferencesMgr::Instance().BagDataList(), id);
}

// By its ISO code.
Payload Country(const JsonValue& code) {
    const CountryPhoneBean* country = Countries::getCountryPhoneInfo(code.As<std::string>());
    if (!country) throw std::runtime_error("there is no such country");
    return country;
}

// The type argument names the table. The payload is a pointer to the table's own row, so a handler
// has to ask for a const pointer to it.
template <class Table>
Payload Row(const JsonValue& id) {
    const auto* row = Table::Instance().GetVO(id.As<int>());
    if (!row) throw std::runtime_error("the table has no such row");
    return row;
}

// {"value": 0.5} is a Google Play reward; with "setting", the Common row that justifies it, a PayPal one.
Payload Claim(const JsonValue& json) {
    const auto value = json["value"].As<float>();
    // A missing "setting" reads as null and makes the simpler reward, with no row behind it. A key
    // that is given but unknown is an error and does not fall back to this.
    if (json["setting"].IsNull()) return GetRewardData{E_GetRewadType::GpCard, value};
    const CommonVO* row = CommonVOModel::Instance().GetVOByStaticKey(json["setting"].As<std::string>());
    if (!row) throw std::runtime_error("the table has no such row");
    return GetRewardData{E_GetRewadType::PpCard, value, row, "staticValue"};
}

// A row of the Redeem table by its id, a gift card as a record, or "coin" for the PayPal special coin.
Payload RedeemOffer(const JsonValue& json) {
    if (json.Tree().is_object()) return json.As<GiftCardData>();
    if (json.Tree() == "coin") return SpecCoinData();
    // Row yields a pointer, but the payload here has to hold the RedeemVO itself, which is the
    // type Redemption asks for.
    return *Row<RedeemVOModel>(json).Get<const RedeemVO*>();
}

// {"email": ..., "offer": ...}, the offer as above; for the special coin, its amount.
template <class Request, class Offered>
Payload Redemption(const JsonValue& json) {
    const JsonValue offer = json["offer"];
    // Offered has to agree with the kind of offer in the JSON. For RedeemPayPal it is RedeemVO, so
    // {"offer": 3} goes through RedeemOffer to row 3 of the table; a gift card record there would
    // leave a payload of another type.
    const Payload value = std::is_same_v<Offered, float> ? Plain(offer) : RedeemOffer(offer);
    return Request{json["email"].As<std::string>(), value.Get<Offered>()};
}

// The value of a Google Play card from outside the track.
Payload ExtraCard(const JsonValue& dollars) {
    // The flag goes with the value, marking the card as one that the track did not give.
    return GPCardCongratulationInfo{.AddGPCardFromOtherModule = true, .AddGPCardValue = dollars.As<float>()};
}

// UpdateUI_ShowNeed wraps the record in UpdateUIData, while UpdateUI_ShowMust carries the bare
// Update. The JSON is the same for both.
Payload OptionalUpdate(const JsonValue& json) {
    return UpdateUIData{json.As<Update>()};
}

// {"RewardType": 1, "lastValue": 0, "newValue": 2.5}; with "payPal": true the diamond kind pays dollars.
Payload FlyIn(const JsonValue& json) {
    // Both amounts are required. The other two keys replace a default of the request only when
    // they are present.
    RewardTrasitionInfo request(json["lastValue"].As<double>(), json["newValue"].As<double>(), {});
    if (!json["RewardType"].IsNull()) request.RewardType = json["RewardType"].As<RewardType>();
    // Giving false is the same as leaving the key out: the payout the request was built with
    // stays.
    if (!json["payPal"].IsNull() && json["payPal"].As<bool>()) request.pays = DiamondPayout::PayPalDollars;
    return request;
}

// {"rewardUrl": ..., "rewardNumber": ..., "rewardContent": ...}; its button closes it.
Payload Congratulation(const JsonValue& json) {
    // The callback captures nothing, so it can run long after this JSON is gone.
    return CommonCongratulateData{json["rewardUrl"].As<std::string>(), json["rewardNumber"].As<int>(),
                                  json["rewardContent"].As<std::string>(),
                                  [] { Send(UICtrlMsg::CongratulationUI_Close); }};
}

template <class Msg>
Payload Read(const std::map<Msg, Reader>& readers, Msg id, const JsonValue& json) {
    // Comes before the lookup, so a message that has a reader can still be sent without a
    // parameter.
    if (json.IsNull()) return {};
    const auto reader = readers.find(id);
    return reader == readers.end() ? Plain(json) : reader->second(json);
}

}  // namespace

Payload MessageParameter(UICtrlMsg id, const JsonValue& json) {
    // Built at the first call and shared by later ones. A message needs a row when its parameter
    // is more than a plain value: StoreUI_Open with 3 sends the store whose id is 3, and without
    // its row it would send the number. A wrong reader still compiles, as they all return Payload,
    // so a new row must be checked against the type its handler takes.
    static const std::map<UICtrlMsg, Reader> kReaders = {
        {UICtrlMsg::UpdateUI_ShowNeed, OptionalUpdate},
        {UICtrlMsg::UpdateUI_ShowMust, Value<Update>},
        {UICtrlMsg::GetRewardUI_Open, Claim},
        {UICtrlMsg::GetRewardWithAdUI_Open, Claim},
        {UICtrlMsg::GPCardCongratulationUI_Open, ExtraCard},
        {UICtrlMsg::ActivityCardConditionUI_Open, Row<ActivityCardVOModel>},
        {UICtrlMsg::ActivityCardEmailUI_Open, Row<ActivityCardVOModel>},
        {UICtrlMsg::NewInviteEmailUI_Open, Row<InviteVOModel>},
        {UICtrlMsg::C_OpenCashLoginUI, RedeemOffer},
        {UICtrlMsg::StoreUI_Open, Store},
        {UICtrlMsg::StoreLevelUp, Store},
        {UICtrlMsg::StoreUnlockUI_Open, Store},
        {UICtrlMsg::ChangeStoreTemplate, Store},
        {UICtrlMsg::ShopLevelUp, Market},
        {UICtrlMsg::BuffConfirmUI_Open, Offer},
        {UICtrlMsg::ChangeShopTemplate, Market},
        {UICtrlMsg::CookUnlockUI_Open, Dish},
        {UICtrlMsg::CookLevelReward, MergeItem},
        {UICtrlMsg::StrengthCombine, MergeItem},
        {UICtrlMsg::GashaponConfirmUI_Open, Row<TalentVOModel>},
        {UICtrlMsg::GetVerifyCodeUI_Refresh, Country},
        {UICtrlMsg::C_OpenRaffleRewardUI, Value<RaffleRewardPop>},
        {UICtrlMsg::MoveCamera, Position},
        {UICtrlMsg::CenterScreen, Position},
        {UICtrlMsg::ShowExpEffect, Position},
        {UICtrlMsg::C_OpenRewardTrasitionUI, FlyIn},
        {UICtrlMsg::CongratulationUI_Open, Congratulation},
    };
    return Read(kReaders, id, json);
}

Payload MessageParameter(CtrlMsg id, const JsonValue& json) {
    // The second argument of Redemption is the type of the offer inside the request, and it also
    // selects how the offer is read: float takes a plain amount, the others go through
    // RedeemOffer.
    static const std::map<CtrlMsg, Reader> kReaders = {
        {CtrlMsg::AddBroadcast, Value<S2C_broadcast_data>},
        {CtrlMsg::RedeemGifts, Redemption<RedeemGiftCardInfo, GiftCardData>},
        {CtrlMsg::RedeemPayPal, Redemption<RedeemPayPalCardInfo, RedeemVO>},
        {CtrlMsg::RedeemSpecCoin, Redemption<RedeemSpecCoinInfo, float>},
        {CtrlMsg::ClaimTaskAchievement, Row<TaskVOModel>},
    };
    return Read(kReaders, id, json);
}

}  // namespace Desktop
