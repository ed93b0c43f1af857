/*
 * Checks the traffic between the game and its Android host in both directions, with a recording
 * host in place of the activity. Calls on the channel reach the host under prefixed names, and the
 * answers come from a map that each test fills. Callbacks arrive through the callback interface on
 * another thread and reach the subscribers in the next frame. The last test replaces the channel
 * with the base one, which has no host.
 */
#include "framework/core/app/AppConst.h"
#include "framework/core/messages/Subscriber.h"
#include "framework/utils/EncryptUtil.h"
#include "platform/Channel.h"
#include "support/Testing.h"

#include <thread>

namespace Corvel {
namespace {

using testing::ElementsAre;
using testing::Pair;

class RecordingHost : public HostActivity {
public:
    HostValue Call(const std::string& method, const HostArgs& args) override {
        calls.emplace_back(method, args);
        // A method without a prepared answer returns a default value, so tests need to fill in
        // only what they depend on.
        return answers[method];
    }

    std::map<std::string, HostValue> answers;
    std::vector<std::pair<std::string, HostArgs>> calls;
};

class AndroidChannelTest : public testing::Test {
protected:
    AndroidChannelTest() {
        // The prefix, the keys and the host are set before Init, which already calls the host.
        // Those first calls are cleared, so that a test sees only its own.
        AppProjectInfo_Frame::SDKApiPrefix = "pexa3";
        EncryptConst::AES_Key = EncryptConst::AES_IVector = "abcdefghijklmnop";
        HostActivity::Current = host;
        Channel::Init(nullptr);
        host.calls.clear();
    }

    RecordingHost host;
};

TEST_F(AndroidChannelTest, CallsTheHostByItsOwnNamesAndArguments) {
    BaseChannel& channel = Channel::Current();
    channel.clickInAppBuyBtn("iap_1");
    channel.showVideoAd("key", 3);
    channel.setAdLimitConfig("");
    channel.vibrate(20, 100);
    channel.onEventValue("time", 5, false);
    // The names and arguments are not passed on one to one: the second argument of showVideoAd and
    // the third of onEventValue are dropped, and the empty limit makes no call. The first number
    // of vibrate goes out as 64 bits.
    EXPECT_THAT(host.calls,
                ElementsAre(Pair("pexa3_clickInAppBtn", HostArgs{"iap_1"}), Pair("pexa3_showVideoAd", HostArgs{"key"}),
                            Pair("pexa3_vibrate", HostArgs{std::int64_t{20}, 100}),
                            Pair("pexa3_onEventValue", HostArgs{"time", 5})));
    EXPECT_EQ(Channel::CurrType(), ChannelType::NetRelease);
}

TEST_F(AndroidChannelTest, OnlyANewEnoughHostProtectsStrings) {
    BaseChannel& channel = Channel::Current();
    host.answers = {{"pexa3_sdk_int", 22}, {"pexa3_encryptedString", "the host's form"}};
    // At level 22 the host's answer is ignored and the text only has to survive the round trip;
    // from 23 on the host's form is used.
    EXPECT_EQ(channel.decryptedString("file", channel.encryptedString("file", "text", ""), ""), "text");
    host.answers["pexa3_sdk_int"] = 23;
    EXPECT_EQ(channel.encryptedString("file", "text", ""), "the host's form");
}

TEST_F(AndroidChannelTest, OpensOnlyWebAddresses) {
    Testing::LogCapture log;
    Channel::Current().openWebPage("file:///etc/passwd");
    // The address inside the update record is held to the same rule as a page. Each refusal logs
    // one error, hence two.
    Channel::Current().updateApp(R"({"url":"market://details"})");
    Channel::Current().openWebPage("https://example.com/terms");
    EXPECT_THAT(host.calls, ElementsAre(Pair("pexa3_openWebPage", HostArgs{"https://example.com/terms"})));
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(AndroidChannelTest, CallbacksFromAnotherThreadArriveInOrderInTheNextFrame) {
    std::vector<std::string> heard;
    Subscriber subscriber;
    for (const auto id :
         {ChannelRawMsg::OnVideoAdRewarded, ChannelRawMsg::OnVideoAdClosed, ChannelRawMsg::ShareSuccess}) {
        // The fallback "flag" marks a payload that is not a string, as with the share result.
        subscriber.Listen(ChannelDispatcher::Instance(), id,
                          [&](const Payload& payload) { heard.push_back(payload.GetOr<std::string>("flag")); });
    }
    std::thread([&api = Channel::Current().GetCBApi()] {
        api.Invoke("onVideoAdRewarded", "first");
        // "perhaps" is not a truth value, so it raises no message, while " True " is accepted
        // despite its spaces and capital.
        api.Invoke("shareSuccess", "perhaps");
        api.Invoke("shareSuccess", " True ");
        // The join makes sure that everything was handed over before the check that nothing has
        // been heard yet.
        api.Invoke("onVideoAdClosed", "last");
    }).join();
    EXPECT_TRUE(heard.empty());
    Testing::RunFrames();
    EXPECT_THAT(heard, ElementsAre("first", "flag", "last"));
}

TEST(BaseChannel, KeepsTheSecondOfItsFirstRunAsItsId) {
    Channel::Init(std::make_shared<BaseChannel>());
    EXPECT_EQ(Channel::Current().aid(), "1772452800");
    // Two seconds later the id is still that of the first call, so it is stored and not taken from
    // the clock anew.
    Testing::RunSeconds(2);
    EXPECT_EQ(Channel::Current().umid(), "1772452800");
    EXPECT_EQ(Channel::Current().langCode(), "en");
}

}  // namespace
}  // namespace Corvel
