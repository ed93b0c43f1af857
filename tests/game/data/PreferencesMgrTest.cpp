/*
 * Drives the saved record, its batched uploads and the requests for money against a fake socket
 * that decodes whatever the client sends. A case plays a login, changes the save through its
 * setters or asks for money, passes server replies in as frames, and then compares balances,
 * uploads and the list of requests still out. The login model, the save manager and the request
 * list are shared single instances, so the order matters: socket first, then the models, then the
 * save, then the login reply. Whether the server keeps request ids is set by that reply, and it
 * decides how answers are matched and what is sent again.
 */
#include <ranges>
#include <tuple>

#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "framework/utils/BigInteger.h"
#include "game/data/GameData.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesDataReadyCtrl.h"
#include "net/JsonEncryptUtil.h"
#include "net/WSNetMgr.h"
#include "net/info/InfoModel.h"
#include "net/login/LoginModel.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/messages/BalanceMessages.h"
#include "net/messages/Registry.h"
#include "net/reconnect/NetworkError.h"
#include "platform/Channel.h"
#include "runtime/base/Format.h"

using namespace ProjectApp;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

TEST(Preferences, ReadsOverItsDefaultsAndKeepsNullApartFromEmpty) {
    // The input has a key the record doesn't know, null entries inside lists at two depths, and
    // records with fields left out. Unknown keys and null entries vanish, and missing fields take
    // their defaults.
    const auto record = FromJsonText<Preferences>(R"({"retired": 1, "talentLevelDic": {"1": 3}, "daily": null,
        "storeList": [null, {"id": 7, "saleList": [null]}], "shopList": [{"id": 1, "checkOutList": [{"id": 2}, null]}]})");
    const JsonValue json = JsonValue::From(record);

    // Each field is written, even a null one, so this number changes whenever a field is added to
    // the record or removed.
    EXPECT_EQ(JsonTree::Members(json.Tree()).size(), 87u);
    // An unset dictionary is written as an empty object while an unset list stays null, and the
    // two must not merge. The big coin count is written as text.
    for (const auto& [key, text] : {
             std::pair{"coin", "500.0"},
             {"_coin", R"("0")"},
             {"talentLevelDic", R"({"1":3})"},
             {"life", "{}"},
             {"daily", "null"},
             {"openedGoldenEggIndexList", "null"},
             {"storeList", R"([{"id":7,"lv":1,"waiterLv":1,"gridLv":1,"saleList":[],"exp":0,"balanceLv":1}])"},
             {"shopList", R"([{"id":1,"lv":1,"checkOutList":[{"id":2,"lv":0}]}])"},
         }) {
        EXPECT_EQ(json[key].Text(), text) << key;
    }
}

