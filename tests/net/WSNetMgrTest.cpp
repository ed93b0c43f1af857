// Frames, envelopes, the socket manager's states, and the delivery of received messages.
#include <random>

#include "net/Client.h"
#include "net/JsonEncryptUtil.h"
#include "net/NetUtil.h"
#include "net/messages/BalanceMessages.h"
#include "net/messages/InfoMessages.h"
#include "net/messages/SocialMessages.h"
#include "net/messages/SpareMessages.h"
#include "server/Frames.h"

namespace Testing {
namespace {

using namespace std::string_literals;
using namespace JsonEncryptUtil;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using Connection = ScriptedClientTest;

TEST_F(Connection, FramesTakeTheFormThatTheirSizeAndSchemeCallFor) {
    Launch();
    // The first byte tells the form: 0 is followed by plain JSON and 1 by compressed JSON. Up to
    // 128 bytes stay plain; 129 are compressed.
    EXPECT_EQ(NoEncryptLZ4JsonProto(std::string(128, 'a')), '\0' + std::string(128, 'a'));
    EXPECT_EQ(NoEncryptLZ4JsonProto(std::string(129, 'a')).front(), 1);
    const std::string compressed = NoEncryptLZ4JsonProto(std::string(300, 'a'));
    // The four bytes after the marker hold the uncompressed length, lowest byte first: 300 is
    // 0x012c, so 2c 01 00 00.
    EXPECT_EQ(compressed.substr(0, 5), "\x01\x2c\x01\0\0"s);
    EXPECT_EQ(DecodeFrame(compressed), std::string(300, 'a'));

    const std::string encrypted = Encrypt("{}", "C2S_heartbeat"s.size());
    // An encrypted frame begins with the length of its filler. Here 29 filler characters occupy
    // bytes 1 to 29, so the ciphertext starts at 30. The assertion stops the test if those offsets
    // do not hold.
    ASSERT_EQ(encrypted.front(), 29);
    EXPECT_THAT(encrypted.substr(1, 29), testing::MatchesRegex("[0-9a-z]+"));
    EXPECT_EQ(encrypted.substr(30), Aes::Encrypt("{}", kCipherKey));
    EXPECT_EQ(DecodeFrame(encrypted), "{}");
}

// The server reads at most a mebibyte of JSON, so a larger message is refused here rather than sent and lost.
TEST_F(Connection, NoMessageGoesOutThatTheServerCannotRead) {
    Launch();
    LogIn();
    // A text of exactly the limit passes both encoders and the server's decoder; one character
    // more makes both encoders throw.
    const std::string largest(LZ4Helper::kMaxSize, 'a');
    EXPECT_EQ(Server::DecodeFrame(NoEncryptLZ4JsonProto(largest), std::nullopt), largest);
    EXPECT_EQ(Server::DecodeFrame(Encrypt(largest, 13), kCipherKey), largest);
    EXPECT_THROW(NoEncryptLZ4JsonProto(largest + 'a'), std::length_error);
    EXPECT_THROW(Encrypt(largest + 'a', 13), std::length_error);

    C2S_preferences upload;
    // The text alone would just fit, but the JSON around it takes the message over the limit.
    upload.data = JsonValue::Parse(R"({"k":")" + largest + R"("})");
    const size_t framesBefore = Socket().frames.size();
    // Send turns the exception into false and one log line, and no part of the message reaches the
    // socket.
    EXPECT_FALSE(upload.Send());
    EXPECT_EQ(Socket().frames.size(), framesBefore);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("[WSNetMgr]SendRequest: C2S_preferences Exception: ")));
}

