// Every request that moves money, kept in the save from the moment it is made until the server has answered it.
//
//     auto& money = MoneyRequests::Instance();
//     money.Send(C2S_update_credit(...), {"talent", JsonValue::From(undoArgs)});   // kept, then sent
//     money.IsOut([](const MoneyRequest& r) { ... })                               // what a button must not repeat
//
// Each request gets an id of its own: a base drawn from the system's randomness for each run of the program, and a
// counter of that run, so that neither a second device on the account nor a save taken from another device (or an older
// one) can make an id that was made before. The record of it is uploaded with the save ahead of the request itself, so
// the server's copy of the save never lacks a request that the server may have applied. After every login the requests
// still out are sent again, oldest first and with the same ids, also after a login that takes another save in place of
// the device's, in which the device's own are kept (KeepOut); a server that keeps ids applies each once and answers a
// repeat as it answered the first. A server whose login reply does not say that it keeps ids is never sent a repeat:
// what was out when its connection went is forgotten, as before. To a server that keeps ids, a request whose answer
// does not come, or comes as "Server error", goes again with its id after a wait, on the same connection; one whose id
// the server knows for a request of another kind goes again under a new id. Each request is stamped with when it was
// made, and one made before the time after which the server says that it knows every id of the account is dropped at
// the login, as one sent to a server that keeps no ids is: it may have been applied under an id that is forgotten.
//
// A request that the answer to another owes, as the payout that follows a friend's code or a check-in, goes under an id
// made from that other's (Following): every copy of the first that is settled, on another device or in a folder put
// back from a copy, asks for it under the same id, which the server answers as a repeat after the first.
//
// A charge is granted on the spot. What takes the grant back is named, with what it needs, so that a refusal that
// comes after a restart can still take it back.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/JsonProto.h"
#include "framework/core/messages/Subscriber.h"
#include "game/data/Preferences.h"
#include "runtime/base/Json.h"

namespace ProjectApp {

// The save's list of requests that are out, and the one way to send such a request. Part of the save manager's world:
// it lives as long as PreferencesMgr and reaches the save only through it. The records it keeps (MoneyRequest,
// MoneyUndo) are save records, declared with the others in Preferences.h.
class MoneyRequests : public Runtime::Tracked, private Corvel::Subscriber {
public:
    static MoneyRequests& Instance();
    MoneyRequests();

    using Undo = std::function<void(const Runtime::JsonValue& args)>;
    using Answered = std::function<void(const MoneyRequest& request, const Corvel::BaseS2CJsonProto& reply)>;
    using Forgotten = std::function<void(const MoneyRequest& request)>;

    // What takes back the grant of a refused charge, by the name its requests carry. Registered at start, before the
    // first login, so that a refusal after a restart finds it.
    void OnRefused(const std::string& name, Undo undo);
    // What keeps the grant of a charge that the device has out in a save that it takes in place of its own (KeepOut),
    // by the name its requests carry: the taken save may lack the grant, which the charge, once answered, pays for. It
    // is called only for a request that the taken save does not hold, and rewrites `args` to what of the grant stands
    // in the taken save, so that a refusal takes back no more than that.
    using KeepGrant = std::function<void(const Preferences& device, Preferences& taken, Runtime::JsonValue& args)>;
    void OnKept(const std::string& name, KeepGrant keep);
    // Called for every answer to a request of that client message type, after the save has let the request go and
    // after a refusal's undo has run.
    void OnAnswered(const std::string& type, Answered answered);
    // Called for each request of that type that a login forgets, as it may have been applied: every one that went to a
    // server which keeps no ids, and one made before the ids that the server still knows. For a feature that can ask
    // the server otherwise.
    void OnForgotten(const std::string& type, Forgotten forgotten);

    // What the player may ask for while this many requests are out: a tenth of the ids that a server keeps at the least,
    // so that it knows every one of them when it comes again.
    static constexpr size_t kMostOut = 100;
    // Whether the player may ask for one more. When not, it tells them why: a button that would pass the bound is
    // refused, as a spend is while offline, and one that plays a video first asks before it. What is owed already, as
    // what a popup has shown as won or what the server has granted, that nothing offers again, does not ask and goes
    // past the bound, which so bounds only what taps can repeat.
    bool HasRoom() const;

    // Keeps the request in the save with a new id, uploads the save, then sends the request if the game is logged in;
    // otherwise it goes at the next login. Gives the id. Whoever asks for the player has checked HasRoom.
    template <class Message>
    std::string Send(const Message& message, MoneyUndo undo = {}) {
        return Send(message.type, Runtime::JsonValue::From(message.data), std::move(undo));
    }
    std::string Send(const std::string& type, Runtime::JsonValue data, MoneyUndo undo = {});