// A save that a login takes in place of the device's keeps the device's records of requests out beside its own: once by
// id, each list in its order, and sent if either copy says so. Each list is ids, a '*' marking one sent. The grant of
// each request that the taken save lacks is kept, and what the keeping says of it goes with the record; a shared record
// keeps what the taken save says of its grant.
TEST(MoneyRequests, ASaveTakenInPlaceOfTheDevicesKeepsTheDevicesRequestsOut) {
    // The grant of each record is its id and the mark of the list it came from.
    const auto out = [](std::string_view ids, std::string_view mark) {
        std::optional<std::vector<MoneyRequest>> list;
        // The word null stands for a save that never had the list, which is not the same as the
        // empty list that an empty text gives.
        if (ids == "null") return list;
        list.emplace();
        for (const auto word : std::views::split(ids, ' ')) {
            std::string id(word.begin(), word.end());
            if (id.empty()) continue;
            const bool sent = id.ends_with('*');
            if (sent) id.pop_back();
            // The grant carries the list's mark, so a merged record shows which of the two saves
            // its grant came from.
            list->push_back({id, "C2S_update_credit", {}, {"level", JsonValue::From(id + std::string(mark))}, sent});
        }
        return list;
    };
    const auto text = [](const std::optional<std::vector<MoneyRequest>>& list) {
        if (!list) return std::string("null");
        std::string ids;
        for (const MoneyRequest& request : *list)
            ids += (ids.empty() ? "" : " ") + request.request_id + (request.sent ? "*" : "");
        return ids;
    };
    // Reads the grants back in list order, so that one comparison covers both where they came from
    // and whether they were kept.
    const auto grants = [](const std::optional<std::vector<MoneyRequest>>& list) {
        std::string all;
        for (const MoneyRequest& request : list.value_or(std::vector<MoneyRequest>()))
            all += (all.empty() ? "" : " ") + request.undo.args.As<std::string>();
        return all;
    };
    MoneyRequests money;
    std::vector<std::string> kept;  // The grants kept, as the device's save gave them.
    // The handler gets both saves and the grant itself, and what it writes there ends up in the
    // merged record. The versions 1 and 2 prove that the saves arrive in the right order.
    money.OnKept("level", [&](const Preferences& device, Preferences& taken, JsonValue& grant) {
        EXPECT_EQ(device.data_ver, 1);
        EXPECT_EQ(taken.data_ver, 2);
        kept.push_back(grant.As<std::string>());
        grant = JsonValue::From(kept.back() + "kept");
    });
    // In the fifth row x stands before the shared b in the taken save, so it goes in before b but
    // after the device's a. b takes the sent mark from the taken save along with its grant. With
    // no shared record, as in the fourth row, the device's requests come first.
    for (const auto& [device, taken, merged, grantsAfter] : {
             std::tuple{"a b*", "null", "a b*", "akept bkept"},
             {"", "x*", "x*", "xtaken"},
             {"null", "x y", "x y", "xtaken ytaken"},
             {"a* b", "x y*", "a* b x y*", "akept bkept xtaken ytaken"},
             // What the taken save has before a shared one is older than it.
             {"a b c", "x b* y", "a x b* c y", "akept xtaken btaken ckept ytaken"},
             {"a b", "b a", "a b", "ataken btaken"},  // Lists that disagree keep the device's order.
             {"a", "a*", "a*", "ataken"},
         }) {
        SCOPED_TRACE(Format("{0} | {1}", device, taken));
        Preferences ours;
        ours.data_ver = 1;
        ours.moneyOut = out(device, "");
        Preferences theirs;
        theirs.data_ver = 2;
        theirs.moneyOut = out(taken, "taken");
        // The handler stays registered for the whole loop, so its notes have to be cleared for
        // each row.
        kept.clear();
        money.KeepOut(ours, theirs);
        EXPECT_EQ(text(theirs.moneyOut), merged);
        EXPECT_EQ(grants(theirs.moneyOut), grantsAfter);
        EXPECT_EQ(text(ours.moneyOut), device) << "the device's save is left as it was";
        // A grant from the device is one letter with no mark. A longer one would mean that the
        // handler was given its own earlier output.
        for (const std::string& grant : kept) EXPECT_EQ(grant.size(), 1u) << "kept as the device's save gave it";
    }

    // Redemptions are joined by their id as well: r1 is in both saves and must come out once, at
    // its place in the taken list.
    Preferences ours;
    ours.redemptionsOut.emplace({RedemptionOut{"r1", "PP", "card", 3}});
    Preferences theirs;
    theirs.redemptionsOut.emplace({RedemptionOut{"r2", "GP", "rung", 1}, RedemptionOut{"r1", "PP", "card", 3}});
    money.KeepOut(ours, theirs);
    // The lines below index the list, so a wrong size has to end the case here.
    ASSERT_EQ(theirs.redemptionsOut->size(), 2u);
    EXPECT_EQ((*theirs.redemptionsOut)[0].redeem_id, "r2");
    EXPECT_EQ((*theirs.redemptionsOut)[1].redeem_id, "r1");
}

// Takes the place of the network. Each outgoing frame is decoded as a server would do it and split
// into payload and type, stored at the same index of the two lists.
struct RecordingSocket : WebSocket {
    void Connect() override {}
    void Close() override {}
    void Send(std::string frame) override {
        const JsonValue message = JsonValue::Parse(JsonEncryptUtil::DecodeFrame(frame).value());
        sent.push_back(message["data"].Text());
        types.push_back(message["type"].As<std::string>());
    }
    std::vector<std::string> sent;  // The payload of each message.
    std::vector<std::string> types;
};

// A logged-in client that uploads directly, without the weak-network controller's comparison.
class SaveManager : public testing::Test, protected Subscriber {
protected:
    void SetUp() override {
        Channel::Init(std::make_shared<BaseChannel>());
        AppProjectInfo_Frame::IsWeakNetwork = false;
        AppGlobal::IsLoginSucceed = true;
        NetConst::WebSocketCurrUrl = "wss://localhost/";
        WSNetMgrRegister::AutoRegisterProtoType();
        // Connect asks this factory for its socket, so it has to be set first.
        WSNetMgr::Instance().createSocket = [this] { return socket; };
        WSNetMgr::Instance().Connect({});
        // The fake never reports that it is open, so the event is raised by hand. Without it the
        // client would not count as connected.
        socket->opened(*socket);

        // The models must exist before the save starts and before LoginReply looks one up.
        ModuleMgr::Instance().Register<LoginModel, InfoModel, WeakNetworkCtrl, NetworkErrorModel>();
        // Id 9 is at position 0 and id 5 at position 1. Requests cite a row by its position, so
        // the two must differ for a mix-up to show.
        SetRows<CommonVOModel>(R"([{"id": 9}, {"id": 5}])");
        save.Init();
        save.StartUp();
    }
    // The flag is global and would otherwise leave the next test logged in.
    void TearDown() override { AppGlobal::IsLoginSucceed = false; }

