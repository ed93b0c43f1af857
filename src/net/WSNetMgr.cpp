#include "net/WSNetMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "net/JsonEncryptUtil.h"
#include "platform/Channel.h"

namespace Corvel {
namespace {

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::count(names, name) == 0) names.push_back(name);
}

}  // namespace

const char* NameOf(WSNetState state) {
    static constexpr std::array kNames = {"None",
                                          "NoNetwork",
                                          "Connecting",
                                          "Connected",
                                          "Closed",
                                          "Exception",
                                          "Logining",
                                          "LoginSuccess",
                                          "LoginFailed_MustDelay",
                                          "SendLoginError",
                                          "PreferencesParseError",
                                          "ConfigParseError"};
    return kNames.at(static_cast<size_t>(state));
}

bool BaseC2SJsonProto::Send() const {
    return WSNetMgr::Instance().Send(*this);
}

void WSNetMgr::Init() {
    NetConst::AskNetAvailable = {this, [] { return Channel::Current().isNetworkAvailable(); }};
    Listen(ChannelDispatcher::Instance(), ChannelRawMsg::NetworkStatusChanged_False, {this, &WSNetMgr::Close},
           Tier::Priority);
    WSNetDispatcher::Instance().Init(maxProtoHandleCount, s2cProtoLogIgnoreList_);
}

void WSNetMgr::Dispose() {
    BaseMgr::Dispose();
    StopListening();
    Close();
}

void WSNetMgr::RegisterC2SProtoLogIgnore(const std::string& name) {
    AddOnce(c2sProtoLogIgnoreList_, name);
}

void WSNetMgr::RegisterS2CProtoLogIgnore(const std::string& name) {
    AddOnce(*s2cProtoLogIgnoreList_, name);
}

bool WSNetMgr::IsAppWssUrl() const {
    return NetConst::IsWssUrl();
}

void WSNetMgr::SetState(WSNetState state) {
    state_ = state;
    Corvel::Send(AppMsg::Net_StateUpdate, state);
}

bool WSNetMgr::Connect(Action callback) {
    const bool isNetAvailable = NetConst::IsNetAvailable();
    LogUtil::LogFormat("[WSNetMgr]ConnectBefore IsNetAvailable:{0} isConnecting:{1} isConnected:{2}", isNetAvailable,
                       isConnecting, isConnected);
    if (!isNetAvailable) {
        SetState(WSNetState::NoNetwork);
        return false;
    }
    if (isConnecting) return false;
    if (isConnected) Close();

    SetState(WSNetState::None);
    connectSucceedFunc_ = std::move(callback);
    OpenSocket(NetConst::WebSocketCurrUrl);
    return true;
}

void WSNetMgr::OpenSocket(std::string url) {
    SetState(WSNetState::Connecting);
    isConnected = false;
    isWss_ = IsAppWssUrl();
    if (isWss_) url += url.ends_with('/') ? "lz4-skip/" : "/lz4-skip/";

    webSocket_ = createSocket(url);
    webSocket_->opened = {this, &WSNetMgr::OnWebSocketOpen};
    webSocket_->textReceived = {this, &WSNetMgr::OnWebSocketText};
    webSocket_->binaryReceived = {this, &WSNetMgr::OnWebSocketBinary};
    webSocket_->failed = {this, &WSNetMgr::OnWebSocketError};
    webSocket_->closed = {this, &WSNetMgr::OnWebSocketClosed};

    isConnecting = true;
    webSocket_->Connect();
    Corvel::Send(AppMsg::WebSocketServer_ConnectStart);
    LogUtil::Log("[WSNetMgr]Connect:" + url);
}

void WSNetMgr::Close() {
    if (!webSocket_) return;
    LogUtil::Log("[WSNetMgr]Close");
    const auto socket = std::exchange(webSocket_, nullptr);
    const bool wasOpen = isConnected;

    SetState(WSNetState::Closed);
    isConnecting = false;
    isConnected = false;
    AppGlobal::IsLoginSucceed = false;
    socket->Close();
    if (wasOpen) Corvel::Send(AppMsg::WebSocketServer_Disconnect);
}

void WSNetMgr::OnWebSocketOpen(WebSocket& socket) {
    if (!IsCurrent(socket)) return;
    LogUtil::Log("[WSNetMgr]OnWebSocketOpen");
    SetState(WSNetState::Connected);
    isConnecting = false;
    isConnected = true;
    std::exchange(connectSucceedFunc_, nullptr)();
    Corvel::Send(AppMsg::WebSocketServer_ConnectSucceed);
}

void WSNetMgr::OnWebSocketError(WebSocket& socket, const std::string& error) {
    const std::string detail = error.empty() ? "" : "\n" + error;
    if (!IsCurrent(socket)) {
        LogUtil::Log("[WSNetMgr]LastWebSocket OnWebSocketError" + detail);
        return socket.Close();
    }
    LogUtil::Log("[WSNetMgr]OnWebSocketError" + detail);
    Close();
    SetState(WSNetState::Exception);
    Corvel::Send(AppMsg::WebSocketServer_Exception);
}

