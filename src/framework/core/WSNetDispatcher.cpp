/*
 * Queues server messages and, once a frame, delivers a limited batch to the listeners registered
 * under each message's type. Messages go out in the order they arrived, and each is logged before
 * its listeners run. With a limit of 10, 25 waiting messages take three frames: 10, 10 and 5.
 */
#include "framework/core/WSNetDispatcher.h"

#include "framework/core/LogUtil.h"
#include "framework/core/messages/BaseDispatcher.h"

namespace Corvel {

void WSNetDispatcher::Init(int maxHandleCount, NameList logIgnoreList) {
    maxHandleCount_ = maxHandleCount;
    logIgnoreList_ = std::move(logIgnoreList);
}

void WSNetDispatcher::Dispatch(std::shared_ptr<const BaseS2CJsonProto> message) {
    protoMsgQueue_.push_back(std::move(message));
}

void WSNetDispatcher::ClearProtoMsg() {
    protoMsgQueue_.clear();
    LogUtil::Log("[WSNetDispatcher]ClearProtoMsg");
}

void WSNetDispatcher::Clear() {
    // Unlike ClearProtoMsg, this also clears the listener host.
    protoMsgQueue_.clear();
    ListenerHost::Clear();
}

void WSNetDispatcher::Update() {
    // The batch is taken first, so that whatever a listener queues waits for the next frame.
    while (!protoMsgQueue_.empty() && std::ssize(batch_) < maxHandleCount_) {
        batch_.push_back(std::move(protoMsgQueue_.front()));
        protoMsgQueue_.pop_front();
    }
    // The batch owns its messages during delivery, so a listener may clear the queue without
    // destroying the message in hand. The rest of the batch is still dispatched.
    for (const auto& message : batch_) AutoDispatch(*message);
    batch_.clear();
}

std::string_view WSNetDispatcher::ParentRootName() const {
    return AppObjConst::DispatcherGoName;
}

void WSNetDispatcher::New() {
    DispatcherMgr::Clearing().Add({this, &WSNetDispatcher::Clear});
}

void WSNetDispatcher::AutoDispatch(const BaseS2CJsonProto& message) {
    LogMessage(message);
    tiers_.Deliver(message.type, ReceivedMessage(message), LoneListener::Guarded);
    tiers_.DropOnce(message.type);
}

void WSNetDispatcher::LogMessage(const BaseS2CJsonProto& message) const {
    // A lambda, so that the text is parsed and masked only when a line is really going to be
    // written.
    const auto shownJson = [&] { return message.json.empty() ? "" : LogUtil::MaskJson(message.json); };
    // Errors are checked first, so neither the ignore list nor the debug switch can hide them.
    if (!message.err.empty()) {
        LogUtil::LogErrorFormat("[WSNetDispatcher]DispatchResponse: {0} Error: {1}\n{2}", message.type, message.err,
                                shownJson());
    } else if (LogUtil::IsEnableLog() && !(logIgnoreList_ && std::ranges::count(*logIgnoreList_, message.type))) {
        LogUtil::LogFormat("[WSNetDispatcher]DispatchResponse: {0}\n{1}", message.type, shownJson());
    }
}

}  // namespace Corvel