    // Puts a new reply into the login model and returns a reference to it, so a test can go on
    // changing the reply in place.
    static S2C_reg_login_data& LoginReply(std::string_view json) {
        return *(GetModel<LoginModel>()->loginData = FromJsonText<S2C_reg_login_data>(json));
    }
    void Start() {
        // The version 7 is where the uploads count on from, and the balances are the ones that
        // later cases start with.
        LoginReply(R"({"basic": {"credit": 100, "USD": 2.5}, "preferences": {"data_ver": 7}})");
        save.InitPreferences();
    }
    // Wraps the text as a server frame and hands it to the socket's receiver. Frames have to pass
    // before a test looks, because the message is handled in a later one.
    void Receive(const std::string& type, const std::string& rest) {
        socket->binaryReceived(*socket,
                               JsonEncryptUtil::NoEncryptLZ4JsonProto(R"({"type":")" + type + "\"," + rest + "}"));
        RunFrames(2);
    }
    std::vector<std::string> TakeSent() {
        // Both lists are emptied together, or the types would no longer line up with the payloads.
        socket->types.clear();
        return std::exchange(socket->sent, {});
    }
    // The payloads of the messages of that type, taking every message sent so far.
    std::vector<std::string> TakeSent(const std::string& type) {
        std::vector<std::string> payloads;
        for (size_t i = 0; i < socket->sent.size(); ++i) {
            if (socket->types[i] == type) payloads.push_back(socket->sent[i]);
        }
        TakeSent();
        return payloads;
    }
    // The ids come in the order the requests are held, oldest first, which the matching of replies
    // without an id relies on.
    std::vector<std::string> OutIds() const {
        std::vector<std::string> ids;
        for (const MoneyRequest& request : MoneyRequests::Instance().Out()) ids.push_back(request.request_id);
        return ids;
    }

    std::shared_ptr<RecordingSocket> socket = std::make_shared<RecordingSocket>();
    PreferencesMgr& save = PreferencesMgr::Instance();
};

TEST_F(SaveManager, BatchesChangesAndThenKeepsUploadingItsVersion) {
    Start();
    // The save works on the login reply's own record, not on a copy, so a change shows in both.
    EXPECT_EQ(save.preferences, GetModel<LoginModel>()->loginData->preferences.Shared());
    std::vector<std::pair<int, int>> changes;
    Listen(PreferencesDispatcher<int>::Instance(), PreferencesMsg::exp, [&](const ChangeValue<int>& change) {
        changes.emplace_back(change.oldValue, change.newValue);
        // The handler sets the value again from inside the event. 3 stays 3 and raises nothing,
        // while 50 becomes 10 and raises one more event, whose own call then changes nothing and
        // ends the chain.
        save.SetExp(std::min(change.newValue, 10));
    });

    // Writing the value that is already there is no change, so a full upload interval passes
    // without a message.
    save.SetCoin(save.Coin());
    RunSeconds(10.1);
    EXPECT_THAT(TakeSent(), IsEmpty());

    save.SetExp(3);
    save.SetExp(50);
    // The list is marked as changed before the element is added. That works because its content is
    // read at the upload and not at the mark.
    save.SaveOpenedGoldenEggIndexList();
    save.OpenedGoldenEggIndexList().push_back(4);
    save.Set_Coin(BigInteger("123456789012345678901"));
    // This covers three rounds of ten seconds. The first sends the changes and raises the version
    // from 7 to 8, and that rise is itself a change which the second round sends, and so on.
    RunSeconds(30.1);
    EXPECT_THAT(changes, ElementsAre(std::pair(0, 3), std::pair(3, 50), std::pair(50, 10)));
    // 50 is never sent, as only the last value counts. The big number goes as text because a JSON
    // number would lose digits.
    EXPECT_THAT(TakeSent(), ElementsAre(R"({"exp":10,"openedGoldenEggIndexList":[4],"_coin":"123456789012345678901"})",
                                        R"({"data_ver":8})", R"({"data_ver":9})"));
}