TEST_F(Connection, AShortOrCorruptFrameIsLoggedAndDroppedWithoutSpoilingTheStartUp) {
    Launch();
    Connect();
    // Without its 5 header bytes this is the bare LZ4 block for 300 characters, which can be put
    // behind lengths that are wrong.
    const std::string block = NoEncryptLZ4JsonProto(std::string(300, 'a')).substr(5);
    // In order: nothing at all, a marker without content, a length cut short, then lengths of 301,
    // 299, 0 and the 32-bit maximum for a block of 300. The eighth states its length of 1048577
    // truthfully but is one byte over the limit. The ninth promises 32 filler characters and has
    // 5, and the last has a ciphertext that is not a whole number of AES blocks.
    const std::string frames[] = {"",
                                  "\0"s,
                                  "\x01\x2c"s,
                                  "\x01\x2d\x01\0\0"s + block,
                                  "\x01\x2b\x01\0\0"s + block,
                                  "\x01\0\0\0\0"s + block,
                                  "\x01\xff\xff\xff\xff"s + block,
                                  "\x01\x01\0\x10\0"s + *Lz4::Compress(std::string((1 << 20) + 1, 'a')),
                                  "\x20short",
                                  Encrypt("{}", 9) + "x"};
    for (const std::string& frame : frames) Socket().binaryReceived(Socket(), frame);
    // Each frame must give exactly one error, and the state stays at logging in, so a good reply
    // could still follow.
    EXPECT_THAT(log.errors, SizeIs(std::size(frames)));
    EXPECT_EQ(Net().State(), WSNetState::Logining);
}

TEST(Envelope, PayloadsKeepNullApartFromEmpty) {
    C2S_set_personal token;
    token.data.firebase_token = "t";
    C2S_update_usd cash;
    // The float must be written as 0.1, without the digits that widening it to double would show.
    // A position becomes an array, and a missing one is null.
    cash.data = {0.1f, "T_3_C", ConfPos{"T", 3, "C"}, ConfPos{"L", 0, "day"}, nullptr};

    // A message without a payload sends null, one whose payload has no fields sends {}, and an
    // unset field is sent as null, not left out.
    EXPECT_EQ(ToJsonText(C2S_heartbeat()), R"({"type":"C2S_heartbeat","data":null})");
    EXPECT_EQ(ToJsonText(C2S_daily_check_in()), R"({"type":"C2S_daily_check_in","data":{}})");
    EXPECT_EQ(ToJsonText(C2S_reward_control().data), R"({"switch":0,"game":null})");
    EXPECT_EQ(ToJsonText(token.data),
              R"({"nick":null,"icon":null,"sex":null,"mobile":null,"email":null,"firebase_token":"t"})");
    EXPECT_EQ(ToJsonText(cash.data), R"({"change":0.1,"from":"T_3_C","conf_pos":["T",3,"C"],)"
                                     R"("day_limit_conf_pos":["L",0,"day"],"total_limit_conf_pos":null})");
}

// Null too: the key has come, so the part is there.
TEST(Envelope, TheCardBalancePartIsTheEmptyRecordWhateverItsKeyHolds) {
    for (const char* value : {R"({"PP": 1})", "[]", "3", R"("none")", "true", "null"}) {
        SCOPED_TRACE(value);
        const auto info =
            JsonValue::Parse(R"({"SPEC_COINs": )"s + value + R"(, "basic": {"USD": 4.5}})").As<S2C_info_data>();
        EXPECT_TRUE(info.SPEC_COINs);
        // The balance beside it must still be read, so an odd value under the first key does not
        // spoil the rest of the record.
        EXPECT_EQ(info.basic->USD, 4.5);
        EXPECT_EQ(ToJsonText(info.SPEC_COINs), "{}");
    }
    // Only a missing key leaves the part absent.
    EXPECT_FALSE(JsonValue::Parse("{}").As<S2C_info_data>().SPEC_COINs);
}

