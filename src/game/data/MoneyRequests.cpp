#include "game/data/MoneyRequests.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/PreferencesMgr.h"
#include "net/login/LoginModel.h"
#include "net/messages/Envelope.h"
#include "runtime/base/Format.h"
#include "runtime/base/Random.h"

namespace ProjectApp {
namespace {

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

}  // namespace

MoneyRequests& MoneyRequests::Instance() {
    return PreferencesMgr::Instance().Money();
}

MoneyRequests::MoneyRequests() = default;

void MoneyRequests::OnRefused(const std::string& name, Undo undo) {
    undos_[name] = std::move(undo);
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

std::string MoneyRequests::Send(const std::string& type, JsonValue data, MoneyUndo undo) {
    PreferencesMgr& save = PreferencesMgr::Instance();
    HearRepliesTo(type);
    MoneyRequest request{NewId(), type, std::move(data), std::move(undo)};
    if (!request.data.Tree().is_object()) request.data.Tree() = Json::object();
    request.data.Tree()["request_id"] = request.request_id;
    // A redemption's record keeps its id, by which the server's history tells a device whether it was paid.
    if (request.data.Tree().contains("redeem_id")) request.data.Tree()["redeem_id"] = request.request_id;
    // Marked before the upload below, so that the save never says a request that may have gone did not.
    request.sent = AppGlobal::IsLoginSucceed;
    Kept().push_back(request);
    save.SaveMoneyOut();
    // The note, and whatever the caller changed before it, reach the device's copy and the server's before the request.
    save.ImmediatelySendSave();
    if (request.sent && !Deliver(Kept().back())) {
        Kept().back().sent = false;  // Refused by the socket, so no server has it.
        save.SaveMoneyOut();
    }
    return request.request_id;
}

const std::vector<MoneyRequest>& MoneyRequests::Out() const {
    return Peek();
}

bool MoneyRequests::IsOut(const std::function<bool(const MoneyRequest&)>& matches) const {
    return std::ranges::any_of(Peek(), matches);
}

void MoneyRequests::OnLogin() {
    if (!AppGlobal::IsLoginSucceed) return;
    const auto& login = GetModel<LoginModel>()->loginData;
    serverKeepsIds_ = login && login->keeps_request_ids;
    if (Peek().empty()) return;

    std::vector<MoneyRequest>& out = Kept();
    const size_t before = out.size();
    // Whatever such a server had of them was applied or lost with the connection; asking again could pay twice.
    std::vector<MoneyRequest> forgotten;
    if (!serverKeepsIds_) {
        std::ranges::copy_if(out, std::back_inserter(forgotten), &MoneyRequest::sent);
        std::erase_if(out, [](const MoneyRequest& request) { return request.sent; });
    }
    if (out.size() != before) PreferencesMgr::Instance().SaveMoneyOut();
    for (const MoneyRequest& request : forgotten) {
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
    for (MoneyRequest& request : Kept()) {
        if (!Deliver(request)) request.sent = false;
    }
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
    lastSettled_ = answered != out.end() ? id : std::string();
    if (answered != out.end()) Settle(static_cast<size_t>(answered - out.begin()), reply);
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
    MoneyRequestIds& ids = PreferencesMgr::Instance().MoneyIds();
    if (ids.base.empty()) {
        // Made once per save from the system's randomness, so that two installs on one account never share ids.
        char digits[16];
        const std::uint64_t random = RandomSource().Next();
        ids.base.assign(digits, std::to_chars(digits, digits + sizeof digits, random, 16).ptr);
    }
    ++ids.last;
    PreferencesMgr::Instance().SaveMoneyIds();
    return Format("{0}-{1}", ids.base, ids.last);
}

}  // namespace ProjectApp
