/*
 * Starts, drives and ends a client inside a test, with a fake device and, for the scripted
 * fixture, fake sockets. Launch resets the static state, builds the managers and controllers and
 * prepares the login, but connecting is a separate step. ScriptedClientTest replaces the socket
 * factory after that, so the test can play the server by calling the callbacks of the newest
 * socket. Received text takes effect when a frame dispatches it, which is why Receive also runs
 * one. Kill ends a run but keeps the clock and data folder, so another Launch continues on the
 * same device.
 */
#include "net/Client.h"

#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/CompressUtil.h"
#include "framework/utils/PathUtil.h"
#include "net/HttpMgr.h"
#include "net/JsonEncryptUtil.h"
#include "net/info/InfoCtrl.h"
#include "net/info/InfoModel.h"
#include "net/info/UserSessionCtrl.h"
#include "net/login/HeartBeatCtrl.h"
#include "net/login/LoginUI.h"
#include "net/login/UpdataUI.h"
#include "net/messages/Registry.h"
#include "net/reconnect/NetworkError.h"
#include "net/reconnect/NetworkErrorUI.h"
#include "net/reconnect/ReconnectCtrl.h"
#include "net/reconnect/ReconnectUI.h"
#include "net/reconnect/WaterMaskUI.h"
#include "platform/ChannelMgr.h"
#include "runtime/io/Files.h"
#include "runtime/io/Network.h"
#include "runtime/scene/FrameLoop.h"

