// The login's replies, caches, documents and prompts, with the test playing the server.
#include "framework/core/app/AppConst.h"
#include "framework/utils/CompressUtil.h"
#include "framework/utils/PathUtil.h"
#include "net/Client.h"
#include "net/CommonConfig.h"
#include "runtime/io/Files.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/widgets/WidgetTesting.h"
#include "support/WebServer.h"

namespace Testing {
namespace {

using enum CtrlMsg;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The iterator gives no fixed order and throws if the folder does not exist, so the callers
// compare with no name or a single one. Pushing a path's filename as a string relies on paths
// being narrow strings, as they are on POSIX.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

// Builds the part of a login reply that carries a document inside the message, to be merged over
// the default reply.
std::string InlineDocument(const std::string& hash, const std::string& zip) {
    return Json{{"game_settings_info", {{"hash", hash}, {"zip", zip}}}}.dump();
}

class Login : public ScriptedClientTest {
protected:
    // Takes the first login request of the current socket, so after a new connection it shows that
    // connection's request, and it fails if none was sent.
    JsonValue Request() { return Socket().Sent("C2S_reg_login").at(0); }

    // Leaves a second run that has not connected yet, with the caches of one complete login on the
    // device.
    void LogInOnceAndRelaunch() {
        Launch();
        LogIn();
        Quit();
        Launch();
    }