void WSNetMgr::OnWebSocketClosed(WebSocket& socket, int code, const std::string& reason) {
    const char* status = WebSocket::CloseStatusName(code);
    if (!IsCurrent(socket)) {
        LogUtil::LogFormat(
            "[WSNetMgr]LastWebSocket OnWebSocketClosed warning:Received the last socket close! code:{0}  message:{1}",
            status, reason);
        return socket.Close();
    }
    LogUtil::LogFormat("[WSNetMgr]OnWebSocketClosed code:{0} message:{1}", status, reason);
    Close();
}

void WSNetMgr::OnWebSocketBinary(WebSocket& socket, const std::string& frame) {
    if (const auto text = JsonEncryptUtil::DecodeFrame(frame)) OnWebSocketText(socket, *text);
}

// A message counts even when its socket has been replaced since.
void WSNetMgr::OnWebSocketText(WebSocket&, const std::string& text) {
    std::string name;
    try {
        const JsonValue json = JsonValue::Parse(text);
        name = json.As<BaseS2CJsonProto>().type;
        if (name.empty()) throw JsonError("the message has no type");

        const auto reader = protoS2CTypeDict_.find(name);
        if (reader == protoS2CTypeDict_.end()) {
            LogUtil::LogWarningFormat("[WSNetMgr]OnReceiveResponse: {0} No Registered Message, Json:\n{1}", name,
                                      LogUtil::MaskJson(text));
            return;
        }
        const auto message = reader->second(json);
        message->SetJson(text);
        WSNetDispatcher::Instance().Dispatch(message);
    } catch (const std::exception& error) {
        if (!AppGlobal::IsGameStart) {
            SetState(WSNetState::PreferencesParseError);
            Corvel::Send(AppMsg::WebSocket_PreferencesParseError);
        }
        LogUtil::LogErrorFormat("[WSNetMgr]OnReceiveResponse: {0} Exception: {1} Json:\n{2}", name, error.what(),
                                LogUtil::MaskJson(text));
    }
}

bool WSNetMgr::Send(const BaseC2SJsonProto& message) {
    if (CanSend() && AppGlobal::IsLoginSucceed) {
        return SendFrame(message, "SendRequest", "[WSNetMgr]SendRequest: {0} Exception: {1}");
    }
    LogRefusal(message, Format("[WSNetMgr]Can't Send Request: {0} ", message.type));
    return false;
}

bool WSNetMgr::ImmediateSend(const BaseC2SJsonProto& message) {
    if (CanSend()) {
        return SendFrame(message, "ImmediateSendRequest", "[WSNetMgr]ImmediateSendRequest {0} Exception: {1}");
    }
    LogRefusal(message, Format("[WSNetMgr]Can't ImmediateSendRequest: {0} | Param: webSocket != null:{1} "
                               "isConnected:{2} NetConst.IsNetAvailable:{3}",
                               message.type, webSocket_ != nullptr, isConnected, NetConst::IsNetAvailable()));
    return false;
}

bool WSNetMgr::CanSend() const {
    return webSocket_ && isConnected && NetConst::IsNetAvailable();
}

bool WSNetMgr::IsLogged(const BaseC2SJsonProto& message) const {
    return LogUtil::IsEnableLog() && std::ranges::count(c2sProtoLogIgnoreList_, message.type) == 0;
}

bool WSNetMgr::SendFrame(const BaseC2SJsonProto& message, std::string_view operation, std::string_view failureLine) {
    const auto writer = protoC2STypeDict_.find(message.type);
    if (writer == protoC2STypeDict_.end()) {
        LogUtil::LogErrorFormat("[WSNetMgr]{0}: {1} No Registered Message", operation, message.type);
        return false;
    }
    try {
        const JsonValue json = Written(message, writer->second);
        webSocket_->Send(isWss_ ? JsonEncryptUtil::NoEncryptLZ4JsonProto(json.Text())
                                : JsonEncryptUtil::Encrypt(json.Text(), message.type.size()));
        if (IsLogged(message)) LogUtil::LogObject(Format("[WSNetMgr]{0}: {1}", operation, message.type), json);
        return true;
    } catch (const std::exception& error) {
        LogUtil::LogErrorFormat(failureLine, message.type, error.what());
        return false;
    }
}

void WSNetMgr::LogRefusal(const BaseC2SJsonProto& message, const std::string& line) const {
    if (!IsLogged(message)) return;
    const auto writer = protoC2STypeDict_.find(message.type);
    LogUtil::LogObject(line, writer == protoC2STypeDict_.end() ? JsonValue() : Written(message, writer->second));
}

// A request kept as JSON, such as one the save held across a restart, goes as it is; the writer of its type would not
// take it.
JsonValue WSNetMgr::Written(const BaseC2SJsonProto& message, const Writer& writer) {
    const auto* kept = dynamic_cast<const C2SJsonProto<JsonValue>*>(&message);
    return kept ? JsonValue::From(*kept) : writer(message);
}

}  // namespace Corvel