TEST_F(SaveManager, KeepsRefusedChangesAndDrainsOnPauseAndAtQuit) {
    Start();
    AppGlobal::IsLoginSucceed = false;
    save.SetLevel(2);
    save.SetExp(1);
    // The round comes due while logged out. Nothing may leave, but the changed keys have to stay
    // marked, and the version still rises to 8.
    RunSeconds(10.1);
    EXPECT_THAT(TakeSent(), IsEmpty());

    AppGlobal::IsLoginSucceed = true;
    // Level keeps its place at the front, though its value is now 3 and not the 2 set before the
    // failed round.
    save.SetLevel(3);
    // A pause uploads at once and doesn't wait for the round, as the app may not come back.
    Send(AppMsg::App_Pause_True);
    save.SetHasManager(true);
    // The last change goes out here, before Dispose. The version stands ahead of it because the
    // upload on pause had already marked it.
    save.DisposeBefore();
    save.Dispose();
    // More than a whole round passes to show that no timer outlives the save.
    RunSeconds(11);
    EXPECT_THAT(TakeSent(), ElementsAre(R"({"level":3,"exp":1,"data_ver":8})", R"({"data_ver":9,"hasManager":true})"));
}

TEST_F(SaveManager, NeverUploadsABlankRecordOrANumberThatJsonCannotHold) {
    LoginReply(R"({"basic": {}})");
    // The reply has no record, so the login fails and the save must not send the blank one it
    // holds, even when asked to.
    EXPECT_ANY_THROW(save.InitPreferences());
    save.SetLevel(2);
    save.ImmediatelySendSave();

    Start();
    save.SetCoin(std::numeric_limits<double>::infinity());
    // JSON has no form for infinity or not-a-number, so the setter refuses both: the coins stay at
    // their default of 500 and no upload follows.
    save.SetCoin(std::nan(""));
    save.ImmediatelySendSave();
    EXPECT_EQ(save.Coin(), 500);
    EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(SaveManager, SetsKeysByNameAsTheirPropertiesDo) {
    Start();
    int events = 0;
    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin, [&] { ++events; });
    Listen(CollectionDispatcher::Instance(), PreferencesMsg::storeList, [&] { ++events; });
    // The reference is taken before the list is replaced by name, and still has to show the new
    // content afterwards.
    const RecordList<StoreData>& stores = save.StoreList();

    save.SetKey("coin", JsonValue::Parse("1e9"));
    // The null entry is dropped, which leaves a list of one.
    save.SetKey("storeList", JsonValue::Parse(R"([{"id": 7}, null])"));
    // A value of the wrong shape throws before anything changes, so the list and the event count
    // stay as they are. A key that the record lacks throws too.
    EXPECT_THROW(save.SetKey("storeList", JsonValue::Parse("[1]")), JsonError);
    EXPECT_THROW(save.SetKey("gold", JsonValue::Parse("1")), JsonError);

    EXPECT_EQ(save.GetKey("coin").As<double>(), 1e9);
    EXPECT_EQ(stores.size(), 1u);
    EXPECT_EQ(events, 2);
}

