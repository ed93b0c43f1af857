// The game's one connection to its server: its state, the registered messages, sending and receiving.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/WSNetDispatcher.h"
#include "framework/core/managers/Managers.h"
#include "framework/core/messages/Subscriber.h"
#include "net/messages/Envelope.h"
#include "runtime/io/WebSocket.h"

namespace Corvel {

enum class WSNetState {
    None,
    NoNetwork,
    Connecting,
    Connected,
    Closed,
    Exception,
    Logining,
    LoginSuccess,
    LoginFailed_MustDelay,
    SendLoginError,
    PreferencesParseError,
    ConfigParseError,
};

const char* NameOf(WSNetState state);

// It knows nothing of logging in, beyond holding sends back until AppGlobal::IsLoginSucceed is set.
class WSNetMgr : public BaseMgr<WSNetMgr>, Subscriber {
public:
    static constexpr int maxProtoHandleCount = 10;

    void Init() override;
    void Dispose() override;

    // Replaces an open connection. False when there is no network or an attempt is under way.
    bool Connect(Action callback);
    void Close();

    // False when the message did not go out. Nothing is queued or retried.
    bool Send(const BaseC2SJsonProto& message);
    // Does not wait for a login: for the login request itself.
    bool ImmediateSend(const BaseC2SJsonProto& message);

    // Queues a message as though the server had sent it.
    template <std::derived_from<BaseS2CJsonProto> Message>
    void ClientSimulationSendServerMsg(Message message) {
        WSNetDispatcher::Instance().Dispatch(std::make_shared<Message>(std::move(message)));
    }

    // The first binding of a name stays.
    template <class Message>
    void RegisterC2SProtoType(const std::string& name) {
        protoC2STypeDict_.emplace(
            name, [](const BaseJsonProto& message) { return JsonValue::From(dynamic_cast<const Message&>(message)); });
    }
    template <class Message>
    void RegisterS2CProtoType(const std::string& name) {
        protoS2CTypeDict_.emplace(name, [](const JsonValue& json) -> std::shared_ptr<BaseS2CJsonProto> {
            return std::make_shared<Message>(json.As<Message>());
        });
    }
    void RegisterC2SProtoLogIgnore(const std::string& name);
    void RegisterS2CProtoLogIgnore(const std::string& name);

    bool IsAppWssUrl() const;
    WSNetState State() const { return state_; }
    // Raises Net_StateUpdate, also when the state stays the same.
    void SetState(WSNetState state);

    bool isConnecting = false;
    bool isConnected = false;

    Delegate<std::shared_ptr<WebSocket>(std::string url)> createSocket = &WebSocket::Create;

private:
    using Writer = JsonValue (*)(const BaseJsonProto&);
    using Reader = std::shared_ptr<BaseS2CJsonProto> (*)(const JsonValue&);

    void OpenSocket(std::string url);
    bool IsCurrent(const WebSocket& socket) const { return &socket == webSocket_.get(); }
    void OnWebSocketOpen(WebSocket& socket);
    void OnWebSocketBinary(WebSocket& socket, const std::string& frame);
    void OnWebSocketText(WebSocket& socket, const std::string& text);
    void OnWebSocketError(WebSocket& socket, const std::string& error);
    void OnWebSocketClosed(WebSocket& socket, int code, const std::string& reason);

    bool CanSend() const;
    bool IsLogged(const BaseC2SJsonProto& message) const;
    // `operation` names the caller in the log, and `failureLine` is its pattern for an exception.
    bool SendFrame(const BaseC2SJsonProto& message, std::string_view operation, std::string_view failureLine);
    void LogRefusal(const BaseC2SJsonProto& message, const std::string& line) const;
    static JsonValue Written(const BaseC2SJsonProto& message, const Writer& writer);

    std::map<std::string, Writer> protoC2STypeDict_;
    std::map<std::string, Reader> protoS2CTypeDict_;
    std::vector<std::string> c2sProtoLogIgnoreList_;
    std::shared_ptr<std::vector<std::string>> s2cProtoLogIgnoreList_ = std::make_shared<std::vector<std::string>>();

    WSNetState state_ = WSNetState::None;
    std::shared_ptr<WebSocket> webSocket_;
    bool isWss_ = false;
    Action connectSucceedFunc_;
};

}  // namespace Corvel