TEST_F(Connection, ConnectingAgainReplacesTheSocketAndDeafensTheManagerToTheOldOne) {
    using enum AppMsg;
    Launch();
    LogIn();
    // The reference stays good after the reconnect, because the fixture's list keeps the old
    // socket alive.
    FakeSocket& old = Socket();
    EXPECT_EQ(old.url, "wss://game.test/8006/lz4-skip/");

    Record(Net_StateUpdate, WebSocketServer_Disconnect, WebSocketServer_ConnectStart, WebSocketServer_ConnectSucceed,
           WebSocketServer_Exception);
    EXPECT_TRUE(Net().Connect(nullptr));
    // Refused, since the call before it has already begun a connection.
    EXPECT_FALSE(Net().Connect(nullptr));
    // The replaced socket reports an opening, a failure and a close. The list below holds no event
    // for them: the Disconnect in it comes from the replacement itself.
    old.opened(old);
    old.failed(old, "late");
    old.closed(old, 1000, "");
    EXPECT_TRUE(old.isClosed);
    EXPECT_THAT(heard, Are(Net_StateUpdate, WebSocketServer_Disconnect, Net_StateUpdate, Net_StateUpdate,
                           WebSocketServer_ConnectStart));
    EXPECT_TRUE(Net().isConnecting);

    heard.clear();
    Socket().opened(Socket());
    LoseConnection();
    // Losing an open connection is told twice, first as a disconnect and then as an exception,
    // each after its own state update.
    EXPECT_THAT(heard, Are(Net_StateUpdate, WebSocketServer_ConnectSucceed, Net_StateUpdate, WebSocketServer_Disconnect,
                           Net_StateUpdate, WebSocketServer_Exception));
}

TEST_F(Connection, SendingNeedsALoginANetworkAndARegisteredName) {
    Launch();
    Connect();
    // The socket is open, but the login has not been answered yet, so other messages are held
    // back.
    EXPECT_FALSE(C2S_daily_check_in().Send());
    Receive(LoginReply());
    EXPECT_TRUE(C2S_daily_check_in().Send());
    EXPECT_FALSE(C2SJsonProto<EmptyRecord>("C2S_unheard_of").Send());
    // Only the field changes, and no status message goes out, so Send itself has to ask the
    // channel.
    channel->hasNetwork = false;
    EXPECT_FALSE(C2S_daily_check_in().Send());
    EXPECT_THAT(Socket().Sent("C2S_daily_check_in"), SizeIs(1));
}

TEST_F(Connection, AnUnparsableMessageIsAStartUpErrorOnlyBeforeTheGameHasStarted) {
    Launch();
    LogIn();
    Record(AppMsg::WebSocket_PreferencesParseError);
    Receive(R"({"type":"S2C_unheard_of"})");
    // A type that is not known is ignored and is no error.
    EXPECT_THAT(log.errors, IsEmpty());

    // Four ways to fail: broken JSON, an array in place of an object, no type, and a known type
    // whose field has the wrong kind of value.
    for (const char* text : {"{", "[]", R"({"data":{}})", R"({"type":"S2C_heartbeat","data":{"time":[]}})"})
        Receive(text);
    EXPECT_THAT(heard, SizeIs(4));
    EXPECT_EQ(Net().State(), WSNetState::PreferencesParseError);

    StartGame();
    Receive("{");
    EXPECT_THAT(heard, SizeIs(4));
    // The fifth bad message is still logged, but once the game has started it no longer raises the
    // start-up error, so heard stays at 4.
    EXPECT_THAT(log.errors, SizeIs(5));
}

TEST_F(Connection, TheLogShowsNoSecretOfAnyMessageSentRefusedReceivedOrBroken) {
    Launch();
    C2S_verify_code request;
    request.data = {"+15550100777", "424242"};
    // Refused, because nobody is logged in yet; the same request after the login goes out.
    request.Send();
    LogIn();
    request.Send();
    LogIn();
    Receive(LoginReply("{}", "no"));
    // Cut off after 300 characters, so that the reply cannot be parsed.
    Receive(LoginReply().substr(0, 300));
    Receive(R"({"type":"S2C_unheard_of","data":{"uid":"secret-uid"}})");

    // Checked first, because the searches below would also succeed on an empty log.
    EXPECT_THAT(log.lines, Contains(HasSubstr("[WSNetMgr]SendRequest: C2S_verify_code")));
    // 15550100 is the part that the number in the request and the one in the login reply have in
    // common.
    for (const char* secret : {"secret-uid", "someone@example.com", "15550100", "424242"}) {
        EXPECT_THAT(log.lines, Not(Contains(HasSubstr(secret))));
    }
}

