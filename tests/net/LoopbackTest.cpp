// The client against the test server, over real sockets.
#include "framework/utils/PathUtil.h"
#include "net/Client.h"
#include "net/messages/BalanceMessages.h"
#include "runtime/base/Format.h"
#include "runtime/io/Files.h"
#include "runtime/io/Network.h"
#include "server/TestServer.h"

namespace Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Loopback : public ClientTest {
protected:
    // The derived fixture overrides this to run the same tests without TLS.
    virtual bool IsPlain() const { return false; }

    void SetUp() override { StartServer(); }

    // On the same port and database as before.
    void StartServer() {
        Server::Options options;
        options.dataDir = Paths::Data() / "server";
        // The port is 0 at first and is read back once the server runs. A later start asks for
        // that same port, so the client's address stays valid.
        options.port = port;
        options.plain = IsPlain();
        options.cipherKey = kCipherKey;
        // The server follows the test's clock but runs 1000 seconds ahead, so a mix-up of server
        // time and device time shows.
        options.clock = [clock = Clock::Source()] { return static_cast<int64_t>(clock->UnixSeconds()) + kServerLead; };
        // If a server is still running, emplace destroys it before it builds the new one.
        server.emplace(options);
        port = server->Port();
        url = server->Url();
        certificate = server->CertificatePath();
    }

    void LaunchAndConnect() {
        Launch(url);
        // Without this the client refuses the server's certificate and a wss login fails.
        if (!IsPlain()) Network::SetCaFile(certificate);
        LoginCtrl::Instance().ConnectLogin();
        // Three frames are enough to connect and log in. The outcome is not checked here, because
        // some tests connect while the server is down.
        RunFrames(3);
    }

    // Reads what the server has stored, not what the client believes. It needs uid, which the
    // tests copy out of the login data.
    JsonValue ServerSave() { return JsonValue::Parse(server->ReadAccount(uid))["preferences"]; }

    // A run that logs in and quits at level 4.
    void PlayOnce() {
        LaunchAndConnect();
        // The login data belongs to this run, so the id is copied before Quit ends it.
        uid = LoginData().uid;
        Save().SetLevel(4);
        Quit();
    }

    static constexpr int kServerLead = 1000;
    std::optional<Server::TestServer> server;
    uint16_t port = 0;
    std::string url, certificate, uid;
};

class BothSchemes : public Loopback, public testing::WithParamInterface<bool> {
    bool IsPlain() const override { return GetParam(); }
};

// The parameter is true for the plain scheme, so the suites are named wss for false and ws for
// true.
INSTANTIATE_TEST_SUITE_P(Loopback, BothSchemes, testing::Bool(),
                         [](const auto& info) { return info.param ? "ws" : "wss"; });