TEST_F(SaveManager, BalanceRequestsCiteTheirCellAndGoOutOnlyAfterTheSaveThatHoldsThem) {
    Start();
    const CommonVO* row = CommonVOModel::Instance().GetVO(5);
    const CommonVO* limit = CommonVOModel::Instance().GetVO(9);
    // The sign gives the direction: a negative change spends, a positive one pays out.
    EXPECT_TRUE(save.SaveCredit(-10, row, CommonVOField::staticValue));
    EXPECT_TRUE(save.SaveUSD(0.5f, row, "a", limit, "b"));
    EXPECT_FALSE(save.SavePPSpecCoin(0.1f, row, "a").empty());
    const std::vector<std::string> ids = OutIds();
    ASSERT_EQ(ids.size(), 3u);
    // Each request has its own upload ahead of it, so the server's copy of the save lists the
    // request before the request itself arrives.
    EXPECT_THAT(socket->types, ElementsAre("C2S_preferences", "C2S_update_credit", "C2S_preferences", "C2S_update_usd",
                                           "C2S_preferences", "C2S_update_spec_coin"));
    EXPECT_THAT(socket->sent[0], HasSubstr(ids[0])) << "the upload ahead of the request holds it";
    // The row with id 5 is cited as position 1, in the text of the source as well as in the cell.
    EXPECT_THAT(socket->sent[1], HasSubstr(R"({"change":-10,"from":"Common_1_staticValue","conf_pos":["Common",1,)"
                                           R"("staticValue"],"request_id":")" +
                                           ids[0] + "\"}"));
    EXPECT_THAT(socket->sent[3], HasSubstr(R"("day_limit_conf_pos":["Common",0,"b"],"total_limit_conf_pos":null)"));
    // The float 0.1f is sent as 0.1, not as its longer double value.
    EXPECT_THAT(socket->sent[5], HasSubstr(R"({"type":"PP","change":0.1,"from":"Common_1_a")"));
    EXPECT_NE(ids[0], ids[1]);
    // The balance shown waits for the server's answer.
    EXPECT_EQ(save.credit, 100);
    TakeSent();

    // A missing row, or a missing row for the limit, refuses the request before it is recorded or
    // sent.
    EXPECT_FALSE(save.SaveCredit(1, nullptr, "a"));
    EXPECT_FALSE(save.SaveUSD(1, row, "a", nullptr, "b"));
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_EQ(OutIds(), ids);

    // A payout waits for the next login; a spend, granted on the spot, needs the server there.
    AppGlobal::IsLoginSucceed = false;
    EXPECT_FALSE(save.SaveCredit(-1, row, "a"));
    EXPECT_TRUE(save.SaveCredit(1, row, "a"));
    EXPECT_THAT(TakeSent(), IsEmpty());
    // The refused spend leaves no record, so only the offline payout joins the three from before.
    EXPECT_EQ(OutIds().size(), 4u);
}

TEST_F(SaveManager, RepliesChangeOnlyTheBalancesTheyCarry) {
    Start();
    struct Case {
        const char* type;
        const char* reply;
        const char* balances;  // Diamonds, diamonds earned, cash, PayPal card, Google Play card.
    };
    // Each row starts from the balances the row above left. A rise adds to the diamonds earned, so
    // 100 to 120 makes 20 and 90 to 91 makes 21, while the fall to 90 takes nothing off. A reply
    // with an error is ignored even if it carries a balance, and a missing card type means the
    // PayPal card.
    for (const Case c : {
             Case{"S2C_update_credit", R"("data":{"credit":120})", "120 20 2.5 0 0"},
             Case{"S2C_update_credit", R"("data":{"credit":90})", "90 20 2.5 0 0"},
             Case{"S2C_update_credit", R"("err":"no","data":{"credit":1})", "90 20 2.5 0 0"},
             Case{"S2C_update_credit", R"("data":{})", "90 20 2.5 0 0"},
             Case{"S2C_update_usd", R"("data":null)", "90 20 2.5 0 0"},
             Case{"S2C_update_usd", R"("data":{"usd":1.25})", "90 20 1.25 0 0"},
             Case{"S2C_info", R"("data":{"basic":{"credit":91}})", "91 21 1.25 0 0"},
             Case{"S2C_info", R"("data":{"basic":{"USD":0}})", "91 21 0 0 0"},
             Case{"S2C_update_spec_coin", R"("data":{"spec_coin":3})", "91 21 0 3 0"},
             Case{"S2C_update_spec_coin", R"("data":{"type":"GP","spec_coin":4})", "91 21 0 3 4"},
             Case{"S2C_update_spec_coin", R"("data":{"type":"XX","spec_coin":5})", "91 21 0 3 4"},
         }) {
        Receive(c.type, c.reply);
        const SPEC_COIN_Basic& cards = GetModel<InfoModel>()->basic().OrEmpty().SPEC_COIN.OrEmpty();
        EXPECT_EQ(Format("{0} {1} {2} {3} {4}", save.credit, save.Acc_credit(), save.USD, cards.PP, cards.GP),
                  c.balances)
            << c.reply;
    }
}

