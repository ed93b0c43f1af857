// The connection, the login and the save on their own: a client without a game, which tests start, quit and kill.
#pragma once

#include <map>

#include "framework/core/DateTimeMgr.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/App.h"
#include "framework/core/app/FApplication.h"
#include "framework/core/ui/UIMgr.h"
#include "framework/utils/EncryptUtil.h"
#include "game/data/PreferencesMgr.h"
#include "net/WSNetMgr.h"
#include "net/login/LoginCtrl.h"
#include "net/login/LoginModel.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/Channel.h"
#include "support/Testing.h"

namespace Testing {

using namespace ProjectApp;

inline const CipherKey kCipherKey{"0123456789abcdef", "fedcba9876543210"};

// A device whose facts the test decides, and which notes what it is asked to do.
class TestChannel : public BaseChannel {
public:
    bool hasNetwork = true;
    int versionCode = 1;
    std::map<std::string, HostArgs> lastCalls;

protected:
    std::optional<HostValue> Call(std::string_view operation, const HostArgs& args) override;
};

// A socket that the test drives by hand.
class FakeSocket : public WebSocket {
public:
    void Connect() override {}
    void Send(std::string bytes) override { frames.push_back(std::move(bytes)); }
    void Close() override { isClosed = true; }

    // The payloads of the messages of that name that have been sent.
    std::vector<JsonValue> Sent(std::string_view type) const;

    std::string url;
    std::vector<std::string> frames;
    bool isClosed = false;
};

class ClientTest : public testing::Test, protected Subscriber {
protected:
    // The next run on the same data folder. It does what the start-up does after a login, but does not connect.
    void Launch(const std::string& url);
    void Quit();
    void Kill();
    // What the start-up does when the server keeps it waiting.
    bool StartOffline();
    void StartGame();
    void SetNetwork(bool isUp);

    static WSNetMgr& Net() { return WSNetMgr::Instance(); }
    static PreferencesMgr& Save() { return PreferencesMgr::Instance(); }
    static S2C_reg_login_data& LoginData() { return *GetModel<LoginModel>()->loginData; }
    static bool IsOnline() { return Net().isConnected && AppGlobal::IsLoginSucceed; }
    static bool IsOpen(std::string_view window) { return UIMgr::Instance().IsExistUI(window); }
    static Container& Window(std::string_view name) { return *UIMgr::Instance().GetDynamicUI(name)->baseUI; }
    // The document that the table loader would read.
    static std::string StoredDocument();

    // Notes each time one of these is raised in this run.
    template <class... Msg>
    void Record(Msg... ids) {
        (Listen(ids, [this, ids] { heard.push_back(static_cast<int>(ids)); }), ...);
    }
    template <class... Msg>
    static auto Are(Msg... ids) {
        return testing::ElementsAre(static_cast<int>(ids)...);
    }

    std::shared_ptr<TestChannel> channel = std::make_shared<TestChannel>();
    std::vector<int> heard;
    std::vector<CtrlMsg> logins;  // The announcements of this run.
    LogCapture log;
};

// The same client, with the test playing the server's part.
class ScriptedClientTest : public ClientTest {
protected:
    static constexpr const char* kSecureUrl = "wss://game.test/8006/";
    static constexpr const char* kPlainUrl = "ws://game.test/8006/";
    static constexpr const char* kDocument = R"({"Common":[]})";

    // A complete login reply, changed by a JSON merge patch.
    static std::string LoginReply(std::string_view dataPatch = "{}", const std::string& err = "");

    void Launch(const std::string& url = kSecureUrl);
    // Starts a connection and lets it open, so that the login request goes out.
    void Connect();
    // Delivers a server message, and runs the frame that dispatches it.
    void Receive(const std::string& json);
    void LogIn(std::string_view dataPatch = "{}");
    void LoseConnection();
    FakeSocket& Socket() { return *sockets.back(); }

    std::vector<std::shared_ptr<FakeSocket>> sockets;
};

}  // namespace Testing