    // While one lives, what is sent is owed by the answer to the request `id`, and goes under an id made from that one:
    // "<id>_1", "<id>_2" and so on, in the order sent, which no id that this class makes otherwise can be. So every
    // copy of that request asks the same, and a server that keeps ids pays it once. Such a request is never renamed,
    // since each copy would then be paid under a new id of its own; and one whose id is out already is not kept twice.
    // An empty `id` (an answer that names none) keeps the ids new.
    // What it owes is kept together: each request goes into the save as it is sent, and the one write that stores them
    // all, with the answered request let go, is made when the outermost Following ends; only then do they go out. So a
    // kill at any moment leaves either the answered request out, to be answered again, or everything that it owes.
    class Following {
    public:
        explicit Following(std::string id);
        ~Following();
        Following(const Following&) = delete;
        Following& operator=(const Following&) = delete;
        // The ids sent under it so far.
        const std::vector<std::string>& Sent() const { return sent_; }

    private:
        friend class MoneyRequests;
        std::string NextId();

        const std::string id_;
        std::vector<std::string> sent_;
        std::vector<std::string> kept_;  // Every id kept while it lives, to be written and sent as it ends.
        Following* const outer_;
    };
    // Whether the request goes under an id made from another's.
    static bool IsFollowing(const std::string& id);

    // The requests still out, oldest first.
    const std::vector<MoneyRequest>& Out() const;
    bool IsOut(const std::function<bool(const MoneyRequest&)>& matches) const;
    // The id under which a request made as `id` is out now: a request that the server took for another's goes again
    // under a new one.
    std::string Latest(const std::string& id) const;
    // The id that a reply names; empty when it names none.
    static std::string AnsweredId(const Corvel::BaseS2CJsonProto& reply);
    // Whether the balances in a reply that names an id are out of date: a server's repeat of an answer it gave before
    // (marked `repeated`), or an answer to a request that was already settled, as a duplicate or a late copy is. Such
    // a reply settles nothing and must show nothing. Asked while the reply is being dispatched.
    bool IsStale(const Corvel::BaseS2CJsonProto& reply) const;
    // Whether a reply is the one answer that a grant made on it may act on: one that settled its request as it came,
    // a repeat of an answer that was lost included; or one that names no id, as a push or a server that keeps no ids
    // sends. Asked while the reply is being dispatched.
    bool IsFirstAnswer(const Corvel::BaseS2CJsonProto& reply) const;

    // Called by the save manager once a login has given it the record or the balances: sends again what is out, or,
    // to a server that keeps no ids, forgets what it may have had and sends only what never went.
    void OnLogin();

    // For a login that takes another save in place of the device's (a newer one, as another device on the account
    // leaves): a request belongs to the device that made it, not to the save that wins. So every record of requests
    // out in the device's save (`moneyOut`, `redemptionsOut`) stays in the taken one, beside that save's own, once by
    // id and oldest first; a request that either copy says may have gone is taken as sent. The grants of the device's
    // charges stay with them (OnKept), so that a charge neither pays for nothing nor takes back what was not granted.
    void KeepOut(const Preferences& device, Preferences& taken) const;

private:
    using Moment = std::chrono::steady_clock::time_point;

    // Writes the save, and then sends each of these requests that is kept and marked as sent.
    void WriteAndSend(const std::vector<std::string>& ids);
    bool Deliver(const MoneyRequest& request);
    // Sends again, with its id, what has waited too long for its answer.
    void Retry();
    void RetryAt(const std::string& id, Moment when);
    void Rename(size_t index);
    void AskBalances();
    void HearRepliesTo(const std::string& type);
    void OnReply(const std::string& type, const Corvel::BaseS2CJsonProto& reply);
    void Settle(size_t index, const Corvel::BaseS2CJsonProto& reply);
    std::string NewId();

    std::map<std::string, Undo> undos_;
    std::map<std::string, KeepGrant> keeps_;
    std::map<std::string, std::vector<Answered>> answered_;
    std::map<std::string, std::vector<Forgotten>> forgotten_;
    std::vector<std::string> heard_;              // Request types whose replies are listened to.
    std::map<std::string, Moment> retries_;       // By id: when a request that went goes again, unless answered.
    std::map<std::string, std::string> renamed_;  // Old id to new, for the requests that went again under a new one.
    const std::string idBase_;
    std::int64_t lastId_ = 0;
    std::string lastSettled_;      // The id that the reply being dispatched settled, if it settled one.
    Following* following_ = nullptr;  // The innermost that lives.
    bool serverKeepsIds_ = false;  // What the login reply of this connection said.
};

}  // namespace ProjectApp