// A server that keeps no request ids answers each request once and in order, so a reply without an id is taken for the
// oldest request of its kind; at a relogin the requests it may have had are forgotten, as it could pay them twice.
TEST_F(SaveManager, ChargesOutCountAgainstWhatCanBeSpentUntilTheirAnswer) {
    Start();
    const CommonVO* row = CommonVOModel::Instance().GetVO(5);
    std::vector<std::string> grants, takenBack;
    MoneyRequests::Instance().OnRefused("test",
                                        [&](const JsonValue& name) { takenBack.push_back(name.As<std::string>()); });
    // The callback hands over what was bought and returns how to take it back. It runs only for an
    // accepted charge, so the list of grants shows which ones went through.
    const auto charge = [&](int change, const std::string& name) {
        return save.ChargeCredit(change, row, "a", [&, name] {
            grants.push_back(name);
            return MoneyUndo{"test", JsonValue::From(name)};
        });
    };
    EXPECT_TRUE(charge(-30, "first"));
    EXPECT_TRUE(save.SaveCredit(5, row, "a"));
    // 100 less the charges of 30 and 50 leaves 20. The payout of 5 asked for in between is not
    // counted yet.
    EXPECT_TRUE(charge(-50, "second"));
    EXPECT_EQ(save.SpendableCredit(), 20) << "a grant counts once it has come";

    // These answers name no id, so the first settles the charge of 30 and the second the payout of
    // 5. With 75 and the charge of 50 still out, 25 can be spent.
    Receive("S2C_update_credit", R"("data":{"credit":70})");
    Receive("S2C_update_credit", R"("data":{"credit":75})");
    EXPECT_EQ(save.SpendableCredit(), 25);
    // The oldest request left is the charge of 50. Its refusal takes the grant back and frees the
    // amount, so all 75 can be spent.
    Receive("S2C_update_credit", R"("err":"Not enough diamonds","data":null)");
    EXPECT_THAT(takenBack, ElementsAre("second"));
    EXPECT_EQ(save.SpendableCredit(), 75);
    EXPECT_THAT(OutIds(), IsEmpty());

    // This one did go out, so the server may have charged it already. The two payouts below never
    // left the client, which is the difference the relogin has to respect.
    EXPECT_TRUE(charge(-10, "lost"));
    AppGlobal::IsLoginSucceed = false;
    EXPECT_TRUE(save.SaveCredit(7, row, "b"));  // Asked for offline: this server never had it.
    AppGlobal::IsLoginSucceed = true;
    WSNetMgr::Instance().isConnected = false;
    EXPECT_TRUE(save.SaveCredit(8, row, "b"));  // Refused by the socket: nor this one.
    WSNetMgr::Instance().isConnected = true;
    TakeSent();
    LoginReply(R"({"basic": {"credit": 65}, "preferences": {}})");
    Send(CtrlMsg::Login_ReloginSucceed);
    // The charge that may have gone through is forgotten and no longer held against the new
    // balance of 65.
    EXPECT_EQ(save.SpendableCredit(), 65);
    EXPECT_THAT(TakeSent("C2S_update_credit"),
                ElementsAre(HasSubstr(R"("change":7,"from":"Common_1_b")"), HasSubstr(R"("change":8,)")));
    // The oldest request is now the payout of 7, which granted nothing. If the lost charge were
    // still listed, its grant would be taken back here.
    Receive("S2C_update_credit", R"("err":"Not enough diamonds","data":null)");
    EXPECT_THAT(takenBack, ElementsAre("second")) << "the refusal was the payout's";

    AppGlobal::IsLoginSucceed = false;
    // Offline, a charge is refused before its callback runs, so nothing is handed over.
    EXPECT_FALSE(charge(-10, "unsent"));
    EXPECT_THAT(grants, ElementsAre("first", "second", "lost"));
}