TEST_F(Connection, ABurstIsDispatchedTenAFrameTierByTierWhateverAListenerThrows) {
    Launch();
    WSNetDispatcher& dispatcher = WSNetDispatcher::Instance();
    std::vector<int> calls;
    // Although it is added first, the once-only listener runs after the ordinary one: the calls
    // begin 0, -1. It is then gone, so -1 appears once.
    dispatcher.AddOnceListener(WSNetMsg::S2C_verify_code, [&] { calls.push_back(-1); });
    dispatcher.AddListener(WSNetMsg::S2C_verify_code,
                           [&](const S2C_verify_code& reply) { calls.push_back(reply.data->status); });
    // This listener expects another class than the one that arrives, so it fails for every message
    // and -2 is never noted. The listeners after it must still be called.
    dispatcher.AddPriorityListener(WSNetMsg::S2C_verify_code, [&](const S2C_heartbeat&) { calls.push_back(-2); });
    for (int i = 0; i < 25; ++i) {
        S2C_verify_code reply;
        reply.data.Ensure().status = i;
        Net().ClientSimulationSendServerMsg(reply);
    }

    RunFrames();
    // Ten messages fit in a frame: statuses 0 to 9, and the single -1. The next two frames deliver
    // 10 and 5, which makes 25 + 1 = 26 calls.
    EXPECT_THAT(calls, ElementsAre(0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    RunFrames(2);
    EXPECT_THAT(calls, SizeIs(26));
    EXPECT_THAT(log.errors, SizeIs(25));  // The listener that asks for the wrong class.
}

// Damages a text at the level of its bytes, or of its JSON values, which gets further in.
class Mutator {
public:
    std::string Bytes(std::string text) {
        // Makes one to three edits. A cut can leave the text empty, and the loop then stops,
        // because Below must not be given 0.
        for (size_t edits = 1 + Below(3); edits > 0 && !text.empty(); --edits) {
            // One edit in four aims at the first six bytes, where a frame keeps its marker and
            // length; otherwise a long frame would rarely be hit there.
            const size_t at = Below(Below(4) == 0 ? std::min<size_t>(text.size(), 6) : text.size());
            switch (Below(4)) {
                case 0: text[at] = static_cast<char>(Below(256)); break;
                case 1: text.erase(at, 1 + Below(16)); break;
                case 2: text.insert(at, text.substr(Below(text.size()), 1 + Below(16))); break;
                default: text.resize(at);
            }
        }
        return text;
    }

    std::string Values(const std::string& text) {
        // Among these are both ends of the 32-bit integer range, numbers too large for a float or
        // an int, empty values, and texts that look like a path, an error code or a message type.
        static const Json oddities =
            Json::parse(R"([null, true, -1, 2147483647, -2147483648, 1e300, -1e38, "", "../x", [],
            [null], {}, {"a":null}, "MUST UPDATE", "RELOGIN MUST DELAY", "S2C_info"])");
        Json message = Json::parse(text);
        Json* value = &message;
        // Walks down to a random value and replaces it. The first step is always taken, so the
        // message as a whole is never swapped out. Each further step is taken three times in four,
        // and a plain or empty value ends the walk.
        while (value->is_structured() && !value->empty() && (value == &message || Below(4) != 0)) {
            // Seven walks in eight go into the payload; the others may hit the type or the error
            // text.
            const bool toPayload = value == &message && Below(8) != 0;
            value = toPayload ? &message["data"] : &*std::next(value->begin(), static_cast<int>(Below(value->size())));
        }
        *value = oddities[Below(oddities.size())];
        return message.dump();
    }

    size_t Below(size_t limit) { return random_() % limit; }

private:
    // The seed is fixed, so every run makes the same damage and a failure can be repeated.
    std::mt19937 random_{20260302};
};

TEST_F(Connection, TenThousandMutatedFramesLeaveTheClientAbleToLogIn) {
    Launch();
    LogIn();
    const std::string messages[] = {
        LoginReply(R"({"must_delay": 1, "update": {"must": false}, "extra_fields": {"basic": {"USD": 1}, "invite": {}},
                       "preferences": {"storeList": [{"id": 201}], "life": {"a": 1}}})"),
        R"({"type":"S2C_info","err":"","data":{"basic":{"credit":1,"USD":2,"gifts_switch":true,"SPEC_COIN":{"PP":1}},
            "invite":{"count":2,"friends":["a"]},"personal":{"nick":"n"},"rank_commision":[{"pending_commission":{"a":1}}]}})",
        R"({"type":"S2C_heartbeat","err":"","data":{"time":1772452800}})",
        R"({"type":"S2C_invited","err":"","data":{"invited":1,"credit":2}})",
        R"({"type":"S2C_update_credit","err":"","data":{"credit":9}})",
        R"({"type":"S2C_update_usd","err":"","data":{"usd":0.5}})",
        R"({"type":"S2C_update_spec_coin","err":"","data":{"type":"GP","spec_coin":1.5}})",
        R"({"type":"S2C_broadcast","err":"","data":{"pri":1,"msg":{"def":"hello"}}})",
    };

    testing::internal::CaptureStderr();  // Thousands of error lines.
    Mutator mutate;
    for (int i = 0; i < 10000; ++i) {
        // Half of the messages come before the game has started and half after it, because a bad
        // message is handled differently in each phase.
        if (i == 5000) StartGame();
        std::string text = messages[mutate.Below(std::size(messages))];
        // A third of the messages have a value replaced, a third have their text damaged before it
        // is framed, and a third have the finished frame damaged.
        const size_t level = mutate.Below(3);
        if (level == 0) text = mutate.Values(text);
        if (level == 1) text = mutate.Bytes(text);
        std::string frame = mutate.Below(2) ? NoEncryptLZ4JsonProto(text) : Encrypt(text, mutate.Below(30));
        if (level == 2) frame = mutate.Bytes(frame);
        Socket().binaryReceived(Socket(), frame);
        RunFrames();
    }
    testing::internal::GetCapturedStderr();

    // Errors from the damaged messages are expected. Only those of the next run count.
    log.errors.clear();
    Quit();
    // The new run uses the same data folder, so it also shows that nothing harmful was saved. The
    // stored document must still be the original one.
    Launch();
    LogIn();
    EXPECT_THAT(logins, ElementsAre(CtrlMsg::Login_Succeed));
    EXPECT_EQ(StoredDocument(), kDocument);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST(BinaryMemoryStream, ReadsBackWhatItWroteAndPadsAShortRead) {
    BinaryMemoryStream stream;
    stream.WriteUTF8String("abc");
    // The length takes two bytes, so 65535 is the most it can state. The refused write leaves
    // nothing behind, as the bytes below show.
    EXPECT_THROW(stream.WriteUTF8String(std::string(65536, 'a')), std::length_error);
    EXPECT_EQ(stream.Bytes(), "\x03\0abc"s);
    stream.WriteULong(UINT64_MAX - 1);
    stream.WriteShort(0x0102);

    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadUTF8String(), "abc");
    EXPECT_EQ(stream.ReadULong(), UINT64_MAX - 1);
    // Only the two bytes 02 01 are left for a four-byte read. The missing upper ones count as
    // zero, which gives 0x0102.
    EXPECT_EQ(stream.ReadInt(), 0x0102);
    // At the end of the stream the length itself reads as 0, so the text is empty.
    EXPECT_EQ(stream.ReadUTF8String(), "");
    // Swapping the bytes of 1 gives 0x01000000, which is 16777216.
    EXPECT_EQ(NetEndianUtil::NetworkToHostOrder(1u), 16777216u);
}

}  // namespace
}  // namespace Testing
