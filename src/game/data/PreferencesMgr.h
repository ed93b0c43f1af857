// The owner of the save record, and the mirror of the balances that the server holds.
//
//     auto& save = PreferencesMgr::Instance();
//     save.SetCoin(save.Coin() - cost);   // Raises "coin" on PreferencesDispatcher<double>.
//     save.StoreList().push_back(store);  // Lists and maps change in place...
//     save.SaveStoreList();               // ...and are then saved: raises "storeList" on CollectionDispatcher.
//
// Changed keys go to the server every ten seconds, on pause and at quit.
#pragma once

#include "framework/core/messages/PreferencesDispatcher.h"
#include "framework/core/messages/Subscriber.h"
#include "game/data/Preferences.h"

namespace Corvel {
class BigInteger;
class TimerInfo;
struct BaseVO;
}  // namespace Corvel

namespace ProjectApp {

class MoneyRequests;
struct ConfPos;
struct S2C_info;
struct S2C_update_credit;
struct S2C_update_spec_coin;
struct S2C_update_usd;

namespace PreferencesConst {
inline constexpr float AutoDelaySaveTimeInterval = 10;
}

class PreferencesMgr : public BaseMgr<PreferencesMgr>, private Subscriber {
public:
    void Init() override;
    void StartUp() override;
    void DisposeBefore() override;
    void Dispose() override;

    // Takes the record and the balances from the login reply, once per run, and raises Preferences_Inited.
    // Until then the properties read as a new player's and nothing is uploaded.
    void InitPreferences();
    bool HasRecord() const { return hasRecord_; }
    // The requests that move money, which this manager keeps in the save.
    MoneyRequests& Money();

    // The properties of SAVE_KEYS. Setting the value a key already has does nothing.
#define VALUE_PROPERTY(key, Property, Type, start) \
    Type Property() const {                        \
        return preferences->key;                   \
    }                                              \
    void Set##Property(Type value);
#define LIST_PROPERTY(key, Property, Type, start) \
    Type& Property();                             \
    void Save##Property();
#define BIG_PROPERTY(key, Property) \
    BigInteger Property() const;    \
    void Set##Property(const BigInteger& value);
    SAVE_KEYS(VALUE_PROPERTY, LIST_PROPERTY, BIG_PROPERTY)
#undef VALUE_PROPERTY
#undef LIST_PROPERTY
#undef BIG_PROPERTY
    void SaveLife() {
        SaveLifeCounts();
    }

    // A key by name, in its JSON form. SetKey acts as the key's own setter or save call does; the records in a list are
    // replaced by new ones. Both throw JsonError for an unknown key or a value that does not fit, and change nothing.
    JsonValue GetKey(std::string_view key) const;
    void SetKey(std::string_view key, const JsonValue& value);

    // The steps of an upload: changed keys queue up, a drain moves their values to the pending set, and that is sent.
    void AddToAutoDelaySaveList(std::string_view key);
    void OnAutoDelaySave();
    void Save(const std::string& key, const JsonValue& data) {
        pending_[key] = data;
    }
    void SendSavePreferences();
    void ClearPreferencesDic() {
        pending_.clear();
    }
    void ImmediatelySendSave() {
        OnAutoDelaySave();
    }

    // Ask the server to change a balance by an amount that the given cell justifies. The mirror changes only when it
    // replies. The request stays in the save until the server has answered it (MoneyRequests); a payout asked for
    // offline goes at the next login. Whatever the caller has changed in the save before the call is stored with it.
    // False when nothing was asked: a cell that is in no table, a spend while offline, or as many requests out as may be
    // (MoneyRequests::HasRoom). A payout that is owed, as one that nothing will offer again is, goes past that bound.
    bool SaveCredit(int change, const BaseVO* vo, std::string_view fieldName, bool isOwed = false);
    // A diamond charge for something that is granted on the spot. The grant is made before the charge is kept, so that
    // both are stored together; what it returns takes exactly that grant back, also after a restart, if the server
    // refuses the charge. False, with nothing granted, when the charge cannot go out.
    bool ChargeCredit(int change, const BaseVO* vo, std::string_view fieldName, Delegate<MoneyUndo()> grant);
    // The diamonds less the charges still out: what a button may offer to spend.
    int SpendableCredit() const;
    bool SaveUSD(float change, const BaseVO* vo, std::string_view fieldName, const BaseVO* limitVo,
                 std::string_view limitFieldName, const BaseVO* totalVo = nullptr,
                 std::string_view totalFieldName = {});
    // The PayPal card. Gives the id of the request it keeps; empty when nothing was asked.
    std::string SavePPSpecCoin(float change, const BaseVO* vo, std::string_view fieldName);
    // The row must belong to a table.
    static ConfPos GetConfigPos(const BaseVO& vo, std::string_view fieldName);

    // Apply a balance that the server has reported.
    void UpdateUSD(double balance);
    void UpdateCredit(int balance);

    // Never null. The same object as the login model's.
    std::shared_ptr<Preferences> preferences = std::make_shared<Preferences>();
    double USD = 0;
    int credit = 0;  // Diamonds.

private:
    template <class T>
    void Change(std::string_view key, T& field, T value);
    void Change(std::string_view key, std::string& digits, const BigInteger& value);
    void SaveCollection(std::string_view key);

    void ListenToBalances();
    void OnRelogin();
    void OnInfoResp(const S2C_info& message);
    void OnUSDUpdate(const S2C_update_usd& message);
    void OnCreditUpdate(const S2C_update_credit& message);
    void OnSpecCoinUpdate(const S2C_update_spec_coin& message);

    bool hasRecord_ = false;
    std::shared_ptr<MoneyRequests> money_;
    std::vector<std::string> autoDelaySaveList_;  // Each key once, in the order of their first changes.
    OrderedMap<std::string, JsonValue> pending_;
    std::shared_ptr<TimerInfo> autoDelaySaveTimer_;
};

}  // namespace ProjectApp