namespace Testing {

// The arguments are noted before the answer is chosen, so even an operation that gets nullopt
// leaves a trace. A repeated operation overwrites its earlier entry.
std::optional<HostValue> TestChannel::Call(std::string_view operation, const HostArgs& args) {
    lastCalls[std::string(operation)] = args;
    if (operation == "isNetworkAvailable") return hasNetwork;
    if (operation == "ver_code") return versionCode;
    if (operation == "updateApp") return HostValue();
    return std::nullopt;
}

// Frames are kept as they were sent, so a message's type is known only after decoding. Encrypted
// ones need the key that Launch sets.
std::vector<JsonValue> FakeSocket::Sent(std::string_view type) const {
    std::vector<JsonValue> payloads;
    for (const std::string& frame : frames) {
        const JsonValue message = JsonValue::Parse(JsonEncryptUtil::DecodeFrame(frame).value());
        if (message["type"].As<std::string>() == type) payloads.push_back(message["data"]);
    }
    return payloads;
}

void ClientTest::Launch(const std::string& url) {
    heard.clear();
    logins.clear();
    // These are statics, so a second Launch in the same test has to set them back by hand.
    AppGlobal::IsLoginSucceed = AppGlobal::IsGameStart = false;
    AppConst::ConfigHash = AppConst::ConfigServerVersion = "";
    AppConst::PackageName = "com.example.test";
    AppProjectInfo_Frame::IsWeakNetwork = true;
    EncryptConst::AES_Key = kCipherKey.key;
    EncryptConst::AES_IVector = kCipherKey.vector;
    NetConst::WebSocketCurrUrl = url;
    Network::SetLockstep(true);

    App::InitApplication(SceneObject::Create("[Application]").AddComponent<FApplication>());
    Channel::Init(channel);
    GlobalMgr::Instance()
        .AddMgrs<DateTimeMgr, DispatcherMgr, ModuleMgr, WSNetMgr, HttpMgr, TimerMgr, UIMgr, ChannelMgr,
                 PreferencesMgr>();
    WSNetMgrRegister::AutoRegisterProtoType();
    ModuleMgr& modules = ModuleMgr::Instance();
    modules.Register<LoginModel, InfoModel, NetworkErrorModel>();
    modules.Register<HeartBeatCtrl, InfoCtrl, LoginCtrl, NetworkErrorCtrl, ReconnectCtrl, UserSessionCtrl,
                     WeakNetworkCtrl>();
    modules.Register<LoginUICtrl, NetworkErrorUICtrl, ReconnectUICtrl, UpdataUICtrl, WaterMaskUICtrl>();
    UI::CS603_gameWindows::CS603_gameWindowsBinder::BindAll();
    GlobalMgr::Instance().StartUp();

    // The listeners are attached before InitLogin, so no login announcement of this run can be
    // missed.
    for (const CtrlMsg id :
         {CtrlMsg::Login_Succeed, CtrlMsg::WeakNetwork_LoginSucceed, CtrlMsg::Login_ReloginSucceed}) {
        Listen(id, [this, id] {
            logins.push_back(id);
            // Only the first login of a run loads the save. With Login_Succeed followed by
            // Login_ReloginSucceed, the second finds a size of 2 and leaves the save in memory
            // alone.
            if (logins.size() == 1) Save().InitPreferences();
        });
    }
    LoginCtrl::Instance().InitLogin();
}

void ClientTest::Quit() {
    FrameLoop::Quit();
    Kill();
}

void ClientTest::Kill() {
    // Both are read before the shutdown and put back after it, so the next run sees the same time
    // and files.
    const auto clock = Clock::Source();
    const auto folder = Paths::Data();
    StopListening();
    FrameLoop::Shutdown();
    Clock::Use(clock);
    Paths::SetData(folder);
}

bool ClientTest::StartOffline() {
    if (!WeakNetworkCtrl::Instance().IsCanOfflineMode()) return false;
    WeakNetworkCtrl::Instance().SendOfflineLoginReq();
    return true;
}

void ClientTest::StartGame() {
    AppGlobal::IsGameStart = true;
    Send(CtrlMsg::Game_Start);
}

void ClientTest::SetNetwork(bool isUp) {
    using enum ChannelRawMsg;
    // The field changes before the message goes out, so a listener that asks the channel gets the
    // new answer.
    channel->hasNetwork = isUp;
    ChannelDispatcher::Instance().Dispatch(isUp ? NetworkStatusChanged_True : NetworkStatusChanged_False);
    RunFrames();
}

std::string ClientTest::StoredDocument() {
    // Launch empties the version and the hash, so this works only after a login, online or
    // offline, has filled them.
    const std::string folder = NetConst::IsWssUrl() ? PathConst::WssConfigDir() : PathConst::ObsoleteConfigDir();
    return JsonEncryptUtil::OpenLocalFile(folder + AppConst::ConfigServerVersion + ".bytes", AppConst::ConfigHash)
        .value();
}

std::string ScriptedClientTest::LoginReply(std::string_view dataPatch, const std::string& err) {
    Json data = Json::parse(R"({
        "uid": "secret-uid", "invite_code": "AB12", "now": 1772452900, "login_cnt": 1, "login_days": 1,
        "basic": {"credit": 5, "USD": 1.5, "SPEC_COIN": {"PP": 2}},
        "personal": {"email": "someone@example.com", "mobile": "15550100999"},
        "preferences": {"data_ver": 7, "level": 3},
        "conf_hash": "c1", "conf": {"daily_free": 4},
        "game_settings_info": {"hash": "h1"}
    })");
    data["game_settings_info"]["zip"] = ZlibHelper::CompressString(kDocument, 6);
    // The patch comes last and can change any field. {"preferences":{"level":9}} keeps data_ver at
    // 7, and a null removes its key.
    data.merge_patch(Json::parse(dataPatch));
    return Json{{"type", "S2C_reg_login"}, {"err", err}, {"data", data}}.dump();
}

void ScriptedClientTest::Launch(const std::string& url) {
    ClientTest::Launch(url);
    sockets.clear();
    Net().createSocket = [this](std::string address) {
        // The list and the manager share the socket, so a replaced one stays alive and a test can
        // still raise its callbacks.
        sockets.emplace_back(std::make_shared<FakeSocket>())->url = std::move(address);
        return sockets.back();
    };
}

void ScriptedClientTest::Connect() {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(LoginCtrl::Instance().ConnectLogin());
    Socket().opened(Socket());
}

void ScriptedClientTest::Receive(const std::string& json) {
    Socket().textReceived(Socket(), json);
    RunFrames();
}

void ScriptedClientTest::LogIn(std::string_view dataPatch) {
    Connect();
    Receive(LoginReply(dataPatch));
}

void ScriptedClientTest::LoseConnection() {
    Socket().failed(Socket(), "reset");
}

}  // namespace Testing
