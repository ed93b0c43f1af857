// What strangers can make the server send a player, and what a player's list of friends costs, stay small however long
// the names and pictures of those friends are.
#include <gmock/gmock.h>

#include "runtime/io/CipherKey.h"
#include "server/Client.h"
#include "server/Connection.h"
#include "support/Play.h"

namespace Testing {
namespace {

using Server::Json;
using testing::HasSubstr;

std::size_t Size(const std::vector<Json>& messages) {
    std::size_t size = 0;
    for (const Json& message : messages) size += message.dump().size();
    return size;
}

// Ann has 200 friends, whose names and pictures are 4,096 control characters each, as an older server let them keep;
// each takes six bytes in JSON. A bystander, no friend of hers, asks for its balance between the steps of each test.
class LongFriendList : public testing::Test {
protected:
    void SetUp() override {
        {
            Server::Service older({.dataDir = data_});
            Server::Client ann(older), friendOfAnn(older);
            code_ = ann.LogIn("ann")["invite_code"];
            const auto uid = [](int i) { return "friend-of-ann-" + std::to_string(i); };
            for (int i = 0; i < 200; ++i) {
                friendOfAnn.LogIn(uid(i));
                ASSERT_EQ(friendOfAnn.Tell("invited", {{"code", code_}})["err"], "") << i;
            }
            for (int i = 0; i < 200; ++i) {
                Json personal = Json::parse(older.ReadAccount(uid(i)))["personal"];
                personal.update({{"nick", std::string(4096, '\x01')}, {"icon", std::string(4096, '\x02')}});
                older.PatchAccount(uid(i), Json{{"personal", personal}}.dump());
            }
        }
        server_.emplace(data_, Arguments{"--plain"});
        key_ = Runtime::CipherKey::Load(data_);
        bystander_.emplace(Url(), key_);
        bystander_->LogIn("bystander");
    }

    std::string Url() const { return server_->ClientArguments().at(1); }

    void ExpectTheBystanderServed() {
        const Json answer = bystander_->Ask("info", {{"fields", {"basic"}}});
        EXPECT_EQ(answer.value("/data/basic/credit"_json_pointer, -1), 0) << answer.dump().substr(0, 200);
    }

    const std::filesystem::path data_ = Folder("server");
    std::string code_;
    std::optional<ServerProcess> server_;
    std::optional<Runtime::CipherKey> key_;
    std::optional<Server::Connection> bystander_;
};

TEST_F(LongFriendList, ASignUpPushesTheInviterOnlyWhatItChanged) {
    Server::Connection ann(Url(), key_), stranger(Url(), key_);
    ann.LogIn("ann");
    for (int i = 1; i <= 3; ++i) {
        stranger.LogIn("new-" + std::to_string(i));
        ASSERT_EQ(stranger.Ask("invited", {{"code", code_}})["err"], "");
        ann.Send("heartbeat");  // Answered after what the sign-up pushed to her.
        Server::Settle();
        const std::vector<Json> pushed(ann.received.begin(), ann.received.end() - 1);
        ann.received.clear();
        EXPECT_LT(Size(pushed), 32u << 10) << "bytes, after sign-up " << i;
        ASSERT_EQ(pushed.size(), 1u);
        const Json& info = pushed[0].at("data");
        EXPECT_EQ(info.value("/invite/count"_json_pointer, 0), 200 + i);
        EXPECT_EQ(info.value("/invite_wakeup/summary/count"_json_pointer, 0), 200 + i);
        EXPECT_TRUE(info.contains("basic"));
        EXPECT_FALSE(info.contains("rank_commision"));
        ExpectTheBystanderServed();
    }
}

TEST_F(LongFriendList, APersonalFieldPastItsBoundIsRefusedAndChangesNothing) {
    Server::Connection stranger(Url(), key_);
    stranger.LogIn("friend-of-ann-1");
    const auto personal = [&] { return stranger.Ask("info", {{"fields", {"personal"}}})["data"]["personal"]; };
    const struct {
        const char* field;
        std::size_t most;
    } bounds[] = {{"nick", 128},  {"icon", 1024},  {"sex", 16},
                  {"mobile", 32}, {"email", 254}, {"firebase_token", 256}};
    for (const auto& [field, most] : bounds) {
        const char* other = field == std::string("nick") ? "email" : "nick";
        for (const std::string& value : {std::string(most + 1, 'a'), std::string(4096, 'a'), std::string("a\nb"),
                                         std::string("a\x7f") + "b", std::string(1, '\0')}) {
            const Json before = personal();
            const Json answer = stranger.Ask("set_personal", {{other, "fine"}, {field, value}});
            EXPECT_THAT(answer.value("err", ""), HasSubstr(field)) << value.size() << " bytes";
            EXPECT_TRUE(personal() == before) << field << ", " << value.size() << " bytes";
        }
        const std::string longest = "\u00e9" + std::string(most - 2, 'a');  // Bytes, not characters, are counted.
        ASSERT_EQ(stranger.Ask("set_personal", {{field, longest}})["err"], "") << field;
        EXPECT_TRUE(personal()[field] == longest) << field;
    }
    ExpectTheBystanderServed();
}

// Her friends are given out as she asks for them, with the names and pictures that they kept cut to their bounds.
TEST_F(LongFriendList, FriendsAreListedOnlyAsAskedAndWithinTheirBounds) {
    Server::Connection ann(Url(), key_);
    ann.LogIn("ann");
    const auto describe = [&](const Json& uids) { return ann.Ask("friends_info", {{"uids", uids}}); };
    EXPECT_EQ(describe(Json::array())["data"]["result"], Json::array());
    ExpectTheBystanderServed();

    // Friends are "friend-" and a number: Ann is the first account, her friends the next 200, the bystander after them.
    const Json asked = {"friend-202", "friend-1", "friend-999999", "friend-4", "friend-4", 17, "friend-6", "friend-0"};
    const Json answer = describe(asked);
    const Json& result = answer["data"]["result"];
    ASSERT_EQ(result.size(), 2u) << answer.dump().substr(0, 300);
    EXPECT_EQ(result[0]["uid"], "friend-4");
    EXPECT_EQ(result[1]["uid"], "friend-6");
    for (const Json& described : result) {
        EXPECT_TRUE(described["nick"] == std::string(128, '\x01')) << described["nick"].dump().size() << " bytes";
        EXPECT_TRUE(described["icon"] == "") << "a cut address would lead elsewhere";
    }
    EXPECT_LT(answer.dump().size(), 4u << 10);
    ExpectTheBystanderServed();

    const Json list = ann.Ask("info", {{"fields", {"rank_commision"}}})["data"]["rank_commision"];
    ASSERT_EQ(list.size(), 200u);
    EXPECT_TRUE(list[0]["nick"] == std::string(128, '\x01'));
    EXPECT_LT(list.dump().size(), 256u << 10);
    ExpectTheBystanderServed();
}

}  // namespace
}  // namespace Testing
