// Hands received server messages to their listeners by name, a few each frame.
//
//     Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_redeem, {this, &RedeemCtrl::OnRedeem});
//     void OnRedeem(const S2C_redeem& reply);
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/JsonProto.h"
#include "framework/core/managers/Singleton.h"
#include "framework/core/messages/ListenerTiers.h"

namespace Corvel {

// What a listener is called with. It turns into the message class that the listener asks for, and throws when the
// message is of another.
class ReceivedMessage {
public:
    explicit ReceivedMessage(const BaseS2CJsonProto& message) : message_(message) {}

    template <std::derived_from<BaseS2CJsonProto> Message>
    operator const Message&() const {
        return dynamic_cast<const Message&>(message_);
    }

private:
    const BaseS2CJsonProto& message_;
};

// A message with an error text is delivered like any other: each listener looks at `err` itself.
class WSNetDispatcher final : public SceneSingleton<WSNetDispatcher>,
                              public ListenerHost<std::string, ReceivedMessage> {
public:
    using NameList = std::shared_ptr<const std::vector<std::string>>;

    void Init(int maxHandleCount, NameList logIgnoreList);

    // Queues the message for a later frame.
    void Dispatch(std::shared_ptr<const BaseS2CJsonProto> message);
    void ClearProtoMsg();
    void Clear() override;

    void Update() override;
    void OnDestroy() override { Clear(); }

protected:
    std::string_view ParentRootName() const override;
    void New() override;

private:
    void AutoDispatch(const BaseS2CJsonProto& message);
    void LogMessage(const BaseS2CJsonProto& message) const;

    int maxHandleCount_ = 10;
    NameList logIgnoreList_;
    std::deque<std::shared_ptr<const BaseS2CJsonProto>> protoMsgQueue_;
    std::vector<std::shared_ptr<const BaseS2CJsonProto>> batch_;
};

}  // namespace Corvel