// With a server that keeps ids, each reply settles the request it names, whatever the order, and what is out goes again
// after every login, also in a later run, where a refusal still takes its grant back.
TEST_F(SaveManager, RequestsOutGoAgainAfterEveryLoginToAServerThatKeepsIds) {
    LoginReply(R"({"basic": {"credit": 100}, "preferences": {"data_ver": 7}, "keeps_request_ids": true})");
    save.InitPreferences();
    const CommonVO* row = CommonVOModel::Instance().GetVO(5);
    std::vector<std::string> answered;
    MoneyRequests::Instance().OnAnswered(
        "C2S_update_credit",
        [&](const MoneyRequest& request, const BaseS2CJsonProto&) { answered.push_back(request.request_id); });
    // The undo is a handler's name and a value, not a function, so it can be stored in the save
    // and still work after a restart.
    EXPECT_TRUE(save.ChargeCredit(-30, row, "a", [] { return MoneyUndo{"level", JsonValue::From(3)}; }));
    EXPECT_TRUE(save.SaveCredit(5, row, "a"));
    const std::vector<std::string> ids = OutIds();
    ASSERT_EQ(ids.size(), 2u);

    // The later request is answered first, and then the same answer comes again. Only the first
    // copy may settle it, so the handler runs once.
    Receive("S2C_update_credit", R"("data":{"credit":105,"request_id":")" + ids[1] + "\"}");
    Receive("S2C_update_credit", R"("data":{"credit":105,"request_id":")" + ids[1] + "\"}");
    Receive("S2C_update_credit", R"("data":{"credit":1})");  // A push, which settles nothing.
    EXPECT_EQ(answered, std::vector{ids[1]});
    EXPECT_EQ(OutIds(), std::vector{ids[0]});
    // The push sets the balance to 1, and the charge of 30 still out brings it down to -29.
    EXPECT_EQ(save.SpendableCredit(), -29);

    TakeSent();
    LoginReply(R"({"basic": {"credit": 75}, "preferences": {}, "keeps_request_ids": true})");
    Send(CtrlMsg::Login_ReloginSucceed);
    // The payout was settled, so only the charge is sent again, under its old id, by which the
    // server can know it.
    EXPECT_THAT(TakeSent("C2S_update_credit"), ElementsAre(HasSubstr(ids[0])));
    // The new balance of 75 doesn't contain the charge, so 30 is still held back: 45.
    EXPECT_EQ(save.SpendableCredit(), 45) << "the login's balance does not refund the charge out";

    // A restart: the save from the device holds the charge, and the undo is known by name only.
    const std::string record = JsonValue::From(*save.preferences).Text();
    save.Dispose();
    RunFrames(1);
    // The instance is fetched anew because the fixture's reference was bound before the Dispose.
    PreferencesMgr& restarted = PreferencesMgr::Instance();
    restarted.Init();
    std::vector<int> takenBack;
    // The handler is registered under the name stored in the save, before the login sends the
    // charge again and a refusal can arrive.
    MoneyRequests::Instance().OnRefused("level", [&](const JsonValue& level) { takenBack.push_back(level.As<int>()); });
    LoginReply(R"({"basic": {"credit": 75}, "keeps_request_ids": true, "preferences": )" + record + "}");
    restarted.InitPreferences();
    EXPECT_THAT(TakeSent("C2S_update_credit"), ElementsAre(HasSubstr(ids[0])));
    Receive("S2C_update_credit", R"("err":"Not enough diamonds","data":{"request_id":")" + ids[0] + "\"}");
    // The value 3 went through the save and back, so the grant can be undone without the code that
    // made it.
    EXPECT_THAT(takenBack, ElementsAre(3));
    EXPECT_THAT(OutIds(), IsEmpty());
    EXPECT_EQ(restarted.SpendableCredit(), 75);

    restarted.SaveCredit(1, row, "a");
    EXPECT_NE(OutIds().at(0), ids[0]) << "the ids go on from the saved counter";
    EXPECT_NE(OutIds().at(0), ids[1]);
}

// The balances in a late copy of an answer, or in a server's repeat of one, are as they stood when it was first given.
TEST_F(SaveManager, AnAnswerThatComesAgainOrLateShowsNoBalance) {
    LoginReply(R"({"basic": {"credit": 100}, "preferences": {}, "keeps_request_ids": true})");
    save.InitPreferences();
    const CommonVO* row = CommonVOModel::Instance().GetVO(5);
    // Builds the data of an answer, with room for more members after the id.
    const auto answer = [](const std::string& id, int credit, const std::string& more = "") {
        return R"("data":{"credit":)" + std::to_string(credit) + R"(,"request_id":")" + id + "\"" + more + "}";
    };
    save.SaveCredit(5, row, "a");
    save.SaveCredit(7, row, "a");
    const std::vector<std::string> ids = OutIds();
    ASSERT_EQ(ids.size(), 2u);

    Receive("S2C_update_credit", answer(ids[0], 105));
    Receive("S2C_update_credit", answer(ids[1], 112));
    // This request is no longer out, so the answer settles nothing and its 105 must not replace
    // the newer 112.
    Receive("S2C_update_credit", answer(ids[0], 105));  // A copy that the network held back.
    EXPECT_EQ(save.credit, 112);

    save.SaveCredit(5, row, "a");
    const std::string resent = OutIds().at(0);
    // Here the request is still out, but the mark says the balance of 90 is an old one. The
    // request is settled and the balance is left alone.
    Receive("S2C_update_credit", answer(resent, 90, R"(,"repeated":true)"));  // With the balance of its first time.
    EXPECT_THAT(OutIds(), IsEmpty()) << "a repeat still settles its request";
    EXPECT_EQ(save.credit, 112);
}

