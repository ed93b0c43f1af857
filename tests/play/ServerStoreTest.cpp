// What the server's database keeps across versions of the server, and who may read the programs' files.
#include <sqlite3.h>
#include <sys/stat.h>

#include <csignal>
#include <ctime>
#include <map>

#include "runtime/base/Format.h"
#include "runtime/io/CipherKey.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"
#include "server/Connection.h"
#include "support/Play.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Runtime::Format;
using Server::Json;
using testing::HasSubstr;

// The database as another program sees it: an older server, an operator's look, or a test that plays one.
class Database {
public:
    // One that keeps its journal leaves it beside the file when it closes, as a server that was killed does.
    explicit Database(const fs::path& file, bool keepsJournal = false) {
        sqlite3_open(file.c_str(), &database_);
        // SQLite normally moves the journal into the database file and deletes it when the last
        // connection closes; this setting turns that off for this connection.
        if (keepsJournal) sqlite3_db_config(database_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // The destructor closes the handle, so a copy would close it a second time.
    Database(const Database&) = delete;
    ~Database() { sqlite3_close(database_); }

    // The first column of the first row, or "" when there is none.
    std::string Run(const std::string& sql, std::initializer_list<std::string> arguments = {}) {
        sqlite3_stmt* statement = nullptr;
        // Only the first statement in the text is compiled, so pass one statement per call. The
        // arguments fill its question marks in order.
        EXPECT_EQ(sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        int position = 0;
        for (const std::string& argument : arguments) {
            // SQLite counts parameters from 1, hence the increment before use. SQLITE_TRANSIENT
            // makes it keep its own copy of the text.
            sqlite3_bind_text(statement, ++position, argument.c_str(), -1, SQLITE_TRANSIENT);
        }
        // One step is enough: it carries out a write completely, or fetches the first row of a
        // query.
        const int status = sqlite3_step(statement);
        EXPECT_TRUE(status == SQLITE_ROW || status == SQLITE_DONE) << sql << ": " << sqlite3_errmsg(database_);
        // An SQL NULL also yields a null pointer, so it reads as "" just as a missing row does.
        const unsigned char* text = status == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
        // Copied before the statement is finalized, which frees the text that SQLite returned.
        std::string result = text ? reinterpret_cast<const char*>(text) : "";
        sqlite3_finalize(statement);
        return result;
    }

    // A missing document comes back as a null Json, which differs from a stored empty object.
    Json Document(const std::string& name) {
        const std::string text = Run("SELECT json FROM documents WHERE name = ?", {name});
        return text.empty() ? Json() : Json::parse(text);
    }
    // Replaces the whole document. To change one member, read it with Document, alter it and put
    // it back, as the cases below do.
    void Put(const std::string& name, const Json& value) {
        Run("INSERT OR REPLACE INTO documents (name, json) VALUES (?, ?)", {name, value.dump()});
    }

private:
    sqlite3* database_ = nullptr;
};

// pexa-server, and one connection to it: on ws, or on wss with a certificate and its key.
struct RunningServer {
    explicit RunningServer(const fs::path& data, bool plain = true, const Arguments& more = {})
        : process(data, (plain ? Arguments{"--plain"} : Arguments{}) + more),
          connection(process.ClientArguments().at(1), plain ? Runtime::CipherKey::Load(data) : std::nullopt) {}

    // Must stay declared before the connection: members are built in this order, and the
    // connection needs the address of a running server and, on ws, the key in its folder. On
    // destruction the connection goes first.
    ServerProcess process;
    Server::Connection connection;
};

// Gives the permission bits alone, such as "600"; the mask removes the file type. A file that is
// not there reads as "missing" and so fails a comparison with a mode.
std::string Octal(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%03o", status.st_mode & 0777);
    return text;
}

TEST(ServerStore, WhatAnOlderServerWritesBackIntoARecordReplacesNothingKeptApart) {
    const fs::path data = Folder("server");
    const Json save = {{"coin", 70'240}, {"data_ver", 7}, {"shopList", {1, 2, 3}}};
    {
        RunningServer server(data);
        server.connection.LogIn("ann");
        EXPECT_EQ(server.connection.Ask("preferences", save)["err"], "");
        // Status goes up as a list of names and values but is stored as one object, {"user_lv":
        // "6"}, which the end of the case checks.
        server.connection.Ask("user_status", {{"status", {{{"name", "user_lv"}, {"value", "6"}}}}});
        server.connection.Ask("user_event", {{"events", {{{"e", "bus_click"}, {"times", 3}}}}});
        server.connection.LogIn("bob");
        server.connection.Ask("preferences", {{"coin", 1}, {"data_ver", 2}});
        EXPECT_EQ(server.process.Stop(SIGTERM), 0);
    }
    {
        Database database(data / "server.db");
        EXPECT_EQ(database.Run("PRAGMA user_version"), "3");
        // An older server finds none of the members in Ann's record and writes empty ones back. Bob played on one,
        // which kept his later uploads in his record.
        Json ann = database.Document("account/1");
        // Only the records change; the format stays 3. The server must therefore notice the
        // members inside a record by themselves, without a format upgrade to prompt it.
        ann.update({{"preferences", Json::object()}, {"status", Json::object()}, {"events", Json::object()}});
        database.Put("account/1", ann);
        Json bob = database.Document("account/2");
        // Bob's record now has data_ver 8 against the 2 stored apart, and the record's save must
        // win. Ann's is empty and must lose to her stored version 7.
        bob["preferences"] = {{"coin", 900}, {"data_ver", 8}};
        database.Put("account/2", bob);
    }
    {
        RunningServer server(data);
        EXPECT_EQ(server.connection.LogIn("ann")["preferences"], save);
        EXPECT_EQ(server.connection.LogIn("bob")["preferences"], Json({{"coin", 900}, {"data_ver", 8}}));
        EXPECT_EQ(server.process.Stop(SIGTERM), 0);
        const std::string complaints = server.process.Complaints();
        EXPECT_THAT(complaints,
                    HasSubstr("Account 1 holds preferences both in its record and apart: kept the one kept"));
        EXPECT_THAT(complaints, HasSubstr("Account 1 holds events both in its record and apart: kept the one kept"));
        EXPECT_THAT(complaints,
                    HasSubstr("Account 2 holds preferences both in its record and apart: kept the record's"));
    }
    Database database(data / "server.db");
    EXPECT_EQ(database.Document("account/1/status"), Json({{"user_lv", "6"}}));
    EXPECT_EQ(database.Document("account/1/events"), Json({{"bus_click", 3}}));
    // The member must also be gone from the record, not merely be passed over when she logs in.
    EXPECT_FALSE(database.Document("account/1").contains("preferences"));
}

// As a later server leaves it: stopped; killed, with its journal beside it, which holds the format itself, and the
// journal's index; and killed, with the index lost since, which a reader would have to make again.
TEST(ServerStore, ADatabaseOfALaterFormatIsRefusedAndLeftAsItIs) {
    const struct {
        const char* name;
        // Both are expectations about files: a killed server leaves server.db-wal, and the index
        // is server.db-shm.
        bool wasKilled, keepsIndex;
    } cases[] = {{"stopped", false, false}, {"killed", true, true}, {"killed, its index lost", true, false}};
    for (const auto& [name, wasKilled, keepsIndex] : cases) {
        SCOPED_TRACE(name);
        const fs::path data = Folder(wasKilled ? (keepsIndex ? "killed" : "unindexed") : "stopped");
        {
            RunningServer server(data);
            server.connection.LogIn("ann");
            // A process ended by a signal is reported as 128 plus the signal's number, so SIGKILL
            // gives 137.
            EXPECT_EQ(server.process.Stop(wasKilled ? SIGKILL : SIGTERM), wasKilled ? 128 + SIGKILL : 0);
        }
        // The temporary object closes the database at the end of this statement. In the killed
        // cases the new format number then stays in the journal, and a server that read only the
        // main file would miss it.
        Database(data / "server.db", wasKilled).Run("PRAGMA user_version = 99");
        // After a clean stop there is no such file, and removing a missing file is no error.
        if (!keepsIndex) fs::remove(data / "server.db-shm");
        ASSERT_EQ(fs::exists(data / "server.db-wal"), wasKilled);
        const auto digest = [&](const char* file) {
            // A missing file gets a digest as well, so one that the refused server created would
            // show up as a change.
            return Runtime::Digest::Sha256Hex(Runtime::Files::Read(data / file).value_or("missing"));
        };
        const char* files[] = {"server.db", "server.db-wal", "server.db-shm"};
        std::map<std::string, std::string> before;
        for (const char* file : files) before[file] = digest(file);
        // The digests would not reveal a file rewritten with the same bytes; its time of change
        // does.
        const fs::file_time_type changed = fs::last_write_time(data / "server.db");

        Process later("pexa-server", {"--data", data, "--listen", "127.0.0.1:0", "--plain"});
        // A server that starts prints a line; this one must exit without printing any, with status
        // 1 and its reason among the complaints.
        EXPECT_THROW(later.ReadLine(), std::runtime_error);
        EXPECT_EQ(later.Stop(SIGTERM), 1);
        EXPECT_THAT(later.Complaints(), HasSubstr("is of format 99, written by a later server; this one reads up to"));
        for (const char* file : files) EXPECT_EQ(digest(file), before[file]) << file;
        EXPECT_EQ(fs::last_write_time(data / "server.db"), changed);
    }
}

// A real SQLite reader from outside, and a second server on the same folder, take nothing from the server that
// holds the database: neither its journal, nor what it has answered when it is killed afterwards.
TEST(ServerStore, WhatTheServerHasAnsweredOutlivesOutsideReadersAndAKill) {
    const fs::path data = Folder("server"), tables = Folder("tables");
    // The chest request points at row 0, column "gift" of this table, which holds the same 100
    // that it asks for.
    ASSERT_TRUE(Runtime::Files::Replace(tables / "Prices.json", R"([{"gift": 100}])"));
    const Arguments arguments = {"--tables", tables};
    // Returns the credit stated in the answer. Repeating an id must bring back the earlier answer
    // and not pay again.
    const auto chest = [](Server::Connection& connection, const std::string& id) {
        const Json data = {{"change", 100}, {"conf_pos", {"Prices", 0, "gift"}}, {"request_id", id}};
        return connection.Ask("update_credit", data)["data"]["credit"];
    };
    {
        RunningServer server(data, true, arguments);
        server.connection.LogIn("ann");
        EXPECT_EQ(chest(server.connection, "before"), 100);
        EXPECT_EQ(server.process.Stop(SIGTERM), 0);
    }
    {
        RunningServer server(data, true, arguments);
        server.connection.LogIn("ann");
        EXPECT_EQ(chest(server.connection, "first"), 200);
        // Opens and closes the database while the server is using it; closing this outside
        // connection must not clear the journal away.
        EXPECT_EQ(Database(data / "server.db").Document("account/1")["credit"], 200);
        // Uses the same folder and the same address, so it fails when it tries to listen. The
        // checks after it show that the failed start did no harm to the first server's files.
        Process second("pexa-server", {"--data", data, "--listen", server.process.Address(), "--plain"});
        EXPECT_THROW(second.ReadLine(), std::runtime_error);
        EXPECT_EQ(second.Stop(), 1);
        // One line that names the address, without the networking library's source file.
        EXPECT_EQ(second.Complaints(),
                  "pexa-server: cannot listen on " + server.process.Address() + ": Address already in use\n");
        for (const char* journal : {"server.db-wal", "server.db-shm"}) EXPECT_TRUE(fs::exists(data / journal));
        EXPECT_EQ(chest(server.connection, "second"), 300);
        // The answer is already in the database when the client has it, so the kill on the next
        // line comes too late to lose it.
        EXPECT_EQ(Database(data / "server.db").Run("SELECT count(*) FROM answers WHERE request_id = 'second'"), "1");
        EXPECT_EQ(server.process.Stop(SIGKILL), 128 + SIGKILL);
    }
    RunningServer server(data, true, arguments);
    EXPECT_EQ(server.connection.LogIn("ann")["basic"]["credit"], 300);
    // The credit stays at 300 because the id is known; a second payment would make it 400.
    EXPECT_EQ(chest(server.connection, "second"), 300);
    // One each for "before", "first" and "second"; the repeat adds none.
    EXPECT_EQ(Database(data / "server.db").Run("SELECT count(*) FROM answers"), "3");
}

TEST(ServerStore, ASaveThatAnOlderServerLetGrowPastTheBoundIsStillStored) {
    const fs::path data = Folder("server");
    {
        RunningServer server(data);
        server.connection.LogIn("old");
        EXPECT_EQ(server.process.Stop(SIGTERM), 0);
    }
    Json save = {{"coin", 5}};
    // Keys 1 to 1504 and coin make 1505 members.
    for (int key = 1; key < 1505; ++key) save[Format("key{0}", key)] = key;
    {
        // The account as an older server kept it: the save inside the record.
        Database database(data / "server.db");
        Json record = database.Document("account/1");
        record["preferences"] = save;
        database.Put("account/1", record);
        // Removes the parts kept apart, so that the save in the record is the only one, and format
        // 0 makes the server take the database for an old one.
        database.Run("DELETE FROM documents WHERE name LIKE 'account/1/%'");
        database.Run("PRAGMA user_version = 0");
    }
    RunningServer server(data);
    auto& connection = server.connection;
    EXPECT_EQ(connection.LogIn("old")["preferences"].size(), 1505u);
    // The uploads go out in order to the same save. Changing members that exist is accepted, and a
    // null keeps key8 in place, so the count stays 1505. The last one adds a member and is refused
    // as a whole: coin remains 999 although changing it alone would have been allowed.
    const struct {
        Json upload;
        std::string err;
    } uploads[] = {
        {{{"coin", 999}}, ""},
        {{{"key7", "seven"}, {"key8", nullptr}}, ""},
        {{{"coin", 1000}, {"new", 1}}, "There is no room for more data"},
    };
    for (const auto& [upload, err] : uploads) EXPECT_EQ(connection.Ask("preferences", upload)["err"], err) << upload;
    const Json stored = connection.LogIn("old")["preferences"];
    EXPECT_EQ(stored.size(), 1505u);
    EXPECT_EQ(stored["coin"], 999);
    EXPECT_EQ(stored["key7"], "seven");
    EXPECT_FALSE(stored.contains("new"));
}

// A hostile client may put ids on any request, as many as it likes: only a request that moves money keeps its answer.
TEST(ServerStore, OnlyARequestThatMovesMoneyKeepsAnAnswerUnderItsId) {
    const fs::path data = Folder("server");
    const Json everyPart = {"basic", "personal",      "invite",           "invite_wakeup", "rank_commision",
                            "gifts", "redeem_cashes", "card_redemptions", "paypal_trial",  "SPEC_COIN_records"};
    const struct {
        const char* name;
        Json data;
    } requests[] = {
        {"info", {{"fields", everyPart}}},
        {"friends_info", {{"uids", Json::array({"friend-2"})}}},
        {"heartbeat", Json::object()},
        {"set_personal", {{"nick", "Ann"}}},
    };
    constexpr int kTimes = 100;
    {
        RunningServer server(data);
        server.connection.LogIn("ann");
        for (int time = 0; time < kTimes; ++time) {
            for (const auto& [name, request] : requests) {
                Json withId = request;
                // With 100 rounds and 50 ids per kind of request, each id is used twice: info-0 in
                // round 0 and again in round 50.
                withId["request_id"] = Format("{0}-{1}", name, time % (kTimes / 2));
                server.connection.Send(name, withId);
            }
        }
        Server::Settle();
        for (const Json& answer : server.connection.received) {
            EXPECT_EQ(answer["err"], "") << answer;
            // The second use of an id must be answered afresh, without the mark that a kept answer
            // carries.
            EXPECT_EQ(Server::Field::Any(answer["data"], "repeated"), Json()) << answer;
        }
        // The counterexample: a check-in pays a reward, so its answer is kept.
        EXPECT_EQ(server.connection.Ask("daily_check_in", {{"request_id", "check-in"}})["err"], "");
        EXPECT_EQ(server.process.Stop(SIGTERM), 0);
    }
    Database database(data / "server.db");
    // Joins the ids of all kept answers, so the comparison also proves that there is no other row.
    EXPECT_EQ(database.Run("SELECT group_concat(request_id) FROM answers"), "check-in");
}

// Answers kept by a server of the former format, which kept no times, are still kept and age from the move.
TEST(ServerStore, AnswersKeptInTheFormerFormatAreStillKept) {
    const fs::path data = Folder("server");
    Json answer;
    {
        RunningServer server(data);
        server.connection.LogIn("ann");
        answer = server.connection.Ask("daily_check_in", {{"request_id", "check-in"}});
        EXPECT_EQ(answer["err"], "");
        EXPECT_EQ(server.process.Stop(SIGTERM), 0);
    }
    {
        Database database(data / "server.db");
        // Rebuilds the table without its kept_at column. The rows wait in a second table, since
        // the old one must be dropped before its name can be used again; the format number goes
        // last, to make the server upgrade.
        for (const char* sql : {
                 "CREATE TABLE former AS SELECT serial, request_id, seq, answer FROM answers",
                 "DROP TABLE answers",
                 "CREATE TABLE answers (serial INTEGER NOT NULL, request_id TEXT NOT NULL, seq INTEGER NOT NULL, "
                 "answer TEXT NOT NULL, PRIMARY KEY (serial, request_id)) WITHOUT ROWID",
                 "CREATE INDEX answers_in_order ON answers (serial, seq)",
                 "INSERT INTO answers SELECT * FROM former",
                 "DROP TABLE former",
                 "PRAGMA user_version = 1",
             }) {
            database.Run(sql);
        }
    }
    // Taken before the server starts, so that the time given to the old answer can be bounded from
    // both sides.
    const std::int64_t moved = std::time(nullptr);
    RunningServer server(data);
    server.connection.LogIn("ann");
    // The repeat must equal the first answer in everything but this added mark.
    answer["data"]["repeated"] = true;
    EXPECT_EQ(server.connection.Ask("daily_check_in", {{"request_id", "check-in"}}), answer);
    EXPECT_EQ(server.process.Stop(SIGTERM), 0);

    Database database(data / "server.db");
    EXPECT_EQ(database.Run("PRAGMA user_version"), "3");
    const std::int64_t keptAt = std::stoll(database.Run("SELECT kept_at FROM answers WHERE request_id = 'check-in'"));
    EXPECT_GE(keptAt, moved);
    EXPECT_LE(keptAt, std::time(nullptr));
}

TEST(ServerStore, FilesAnOlderVersionLeftReadableByOthersBecomeTheirUsersAlone) {
    const fs::path server = Folder("server");
    const char* serverFiles[] = {"server.db", "server.db-wal", "server.db-shm", "server.key", "server.crt"};
    // The connections below use wss, so they need the certificate in the server's folder. The path
    // is set before the first of them is made.
    Runtime::Network::SetCaFile(server / "server.crt");
    {
        RunningServer running(server, false);
        running.connection.LogIn("ann");
        EXPECT_EQ(running.process.Stop(SIGKILL), 128 + SIGKILL);  // Leaves the journal files behind.
    }
    // Opens up the journal files left by the kill as well; a clean stop would have left none to
    // test.
    for (const char* file : serverFiles) fs::permissions(server / file, fs::perms(0644));
    {
        RunningServer running(server, false);
        running.connection.LogIn("ann");
        // Checked while the server runs, when the journal files exist.
        for (const char* file : serverFiles) EXPECT_EQ(Octal(server / file), "600") << file;
    }

    // The game keeps its own test server's files in its folder too.
    const fs::path game = Folder("game");
    // Played twice: the first game fills the folder, and the second has to correct the modes
    // changed in between.
    const auto play = [&] {
        GameProcess player(Arguments{"--data", game});
        player.ReachMainScreen();
        player.Write("quit\n");
        EXPECT_EQ(player.Stop(), 0) << player.Complaints();
    };
    play();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game)) {
        // Directories keep their execute bits, without which the walk could not enter them.
        fs::permissions(entry.path(), fs::perms(entry.is_directory() ? 0755 : 0644));
    }
    // The walk covers what is inside the folder but not the folder itself, which is therefore
    // changed here and checked separately below.
    fs::permissions(game, fs::perms(0755));
    play();
    int files = 0;
    EXPECT_EQ(Octal(game), "700");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game)) {
        EXPECT_EQ(Octal(entry.path()), entry.is_directory() ? "700" : "600") << entry.path();
        files += entry.is_regular_file();
    }
    // Guards against a loop that passes because it found next to nothing to check.
    EXPECT_GE(files, 8);
}

}  // namespace
}  // namespace Testing