TEST_P(BothSchemes, LogsInAndLaterFindsTheSameAccountWithoutFetchingItsDocumentsAgain) {
    LaunchAndConnect();
    EXPECT_THAT(logins, ElementsAre(CtrlMsg::Login_Succeed));
    EXPECT_TRUE(GetModel<LoginModel>()->isNewUser);
    EXPECT_FALSE(JsonValue::Parse(StoredDocument())["Common"].IsNull());
    uid = LoginData().uid;
    Kill();

    log.lines.clear();
    LaunchAndConnect();
    EXPECT_THAT(logins, ElementsAre(CtrlMsg::Login_Succeed));
    EXPECT_EQ(LoginData().uid, uid);
    EXPECT_FALSE(GetModel<LoginModel>()->isNewUser);
    EXPECT_EQ(LoginData().conf->redeem_cash->currency_code, "USD");
    EXPECT_FALSE(JsonValue::Parse(StoredDocument())["Common"].IsNull());
    // This line would appear if the documents were fetched. The log was cleared after the first
    // run, so the stored copies must have been used.
    EXPECT_THAT(log.lines, Not(Contains(HasSubstr("Config Succeed"))));

    // Connecting again within a run is announced as a relogin, not as a second first login.
    LoginCtrl::Instance().ConnectLogin();
    RunFrames(3);
    EXPECT_THAT(logins, ElementsAre(CtrlMsg::Login_Succeed, CtrlMsg::Login_ReloginSucceed));
    EXPECT_THAT(log.lines, Not(Contains(HasSubstr(uid))));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_P(BothSchemes, TheSaveUploadedAtQuitComesBackToADeviceThatHasLostItsCopy) {
    PlayOnce();
    // With the cache gone, level 4 can come only from the server, which proves that Quit uploaded
    // it.
    std::filesystem::remove_all(PathConst::CacheDir());
    LaunchAndConnect();
    EXPECT_EQ(Save().Level(), 4);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_P(BothSchemes, ReconnectsAfterTheServerIsKilledAndUploadsWhatChangedMeanwhile) {
    LaunchAndConnect();
    uid = LoginData().uid;
    StartGame();
    server.reset();
    RunFrames();
    EXPECT_FALSE(IsOnline());
    EXPECT_TRUE(IsOpen("ReconnectUI"));

    // The level changes while there is no connection, so the server can learn of it only after the
    // relogin.
    Save().SetLevel(9);
    RunSeconds(25);
    StartServer();
    // The client gets no help here: its own retries have to find the restarted server within these
    // 12 seconds.
    RunSeconds(12);
    EXPECT_TRUE(IsOnline());
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    EXPECT_EQ(logins.back(), CtrlMsg::Login_ReloginSucceed);
    EXPECT_EQ(ServerSave()["level"].As<int>(), 9);
}

TEST_P(BothSchemes, ProgressMadeAfterAnOfflineStartReachesTheServerInTheNextRun) {
    PlayOnce();
    server.reset();
    LaunchAndConnect();
    EXPECT_EQ(Net().State(), WSNetState::Exception);
    ASSERT_TRUE(StartOffline());
    EXPECT_THAT(logins, ElementsAre(CtrlMsg::WeakNetwork_LoginSucceed));
    // With no server to ask, the level, the configuration and the document all come from what the
    // first run stored.
    EXPECT_EQ(Save().Level(), 4);
    EXPECT_EQ(LoginData().conf->redeem_cash->currency_code, "USD");
    EXPECT_FALSE(JsonValue::Parse(StoredDocument())["Common"].IsNull());
    Save().SetLevel(6);
    Quit();

    StartServer();
    LaunchAndConnect();
    EXPECT_EQ(Save().Level(), 6);
    EXPECT_EQ(ServerSave()["level"].As<int>(), 6);
}

TEST_F(Loopback, ANewerSaveOnTheServerReplacesTheDevicesCopy) {
    PlayOnce();
    // Version 100 is far above the device's own, so the server's level 20 wins over the local 4.
    server->PatchAccount(uid, R"({"preferences": {"data_ver": 100, "level": 20}})");
    LaunchAndConnect();
    EXPECT_EQ(Save().Level(), 20);
    Kill();

    server.reset();
    LaunchAndConnect();
    // This start is offline after a Kill, so level 20 shows that the replacement had already been
    // written to the device.
    ASSERT_TRUE(StartOffline());
    EXPECT_EQ(Save().Level(), 20);
}

TEST_F(Loopback, RefusesACertificateThatIsUntrustedOrMadeOutToAnotherHost) {
    Launch(url);
    LoginCtrl::Instance().ConnectLogin();
    RunFrames(3);
    EXPECT_EQ(Net().State(), WSNetState::Exception);
    EXPECT_THAT(log.lines, Contains(HasSubstr("certificate verify failed")));

    log.lines.clear();
    // Now the certificate is trusted, so only the host name is left to fail. The log was cleared
    // so that the second message must come from this attempt.
    Network::SetCaFile(certificate);
    NetConst::WebSocketCurrUrl =
        Format("wss://127.1:{0}/8006/", port);  // The same machine, by a name it does not list.
    LoginCtrl::Instance().ConnectLogin();
    RunFrames(3);
    EXPECT_THAT(log.lines, Contains(HasSubstr("certificate verify failed")));
    EXPECT_THAT(logins, IsEmpty());
}

TEST_F(Loopback, ABalanceChangesOnTheFrameAfterItsRequestUnlessTheServerRefuses) {
    LaunchAndConnect();
    const int before = Save().credit;
    // The reward is read from the row that the request names, Task row 0, so the server accepts
    // exactly this amount.
    const int reward = JsonValue::Parse(StoredDocument())["Task"].Tree().at(0).at("reward");
    const auto ask = [](int change) {
        C2S_update_credit request;
        request.data = {change, "Task_0_reward", ConfPos{"Task", 0, "reward"}};
        EXPECT_TRUE(request.Send());
        RunFrames();
    };

    for (int i = 1; i <= 20; ++i) {
        ask(reward);
        ASSERT_EQ(Save().credit, before + i * reward);
    }
    // One more than the table grants is refused, so the balance stays at the sum of the twenty
    // accepted requests.
    ask(reward + 1);
    EXPECT_EQ(Save().credit, before + 20 * reward);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("S2C_update_credit Error")));
}

TEST_F(Loopback, TheNetworkIsBusyFromARequestUntilItsAnswer) {
    LaunchAndConnect();
    EXPECT_FALSE(Network::IsBusy());
    C2S_heartbeat().Send();
    EXPECT_TRUE(Network::Settle(std::chrono::seconds(10)));
    EXPECT_FALSE(Network::IsBusy());
    // Settle only waits for the answer to arrive; this frame dispatches it. The offset is device
    // time minus server time, t - (t + 1000) = -1000.
    RunFrames();
    EXPECT_EQ(DateTimeMgr::Instance().ServerTimeOffset(), -kServerLead);

    LoginCtrl::Instance().ConnectLogin();
    // A connection that is still being opened counts as busy too.
    EXPECT_TRUE(Network::IsBusy());
}

}  // namespace
}  // namespace Testing