// What an answer owes goes under ids made from the answered request's, the same for every copy of it: one already out
// is not kept twice, and one that the server knows for another request is dropped, never sent again under a new id.
TEST_F(SaveManager, WhatAnAnswerOwesGoesUnderIdsMadeFromItsRequest) {
    LoginReply(R"({"basic": {"credit": 100}, "preferences": {}, "keeps_request_ids": true})");
    save.InitPreferences();
    const CommonVO* row = CommonVOModel::Instance().GetVO(5);
    {
        // While this object lives, new requests take their ids from the given one with a running
        // number, and they are listed as sent under it.
        const MoneyRequests::Following following("5e1f-3");
        save.SaveCredit(5, row, "a");
        save.SaveCredit(5, row, "a");
        EXPECT_THAT(following.Sent(), ElementsAre("5e1f-3_1", "5e1f-3_2"));
    }
    {
        // The numbering starts again at 1, so this request gets an id that is already out and is
        // not added: three requests in the end, not four.
        const MoneyRequests::Following again("5e1f-3");
        save.SaveCredit(5, row, "a");
    }
    {
        // With no id to build on, the request gets an ordinary new one.
        const MoneyRequests::Following none("");  // An answer that names no id.
        save.SaveCredit(7, row, "a");
    }
    const std::vector<std::string> ids = OutIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], "5e1f-3_1");
    EXPECT_EQ(ids[1], "5e1f-3_2");
    EXPECT_FALSE(MoneyRequests::IsFollowing(ids[2])) << ids[2];
    // Each id was sent once, so the repeated request under the first id caused no second message.
    EXPECT_THAT(TakeSent("C2S_update_credit"), ElementsAre(HasSubstr(ids[0]), HasSubstr(ids[1]), HasSubstr(ids[2])));

    Receive("S2C_update_credit",
            R"("err":"Bad request: request_id belongs to another request","data":{"request_id":"5e1f-3_1"})");
    // The refused request is gone and the other two stay in order. Sending it again under a fresh
    // id could pay the same thing twice.
    EXPECT_EQ(OutIds(), (std::vector{ids[1], ids[2]}));
    EXPECT_THAT(TakeSent("C2S_update_credit"), IsEmpty());
}

TEST_F(SaveManager, AReloginRefreshesTheBalancesButKeepsTheRecord) {
    Start();
    // The listeners are made after the first login, so they count only what the relogin raises.
    Heard diamonds(ModelMsg::Database_UpdateCredit), cash(ModelMsg::Database_UpdateUSD);
    LoginReply(R"({"basic": {"credit": 150, "USD": 4}, "preferences": {"data_ver": 1}})");
    Send(CtrlMsg::Login_ReloginSucceed);

    // The version stays 7 although the reply says 1, so the reply's record was not taken. The rise
    // from 100 to 150 is not counted as diamonds earned.
    EXPECT_EQ(std::tuple(save.credit, save.USD, save.Acc_credit(), save.Data_ver()), std::tuple(150, 4.0, 0, 7));
    EXPECT_EQ(diamonds.Count() + cash.Count(), 2u);
}

TEST_F(SaveManager, ANewDayIsNoticedAtLoginAndAnnouncedAtGameStart) {
    ModuleMgr::Instance().Register<PreferencesDataReadyCtrl>();
    std::string heard;
    for (const auto& [id, mark] :
         {std::pair{CtrlMsg::NewDays, 'N'}, {CtrlMsg::ServerNewDays, 'S'}, {CtrlMsg::DisposeDailyPerferences, 'D'}}) {
        // The mark is copied into the listener, which outlives this turn of the loop.
        Listen(id, [&heard, mark = mark] { heard += mark; });
    }
    struct Case {
        int day, loginDays;
        const char* messages;  // "|" is the game's start.
        int startsToday;
    };
    // The reference stays valid for the whole loop, so each round edits the same reply and logs in
    // with it again.
    S2C_reg_login_data& login = LoginReply(R"({"basic": {}, "preferences": {}})");
    // The server's count of login days decides D and S, while the date decides N and the number of
    // starts today. The third row moves only the count, so the starts go on to 3. The fourth moves
    // only the date, so N comes alone and the starts begin again at 1.
    for (const Case c : {Case{0, 1, "D|NS", 1}, Case{0, 1, "|", 2}, Case{0, 2, "D|S", 3}, Case{1, 2, "|N", 1}}) {
        heard.clear();
        login.now = kStartTime + c.day * 86400;
        login.login_days = c.loginDays;
        save.InitPreferences();
        // The bar splits what the login raised from what the start of the game raises.
        heard += '|';
        Send(CtrlMsg::Game_Start);
        EXPECT_EQ(heard, c.messages);
        EXPECT_EQ(save.LoginGameTodayTimes(), c.startsToday);
    }
    // The total goes on across the change of date, unlike the count for today.
    EXPECT_EQ(save.GameStartCount(), 4);
}

}  // namespace