    // The frames are cleared first, so that the element taken is the upload made here and not an
    // earlier one.
    JsonValue Upload() {
        Socket().frames.clear();
        Save().ImmediatelySendSave();
        return Socket().Sent("C2S_preferences").at(0);
    }
};

TEST_F(Login, TheRequestNamesWhatTheDeviceHoldsUntilANewerAppIsInstalled) {
    // Joins the three values that tell the server what is already stored. Text keeps the quotes of
    // a string, so a missing value reads null and a present one "c1" in quotes.
    const auto held = [this] {
        const JsonValue request = Request();
        return request["crypt_info"]["uid"].Text() + request["conf_hash"].Text() +
               request["game_settings_info"]["hash"].Text();
    };
    Launch();
    LogIn();
    EXPECT_EQ(held(), "nullnullnull");
    EXPECT_EQ(Request()["extra_fields"].Text(), R"(["invite_wakeup","invite"])");
    EXPECT_THAT(Files::Read(Paths::Data() / "settings.json").value(), HasSubstr("LoginCtrl_localUid"));

    CommonConfig::Pin("PPRedeemUI", true);
    CommonConfig::PPRedeemUI.Set(false);
    // The request checked next went out before this reply, so it shows what the first login
    // stored. The reply's own effect shows later: "another" does not replace the stored id, and a
    // null conf leaves the earlier one in use, with daily_free still 4.
    LogIn(R"({"uid": "another", "conf": null, "game_settings_info": {"zip": ""}})");
    EXPECT_EQ(held(), R"("secret-uid""c1""h1")");
    EXPECT_TRUE(Request()["relogin"].As<bool>());
    EXPECT_THAT(Request()["extra_fields"].Tree(), SizeIs(4));
    EXPECT_EQ(LoginData().conf->daily_free, 4);
    Quit();

    // A higher version code makes the stored conf and document count as absent, so both hashes are
    // null again, while the player's id is kept.
    channel->versionCode = 2;
    Launch();
    Connect();
    EXPECT_EQ(held(), R"("secret-uid"nullnull)");
}

TEST_F(Login, AnIdStoredUnderAnotherCipherKeyIsNeitherSentNorOverwritten) {
    LogInOnceAndRelaunch();
    // The new key also has the 16 bytes of an AES-128 key, so it is a valid key that merely cannot
    // read the stored id. The request then names no id, and the one from the reply serves for this
    // run only.
    EncryptConst::AES_Key = "another 16 bytes";
    LogIn(R"({"uid": "meanwhile"})");
    EXPECT_TRUE(Request()["crypt_info"]["uid"].IsNull());
    Connect();
    EXPECT_EQ(Request()["crypt_info"]["uid"].As<std::string>(), "meanwhile");

    // With the first key back, the stored id can be read again. Had "meanwhile" been written over
    // it, this request could not name "secret-uid".
    EncryptConst::AES_Key = kCipherKey.key;
    Connect();
    EXPECT_EQ(Request()["crypt_info"]["uid"].As<std::string>(), "secret-uid");
}

TEST_F(Login, ARefusedOrIncompleteReplyShowsAnErrorEndsTheSpinnerAndStoresNothing) {
    Launch();
    Connect();
    Record(AppMsg::UI_ShowTipsUI, UICtrlMsg::GameLoadingUI_Close);
    // Six replies: one with an error, three that lack the save, the basic data or the id, one
    // without data, and a delay order without its length. Each must produce both recorded
    // messages, twelve in all, and leave the state at Logining.
    const std::string replies[] = {
        LoginReply("{}", "banned"),       LoginReply(R"({"preferences": null})"),
        LoginReply(R"({"basic": null})"), LoginReply(R"({"uid": ""})"),
        R"({"type": "S2C_reg_login"})",   R"({"type": "S2C_reg_login", "err": "RELOGIN MUST DELAY"})"};
    for (const std::string& reply : replies) Receive(reply);

    EXPECT_THAT(heard, SizeIs(2 * std::size(replies)));
    EXPECT_EQ(Net().State(), WSNetState::Logining);
    EXPECT_THAT(FilesIn(PathConst::CacheDir()), IsEmpty());
}

TEST_F(Login, AnOrderedDelayIsCountedDownAndThenConnectsOnce) {
    Launch();
    Connect();
    // The delay is rounded up to whole seconds: 2.1 becomes 3, which is what the text shows after
    // half a second. There is still one socket at 2.9 seconds and a second one at 3.1. Until then
    // a connect asked for by hand is turned down.
    Receive(LoginReply(R"({"must_delay": 2.1})", "RELOGIN MUST DELAY"));
    RunSeconds(0.5);
    const auto& countDown = At<TextField>(Window("ReconnectUI"), "text_time");
    EXPECT_EQ(countDown.Text(), "Please wait 3s...");
    EXPECT_FALSE(LoginCtrl::Instance().ConnectLogin());

    RunSeconds(2.4);
    EXPECT_THAT(sockets, SizeIs(1));
    RunSeconds(0.2);
    EXPECT_THAT(sockets, SizeIs(2));
    EXPECT_EQ(countDown.Alpha(), 0);
}

TEST_F(Login, AnOptionalUpdateIsOfferedOnceAndDecliningGoesOnWithTheSameReply) {
    Launch();
    // The login is held back while the offer is open: no result is announced, and the reconnect
    // window does not open over it.
    LogIn(R"({"update": {"must": false}})");
    Send(UICtrlMsg::ReconnectUI_Open);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    EXPECT_THAT(logins, IsEmpty());

    // No further reply arrives here, so Login_Succeed comes from the one held back. The same offer
    // in the next login is passed over, and that login ends as a relogin.
    Tap(At(Window("UpdataUI"), "com_buttomStatus/btn_cancel"));
    LogIn(R"({"update": {"must": false}})");
    EXPECT_THAT(logins, ElementsAre(Login_Succeed, Login_ReloginSucceed));
    EXPECT_FALSE(IsOpen("UpdataUI"));
}

TEST_F(Login, AForcedUpdateOffersOnlyTheStore) {
    Launch();
    LogIn(R"({"update": {"must": true, "ver": "2.0"}})");
    EXPECT_FALSE(At(Window("UpdataUI"), "com_buttomStatus/btn_cancel").IsOnStage());
    Tap(At(Window("UpdataUI"), "com_buttomStatus/btn_update"));

    // The channel gets the whole update record, with the fields that the reply left out filled in
    // as empty strings or nulls.
    EXPECT_EQ(std::get<std::string>(channel->lastCalls.at("updateApp").at(0)),
              R"({"must":true,"ver":"2.0","pg":"","log":"","url":null,"md5":null})");
    EXPECT_TRUE(FrameLoop::IsQuitRequested());
    EXPECT_THAT(logins, IsEmpty());
}

TEST_F(Login, OnlyASoundDocumentWithASafeNameReplacesTheStoredOne) {
    const std::string sound = ZlibHelper::CompressString(R"({"new":[]})", 6);
    Launch();
    LogIn();
    // The first three fail by content: not a compressed stream, JSON that is not closed, and JSON
    // that is not an object. The other three are sound but have a hash that cannot become a file
    // name: one that climbs out of the folder, one with two dots, and an empty one. After each,
    // the file of h1 must be there unchanged.
    for (const std::string& patch :
         {InlineDocument("h2", "AAAA"), InlineDocument("h2", ZlibHelper::CompressString("[", 6)),
          InlineDocument("h2", ZlibHelper::CompressString("[]", 6)), InlineDocument("/../../x", sound),
          InlineDocument("a..b", sound), InlineDocument("", sound)}) {
        LogIn(patch);
        EXPECT_THAT(FilesIn(PathConst::WssConfigDir()), ElementsAre("Wh1.bytes")) << patch;
        EXPECT_EQ(StoredDocument(), kDocument);
    }
    LogIn(InlineDocument("h2", sound));
    // The new file takes the place of the old one; they are not kept side by side.
    EXPECT_THAT(FilesIn(PathConst::WssConfigDir()), ElementsAre("Wh2.bytes"));
    EXPECT_EQ(StoredDocument(), R"({"new":[]})");
}

TEST_F(Login, ALoginWithoutADocumentStartsTheGameOnTheShippedTables) {
    Launch();
    LogIn(R"({"game_settings_info": null})");
    EXPECT_THAT(logins, ElementsAre(Login_Succeed));
    EXPECT_EQ(AppConst::ConfigServerVersion, "");
    EXPECT_FALSE(IsOpen("ReconnectUI"));
}

TEST_F(Login, ADownloadIsTriedTwiceAndOnceMoreLaterWhileTheStoredDocumentServes) {
    WebServer web;
    const auto protect = [](const char* text) { return Base64::Encode(Aes::Encrypt(text, kCipherKey)); };
    const auto logInWith = [&](const char* path) {
        Network::SetLockstep(false);
        LogIn(Json{{"game_settings_url", web.Url(path)}}.dump());
    };
    Launch(kPlainUrl);
    logInWith("/v1.json");
    // A page sent with status 200 is no document, so it uses up the first try, and the second one
    // brings the real text.
    web.Serve(200, "<html>a portal's page</html>");
    web.Serve(200, protect(kDocument));
    EXPECT_THAT(logins, ElementsAre(Login_Succeed));
    Quit();

    Launch(kPlainUrl);
    logInWith("/v2.json");
    // Both tries fail, and the login goes on with the document stored by the first run.
    web.Serve(500, "");
    web.Serve(500, "");
    EXPECT_THAT(logins, ElementsAre(Login_Succeed));
    EXPECT_EQ(StoredDocument(), kDocument);

    // The later try comes within 10.1 seconds. Its result is put in the other folder.
    RunSeconds(10.1);
    web.Serve(200, protect("{}"));
    EXPECT_THAT(FilesIn(PathConst::ObsoleteConfigDir()), ElementsAre("v2.bytes"));

    // A damaged download must not be taken over at the next login; the document is fetched again.
    Files::Replace(PathConst::ObsoleteConfigDir() + "v2.bytes", "damaged");
    logInWith("/v2.json");
    web.Serve(200, protect("{}"));
    EXPECT_EQ(StoredDocument(), "{}");
}

TEST_F(Login, TheHigherVersionOfTheSaveWinsAndATieGoesToTheDevice) {
    // The device holds version 7 with level 3. A server version of 6 loses and 7 is a tie, so
    // level 3 stays and is uploaded once; 8 wins, so level 50 is taken and nothing is sent.
    const std::pair<int, int> levelByServerVersion[] = {{6, 3}, {7, 3}, {8, 50}};
    for (const auto& [version, level] : levelByServerVersion) {
        SCOPED_TRACE(version);
        LogInOnceAndRelaunch();
        LogIn(Json{{"preferences", {{"data_ver", version}, {"level", 50}}}}.dump());
        EXPECT_EQ(Save().Level(), level);
        EXPECT_THAT(Socket().Sent("C2S_preferences"), SizeIs(level == 3 ? 1 : 0));
        Quit();
    }
}

TEST_F(Login, AnUploadRepeatsEveryChangeSinceTheLoginAndTakesBackAnUndoneOne) {
    Launch();
    LogIn();
    Save().SetLevel(4);
    // The version rises by one with each upload, from 7 to 8, 9, 10 and 11 over the four made
    // here. Level 4 is sent a second time although it was sent before. Back at 3, the level equals
    // that of the login, yet it is sent once more because the server was told 4; after that only
    // the version is left.
    EXPECT_EQ(Upload().Tree().flatten(), Json::parse(R"({"/level":4,"/data_ver":8})"));
    EXPECT_EQ(Upload()["level"].As<int>(), 4);
    Save().SetLevel(3);
    EXPECT_EQ(Upload()["level"].As<int>(), 3);
    EXPECT_EQ(Upload().Text(), R"({"data_ver":11})");
}

TEST_F(Login, ADamagedDeviceCopyIsKeptAsideAndTheServersIsUsed) {
    LogInOnceAndRelaunch();
    Files::Replace(PathConst::CacheLocalPreferencesPath(), "damaged");
    // The server's version 0 would lose to the device's copy if that could be read.
    LogIn(R"({"preferences": {"data_ver": 0, "level": 2}})");
    EXPECT_EQ(Save().Level(), 2);
    EXPECT_EQ(Files::Read(PathConst::CacheLocalPreferencesPath() + ".damaged"), "damaged");
}

TEST_F(Login, AnOfflineStartNeedsEveryCacheReadableThoughTheDocumentMayBeMissingOrDamaged) {
    LogInOnceAndRelaunch();
    const std::string document = PathConst::WssConfigDir() + "Wh1.bytes";
    for (const std::string& path :
         {PathConst::OperationConfigPath(), PathConst::CacheS2CLoginMsgPath(), PathConst::CacheServerPreferencesPath(),
          PathConst::CacheLocalPreferencesPath(), document}) {
        SCOPED_TRACE(path);
        const std::string content = Files::Read(path).value();
        // Each file is first cut to eight bytes and then removed, and is restored before the next
        // round, so that one cache at a time is bad. Only the document may be, since the game can
        // do without it.
        Files::Replace(path, content.substr(0, 8));
        EXPECT_EQ(WeakNetworkCtrl::Instance().IsCanOfflineMode(), path == document);
        std::filesystem::remove(path);
        EXPECT_EQ(WeakNetworkCtrl::Instance().IsCanOfflineMode(), path == document);
        Files::Replace(path, content);
    }
    EXPECT_TRUE(StartOffline());
}

TEST_F(Login, AReplyThatComesAfterTheOfflineStartIsAnOnlineRelogin) {
    LogInOnceAndRelaunch();
    // The request is on its way when the game starts offline, so its reply meets a game already
    // running. It counts as a relogin, and the optional update does not hold it up.
    Connect();
    ASSERT_TRUE(StartOffline());
    Receive(LoginReply(R"({"update": {"must": false}})"));
    EXPECT_THAT(logins, ElementsAre(WeakNetwork_LoginSucceed, Login_ReloginSucceed));
    RunSeconds(6.1);
    EXPECT_THAT(Socket().Sent("C2S_heartbeat"), SizeIs(1));
}

TEST_F(Login, OneHeartbeatIsOutAtATimeAndEachAnswerSetsTheServersClock) {
    Launch();
    LogIn();
    // A second login must not start a second heartbeat beside the first.
    LogIn();
    EXPECT_EQ(DateTimeMgr::Instance().GetServerCurrTimestamp(), 1772452900);
    // The first heartbeat stays unanswered, so no other follows in 20 seconds; once it is
    // answered, the next is out within 6.
    RunSeconds(20);
    EXPECT_THAT(Socket().Sent("C2S_heartbeat"), SizeIs(1));

    Receive(R"({"type":"S2C_heartbeat","data":{"time":1800000000}})");
    EXPECT_EQ(DateTimeMgr::Instance().GetServerCurrTimestamp(), 1800000000);
    RunSeconds(6);
    EXPECT_THAT(Socket().Sent("C2S_heartbeat"), SizeIs(2));

    // An answer without a time leaves the clock as it is instead of setting it to zero.
    Receive(R"({"type":"S2C_heartbeat","data":{}})");
    EXPECT_GE(DateTimeMgr::Instance().GetServerCurrTimestamp(), 1800000000);
}

TEST_F(Login, TheSignInWindowStaysUntilTheAccountIsBound) {
    Launch();
    Send(UICtrlMsg::C_OpenLoginUI);
    Tap(At(Window("LoginUI"), "btn_googleLogin"));
    EXPECT_TRUE(channel->lastCalls.contains("googleLogin"));
    EXPECT_TRUE(IsOpen("LoginUI"));
    // Tapping the button only starts the sign-in on the platform's side; this message reports the
    // account as bound and closes the window.
    Send(BindLoginTokenFinish);
    EXPECT_FALSE(IsOpen("LoginUI"));
}

}  // namespace
}  // namespace Testing
