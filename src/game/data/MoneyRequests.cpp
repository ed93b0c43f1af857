#include "game/data/MoneyRequests.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/timers/TimerUtil.h"
#include "game/data/PreferencesMgr.h"
#include "net/login/LoginModel.h"
#include "net/messages/Envelope.h"
#include "net/messages/InfoMessages.h"
#include "runtime/base/Format.h"
#include "runtime/base/Random.h"

namespace ProjectApp {
namespace {

// The answer of a server whose database failed: nothing was applied, and the same request may well succeed later.
const std::string kServerError = "Server error";
// The answer to an id that the server keeps for a request of another kind, as a second device or an old save can make.
const std::string kOtherRequest = "Bad request: request_id belongs to another request";

// What joins a request's id to the part that follows it. An id made by NewId holds only hexadecimal digits and '-'.
constexpr std::string_view kFollows = "_";
// The server takes ids of up to this length.
constexpr size_t kLongestId = 64;

// How long a request that went waits for its answer before it goes again, and how long after a "Server error". Counted
// on the steady clock: what is waited for is the network and the server, which keep real time, while a headless game's
// own clock may run many times as fast.
constexpr std::chrono::seconds kAnswerWait{8};
constexpr std::chrono::seconds kServerErrorWait{3};
// How often, on the game's unscaled clock, it looks for a request that is due again.
constexpr float kRetryPoll = 1;
// The balances are asked for once after a run of repeats, as a login's requests sent again bring.
constexpr float kBalancesDelay = 0.5f;
// How far the device's idea of the server's clock may be off when it stamps a request, in seconds: clocks differ by
// minutes, and one set by hand since the last login by hours. Since a server forgets no id younger than 30 days, the
// margin drops nothing less than 29 days old.
constexpr std::int64_t kClockMargin = 86400;

std::string HexOf(std::uint64_t number) {
    char digits[16];
    return {digits, std::to_chars(digits, digits + sizeof digits, number, 16).ptr};
}

// Every request "C2S_x" is answered by "S2C_x".
std::string ReplyType(const std::string& type) {
    return type.starts_with("C2S_") ? "S2C_" + type.substr(4) : std::string();
}

// The save's list, made when the first request is kept.
std::vector<MoneyRequest>& Kept() {
    return PreferencesMgr::Instance().MoneyOut();
}

// Reading leaves a save that never had a request as it was.
const std::vector<MoneyRequest>& Peek() {
    static const std::vector<MoneyRequest> none;
    const auto& out = PreferencesMgr::Instance().preferences->moneyOut;
    return out ? *out : none;
}

// The device's records with the taken ones beside them: a taken record that the device lacks goes before the first
// shared one that follows it in the taken list, or last, so that both lists keep their order, oldest first.
template <class Record, class Id, class Join>
void KeepBeside(const std::optional<std::vector<Record>>& device, std::optional<std::vector<Record>>& taken, Id id,
                Join join) {
    if (!device || device->empty()) return;
    const std::vector<Record> theirs = taken.value_or(std::vector<Record>());
    const auto findIn = [&](const std::vector<Record>& list, const Record& record) {
        return std::ranges::find(list, std::invoke(id, record), id);
    };
    std::vector<Record> kept;
    auto next = theirs.begin();  // The first taken record not yet placed.
    for (const Record& ours : *device) {
        const auto shared = findIn(theirs, ours);
        for (; shared != theirs.end() && next <= shared; ++next) {
            if (findIn(*device, *next) == device->end()) kept.push_back(*next);
        }
        kept.push_back(ours);
        if (shared != theirs.end()) join(kept.back(), *shared);
    }
    for (; next != theirs.end(); ++next) {
        if (findIn(*device, *next) == device->end()) kept.push_back(*next);
    }
    taken = std::move(kept);
}

}  // namespace

// A request that the taken save holds came into it with its grant, as the record is uploaded with it, and that save's
// record says what of the grant stands there.
void MoneyRequests::KeepOut(const Preferences& device, Preferences& taken) const {
    std::vector<MoneyRequest> ours = device.moneyOut.value_or(std::vector<MoneyRequest>());
    for (MoneyRequest& request : ours) {
        const auto keep = keeps_.find(request.undo.name);
        const bool isHeld =
            taken.moneyOut && std::ranges::count(*taken.moneyOut, request.request_id, &MoneyRequest::request_id) > 0;
        if (keep != keeps_.end() && !isHeld) keep->second(device, taken, request.undo.args);
    }
    KeepBeside(std::optional(std::move(ours)), taken.moneyOut, &MoneyRequest::request_id,
               [](MoneyRequest& kept, const MoneyRequest& theirs) {
                   kept.sent = kept.sent || theirs.sent;
                   kept.undo = theirs.undo;
               });
    KeepBeside(device.redemptionsOut, taken.redemptionsOut, &RedemptionOut::redeem_id,
               [](RedemptionOut&, const RedemptionOut&) {});
}

MoneyRequests& MoneyRequests::Instance() {
    return PreferencesMgr::Instance().Money();
}

// The base is the device's own for this run: a save carries no part of the ids made from it.
MoneyRequests::MoneyRequests() : idBase_(HexOf(RandomSource().Next())) {}

void MoneyRequests::OnRefused(const std::string& name, Undo undo) {
    undos_[name] = std::move(undo);
}

void MoneyRequests::OnKept(const std::string& name, KeepGrant keep) {
    keeps_[name] = std::move(keep);
}

void MoneyRequests::OnAnswered(const std::string& type, Answered answered) {
    answered_[type].push_back(std::move(answered));
    HearRepliesTo(type);
}

void MoneyRequests::OnForgotten(const std::string& type, Forgotten forgotten) {
    forgotten_[type].push_back(std::move(forgotten));
}

// Read from the reply's text.
std::string MoneyRequests::AnsweredId(const BaseS2CJsonProto& reply) {
    if (reply.json.empty()) return {};
    try {
        const JsonValue id = JsonValue::Parse(reply.json)["data"]["request_id"];
        return id.Tree().is_string() ? id.Tree().get<std::string>() : std::string();
    } catch (const JsonError&) {
        return {};
    }
}

bool MoneyRequests::HasRoom() const {
    if (Peek().size() < kMostOut) return true;
    App::ShowTipsUI("Rewards are waiting for the server. Try again once they are paid.");
    return false;
}

MoneyRequests::Following::Following(std::string id)
    : id_(std::move(id)), outer_(std::exchange(MoneyRequests::Instance().following_, this)) {}

MoneyRequests::Following::~Following() {
    MoneyRequests& money = MoneyRequests::Instance();
    money.following_ = outer_;
    if (outer_) {
        outer_->kept_.insert(outer_->kept_.end(), kept_.begin(), kept_.end());
        return;
    }
    if (kept_.empty()) return;
    try {
        money.WriteAndSend(kept_);
    } catch (const std::exception& error) {
        // What is kept goes at the next login.
        LogUtil::LogErrorFormat("[MoneyRequests]What an answer owes could not go out: {0}", error.what());
    }
}

std::string MoneyRequests::Following::NextId() {
    std::string id = Format("{0}{1}{2}", id_, kFollows, sent_.size() + 1);
    if (id.size() > kLongestId) {
        // Never from the ids that this class makes, which stay under 40 characters.
        LogUtil::LogErrorFormat("[MoneyRequests]{0} is too long to be followed; what it owes goes under a new id", id_);
        return {};
    }
    sent_.push_back(id);
    return id;
}

bool MoneyRequests::IsFollowing(const std::string& id) {
    return id.find(kFollows) != std::string::npos;
}

std::string MoneyRequests::Send(const std::string& type, JsonValue data, MoneyUndo undo) {
    HearRepliesTo(type);
    std::string id = following_ && !following_->id_.empty() ? following_->NextId() : std::string();
    if (id.empty()) id = NewId();
    // A copy of the save that this device took may hold it already, asked by the device that settled its request first.
    if (IsOut([&](const MoneyRequest& out) { return out.request_id == id; })) return id;
    MoneyRequest request{id, type, std::move(data), std::move(undo)};
    request.made_at = DateTimeMgr::Instance().GetServerCurrTimestamp();
    if (!request.data.Tree().is_object()) request.data.Tree() = Json::object();
    request.data.Tree()["request_id"] = request.request_id;
    // A redemption's record keeps its id, by which the server's history tells a device whether it was paid.
    if (request.data.Tree().contains("redeem_id")) request.data.Tree()["redeem_id"] = request.request_id;
    // Marked before the upload, so that the save never says a request that may have gone did not.
    request.sent = AppGlobal::IsLoginSucceed;
    Kept().push_back(std::move(request));
    PreferencesMgr::Instance().SaveMoneyOut();
    if (following_) {
        following_->kept_.push_back(id);
    } else {
        WriteAndSend({id});
    }
    return id;
}

void MoneyRequests::WriteAndSend(const std::vector<std::string>& ids) {
    PreferencesMgr& save = PreferencesMgr::Instance();
    // The notes, and whatever the callers changed before them, reach the device's copy and the server's before the
    // requests.
    save.ImmediatelySendSave();
    const Moment due = std::chrono::steady_clock::now() + kAnswerWait;
    for (const std::string& id : ids) {
        const auto request = std::ranges::find(Kept(), id, &MoneyRequest::request_id);
        if (request == Kept().end() || !request->sent) continue;
        if (Deliver(*request)) {
            RetryAt(id, due);
        } else {
            request->sent = false;  // Refused by the socket, so no server has it.
            save.SaveMoneyOut();
        }
    }
}

const std::vector<MoneyRequest>& MoneyRequests::Out() const {
    return Peek();
}

bool MoneyRequests::IsOut(const std::function<bool(const MoneyRequest&)>& matches) const {
    return std::ranges::any_of(Peek(), matches);
}

std::string MoneyRequests::Latest(const std::string& id) const {
    std::string latest = id;
    for (auto next = renamed_.find(latest); next != renamed_.end(); next = renamed_.find(latest)) latest = next->second;
    return latest;
}

void MoneyRequests::OnLogin() {
    if (!AppGlobal::IsLoginSucceed) return;
    const auto& login = GetModel<LoginModel>()->loginData;
    serverKeepsIds_ = login && login->keeps_request_ids;
    if (Peek().empty()) return;

    // Whatever a server that keeps no ids had of them was applied or lost with the connection; asking again could pay
    // twice. One that keeps ids knows them only as far back as it says: a request made before that, which a copy of
    // the save restored or kept by another device may have sent, may have been applied under an id since forgotten.
    // What it granted stays, as it may have been paid for; an older save's requests, which carry no time, go as before.
    const std::int64_t knownAfter = serverKeepsIds_ ? login->request_ids_known_after : 0;
    const auto isForgotten = [&](const MoneyRequest& request) {
        if (!serverKeepsIds_) return request.sent;
        return knownAfter > 0 && request.made_at > 0 && request.made_at <= knownAfter + kClockMargin;
    };
    std::vector<MoneyRequest>& out = Kept();
    std::vector<MoneyRequest> forgotten;
    std::ranges::copy_if(out, std::back_inserter(forgotten), isForgotten);
    std::erase_if(out, isForgotten);
    if (!forgotten.empty()) PreferencesMgr::Instance().SaveMoneyOut();
    for (const MoneyRequest& request : forgotten) {
        if (serverKeepsIds_) {
            LogUtil::LogWarningFormat(
                "[MoneyRequests]{0} {1} is not sent again: made at {2}, too near {3}, after which alone "
                "the server knows every id",
                request.type, request.request_id, request.made_at, knownAfter);
        }
        const auto listeners = forgotten_.find(request.type);
        if (listeners == forgotten_.end()) continue;
        const std::vector<Forgotten> calls = listeners->second;
        for (const Forgotten& call : calls) call(request);
    }
    if (out.empty()) return;

    for (MoneyRequest& request : out) {
        HearRepliesTo(request.type);
        request.sent = true;
    }
    PreferencesMgr::Instance().SaveMoneyOut();
    PreferencesMgr::Instance().ImmediatelySendSave();
    const Moment due = std::chrono::steady_clock::now() + kAnswerWait;
    for (MoneyRequest& request : Kept()) {
        if (!Deliver(request)) request.sent = false;
        if (request.sent) RetryAt(request.request_id, due);
    }
}

// Only to a server that keeps ids, to which a repeat cannot pay twice; any other is sent nothing again.
void MoneyRequests::RetryAt(const std::string& id, Moment when) {
    if (!serverKeepsIds_) return;
    retries_[id] = when;
    TimerUtil::GlobalSimpleTimer().AddTimer(kRetryPoll, {this, &MoneyRequests::Retry});
}

void MoneyRequests::Retry() {
    std::erase_if(retries_, [](const auto& retry) {
        return !std::ranges::any_of(Peek(), [&](const MoneyRequest& r) { return r.request_id == retry.first; });
    });
    if (retries_.empty()) return;
    // Logged out, everything out goes again after the next login.
    if (!AppGlobal::IsLoginSucceed || !serverKeepsIds_) {
        return TimerUtil::GlobalSimpleTimer().AddTimer(kRetryPoll, {this, &MoneyRequests::Retry});
    }
    const Moment now = std::chrono::steady_clock::now();
    for (const MoneyRequest& request : Peek()) {
        const auto retry = retries_.find(request.request_id);
        if (retry == retries_.end() || retry->second > now || !request.sent) continue;
        LogUtil::LogFormat("[MoneyRequests]{0} {1} goes again: no answer yet", request.type, request.request_id);
        retry->second = now + kAnswerWait;
        Deliver(request);
    }
    TimerUtil::GlobalSimpleTimer().AddTimer(kRetryPoll, {this, &MoneyRequests::Retry});
}

bool MoneyRequests::Deliver(const MoneyRequest& request) {
    C2SJsonProto<JsonValue> message(request.type.c_str());
    message.data = request.data;
    if (message.Send()) return true;
    LogUtil::LogFormat("[MoneyRequests]{0} {1} waits for the next login", request.type, request.request_id);
    return false;
}

void MoneyRequests::HearRepliesTo(const std::string& type) {
    if (std::ranges::count(heard_, type) > 0) return;
    const std::string reply = ReplyType(type);
    if (reply.empty()) return LogUtil::LogErrorFormat("[MoneyRequests]{0} is no client message", type);
    heard_.push_back(type);
    // Ahead of the listeners that show a balance, so that they see the request gone.
    Listen(WSNetDispatcher::Instance(), reply,
           {this, [this, type](const BaseS2CJsonProto& message) { OnReply(type, message); }}, Tier::Priority);
}

void MoneyRequests::OnReply(const std::string& type, const BaseS2CJsonProto& reply) {
    const std::vector<MoneyRequest>& out = Peek();
    const std::string id = AnsweredId(reply);
    auto answered = out.end();
    if (!id.empty()) {
        answered = std::ranges::find(out, id, &MoneyRequest::request_id);  // None: a repeat of one already settled.
    } else if (!serverKeepsIds_) {
        // Such a server answers each request once and in order.
        answered = std::ranges::find_if(out, [&](const MoneyRequest& r) { return r.type == type && r.sent; });
    }
    lastSettled_.clear();
    if (answered == out.end()) return;
    const size_t index = static_cast<size_t>(answered - out.begin());
    // No answer: nothing was applied. To a server that keeps ids the request goes again; to any other a repeat could
    // pay twice, so such a server's word settles it as before.
    if (serverKeepsIds_ && !id.empty() && reply.err == kServerError) {
        LogUtil::LogFormat("[MoneyRequests]{0} {1} goes again after a server error", type, id);
        return RetryAt(id, std::chrono::steady_clock::now() + kServerErrorWait);
    }
    if (!id.empty() && reply.err == kOtherRequest) {
        if (!IsFollowing(id)) return Rename(index);
        LogUtil::LogErrorFormat("[MoneyRequests]{0} {1} is dropped: the server knows its id for another request", type,
                                id);
    }
    lastSettled_ = id;
    Settle(index, reply);
    // A repeat shows no balance, as it may be out of date; the balances as they are now are asked for instead, since
    // no login may come to bring them.
    if (IsStale(reply)) TimerUtil::GlobalSimpleTimer().AddTimer(kBalancesDelay, {this, &MoneyRequests::AskBalances});
}

void MoneyRequests::AskBalances() {
    if (AppGlobal::IsLoginSucceed) C2S_info({C2S_info::field_basic}).Send();
}

// The server applied nothing under that id; the request goes under a new one, which the save holds before it goes.
void MoneyRequests::Rename(size_t index) {
    MoneyRequest& request = Kept()[index];
    const std::string old = request.request_id;
    request.request_id = NewId();
    request.data.Tree()["request_id"] = request.request_id;
    if (request.data.Tree().contains("redeem_id")) request.data.Tree()["redeem_id"] = request.request_id;
    renamed_[old] = request.request_id;
    retries_.erase(old);
    LogUtil::LogFormat("[MoneyRequests]{0} {1} goes again as {2}: the server knows its id for another request",
                       request.type, old, request.request_id);
    PreferencesMgr& save = PreferencesMgr::Instance();
    save.SaveMoneyOut();
    save.ImmediatelySendSave();
    const MoneyRequest renamed = Kept()[index];
    if (AppGlobal::IsLoginSucceed && Deliver(renamed)) {
        return RetryAt(renamed.request_id, std::chrono::steady_clock::now() + kAnswerWait);
    }
    Kept()[index].sent = false;  // No server has it under the new id.
    save.SaveMoneyOut();
}

bool MoneyRequests::IsStale(const BaseS2CJsonProto& reply) const {
    if (!IsFirstAnswer(reply)) return true;
    if (AnsweredId(reply).empty()) return false;
    try {
        return JsonValue::Parse(reply.json)["data"]["repeated"].Tree() == true;
    } catch (const JsonError&) {
        return true;
    }
}

bool MoneyRequests::IsFirstAnswer(const BaseS2CJsonProto& reply) const {
    const std::string id = AnsweredId(reply);
    return id.empty() || id == lastSettled_;
}

void MoneyRequests::Settle(size_t index, const BaseS2CJsonProto& reply) {
    std::vector<MoneyRequest>& out = Kept();
    const MoneyRequest request = out[index];
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(index));
    retries_.erase(request.request_id);
    PreferencesMgr::Instance().SaveMoneyOut();

    if (!reply.err.empty() && !request.undo.name.empty()) {
        const auto undo = undos_.find(request.undo.name);
        if (undo == undos_.end()) {
            LogUtil::LogErrorFormat("[MoneyRequests]Nothing takes back a refused {0}", request.undo.name);
        } else {
            const Undo takeBack = undo->second;
            takeBack(request.undo.args);
        }
    }
    const auto listeners = answered_.find(request.type);
    if (listeners == answered_.end()) return;
    const std::vector<Answered> calls = listeners->second;
    for (const Answered& call : calls) call(request, reply);
}

std::string MoneyRequests::NewId() {
    return Format("{0}-{1}", idBase_, ++lastId_);
}

}  // namespace ProjectApp
