/*
 * Runs the game and its server as real processes and judges them from outside, by exit status,
 * complaints, JSON dumps and the save. What one run leaves in the data folder, or on the server,
 * is what the next run of the same test finds, so the order of runs is part of each such test. A
 * shared pair of helpers covers the usual path: one plays, changes the save and quits, the other
 * starts again and looks for that change. The remaining tests are about bad arguments and scripts,
 * and about data folders that must be refused.
 */
#include "runtime/io/Files.h"
#include "support/Play.h"

namespace Testing {
namespace {

using Runtime::Paths::Data;
using testing::HasSubstr;

void ExpectStartedOnline(Player& game) {
    game.Run("until started");
    const Json dump = game.Dump();
    EXPECT_EQ(dump["started"], true);
    EXPECT_EQ(dump["online"], true);
    EXPECT_EQ(dump["errors"], 0);
}

// Starts, changes the save in a way that only this account has, and quits.
void PlayOnce(const Arguments& arguments, int signal = 0) {
    // A signal of 0 is an ordinary stop. With SIGTERM the status must still be 0, so the signal
    // has to lead to an orderly close that keeps the egg count.
    GameProcess game(arguments);
    ExpectStartedOnline(game);
    game.Run("set eggCount 7");
    EXPECT_EQ(game.Stop(signal), 0) << game.Complaints();
}

void ExpectSameAccount(const Arguments& arguments) {
    // The second run draws other random numbers, so a match can come only from what was stored.
    GameProcess game(arguments + Arguments{"--seed", "2"});
    ExpectStartedOnline(game);
    EXPECT_EQ(game.Save()["eggCount"], 7);
}

TEST(Start, ASecondRunIsTheSameAccountEvenAfterASignal) {
    PlayOnce({}, SIGTERM);
    ExpectSameAccount({});
}

TEST(Start, WhatTheWorldWritesAsItClosesIsInTheNextRunsSave) {
    {
        GameProcess game;
        // The 7 is a marker that the world must overwrite while closing. If the save were stored
        // before that write, the next run would still read 7.
        game.Run("until started\nset offlineShopPeopleCount 7");
        EXPECT_EQ(game.Stop(), 0) << game.Complaints();
    }
    GameProcess game;
    game.Run("until started");
    EXPECT_EQ(game.Save()["offlineShopPeopleCount"], 0);  // No bus came in the first run.
}

TEST(Start, WorksAgainstASeparateServer) {
    ServerProcess server(Folder("server"));
    PlayOnce(server.ClientArguments());
    ExpectSameAccount(server.ClientArguments());
}

TEST(Start, TheSameSeedAndTimeGiveTheSameDumps) {
    const auto play = [](const std::string& folder) {
        // Separate folders keep the second play from continuing the first. The dumps cover both
        // the middle of the start and 45 seconds of play.
        GameProcess game({"--data", Folder(folder)});
        game.Run("wait 0.1");
        Json dumps = {game.Dump()};
        game.Run("until started\nwait 45");
        dumps.push_back(game.Dump());
        return dumps;
    };
    EXPECT_EQ(play("first"), play("second"));
}

TEST(Start, WithTheServerGoneItStartsOfflineFromItsCache) {
    ServerProcess server(Folder("server"));
    PlayOnce(server.ClientArguments());
    // SIGKILL leaves the server no chance to say goodbye, and the client arguments now lead to an
    // address where nothing answers.
    server.Stop(SIGKILL);

    GameProcess game(server.ClientArguments());
    game.Run("until started");
    EXPECT_EQ(game.Dump()["online"], false);
    EXPECT_EQ(game.Save()["eggCount"], 7);
}

TEST(Start, WithNeitherServerNorCacheItOffersToReconnect) {
    ServerProcess server(Folder("server"));
    const std::string address = server.Address();
    server.Stop(SIGKILL);

    GameProcess game(server.ClientArguments());
    game.Run("until open ReconnectUI\nwait 0.5");
    game.Shot("ReconnectUI");
    EXPECT_EQ(game.Dump()["started"], false);

    // The waiting game keeps the address it was launched with, so the new server has to listen on
    // that same one.
    ServerProcess back(Folder("server"), {"--listen", address});
    game.Run("tap ReconnectUI/com_btnStatus/btn_retry\nuntil started\nuntil closed ReconnectUI");
    EXPECT_EQ(game.Dump()["online"], true);
}

TEST(CommandLine, AMistakeGivesOneSentenceAndAFailingExit) {
    // A plain file cannot have anything below it, which makes "file/below" a data folder that
    // cannot be created.
    Runtime::Files::Replace(Data() / "file", "");
    const struct {
        Arguments arguments;
        std::string script, complaint;
    } cases[] = {
        {{"--colour"}, "", "--colour"},
        {{"--switch", "NoSuchUI=on"}, "", "no switch named NoSuchUI"},
        {{"--switch", "RaffleUI"}, "", "NAME=on"},
        {{"--server", "ftp://x"}, "", "ws://"},
        {{"--data", Data() / "file/below"}, "", "Cannot write"},
        {{}, "# fine\nwait 1\ndance\n", "line 3"},
        {{}, "wait soon\n", "soon is not"},
        {{}, "until started\ntap NoSuchUI/btn\n", "NoSuchUI is not open"},
        {{}, "until started\nset coins 5\n", "line 2"},
        {{}, "until open NoSuchUI\n", "60 s"},
    };
    for (const auto& [arguments, script, complaint] : cases) {
        GameProcess game(arguments);
        if (!script.empty()) game.Write(script);
        EXPECT_EQ(game.Stop(), 1) << complaint;
        EXPECT_THAT(game.Complaints(), HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(game.Complaints(), '\n'), 1) << game.Complaints();
    }
}

// The server takes a time at launch only from the range of the game's own; past either end its sums of times would
// overflow. A mistake names its option, and nothing is served.
TEST(CommandLine, TheServerServesNothingOnAMistake) {
    // The ends 1 and 2147483647 serve, their neighbours 0 and 2147483648 do not. The long run of
    // nines fits no signed 64-bit integer, and 12o'clock must not pass as 12.
    const struct {
        Arguments arguments;
        std::string complaint;  // Empty: it serves.
    } cases[] = {
        {{"--listen", "nowhere"}, "--listen"},
        {{"--gifts", "maybe"}, "--gifts"},
        {{"--now", "-1"}, "--now"},
        {{"--now", "0"}, "--now"},
        {{"--now", "1"}, ""},
        {{"--now", "2147483647"}, ""},
        {{"--now", "2147483648"}, "--now"},
        {{"--now", "9223372036854775807"}, "--now"},
        {{"--now", "-9223372036854775808"}, "--now"},
        {{"--now", "99999999999999999999"}, "--now"},
        {{"--now", "12o'clock"}, "--now"},
    };
    for (const auto& [arguments, complaint] : cases) {
        SCOPED_TRACE(arguments.back());
        Process server("pexa-server", Arguments{"--data", Folder("server"), "--plain"} + arguments);
        std::string served;
        try {
            // A server that quits without printing makes this throw, which leaves served empty.
            served = server.ReadLine();
        } catch (const std::runtime_error&) {
        }
        // A serving process runs until it is told to end, while a refused one has ended by itself
        // and must keep its own status.
        const int status = server.Stop(served.empty() ? 0 : SIGTERM);
        if (complaint.empty()) {
            EXPECT_THAT(served, testing::StartsWith("listening on "));
            EXPECT_EQ(status, 0) << server.Complaints();
            continue;
        }
        EXPECT_EQ(served, "");
        EXPECT_NE(status, 0);
        EXPECT_THAT(server.Complaints(), HasSubstr(complaint));
    }
}

TEST(DataFolder, ASecondGameIsRefused) {
    GameProcess first;
    first.Run("until started");
    GameProcess second;
    EXPECT_EQ(second.Stop(), 1);
    EXPECT_THAT(second.Complaints(), HasSubstr("already running"));
}

TEST(DataFolder, OneWrittenUnderAnotherKeyIsRefusedUntouched) {
    // Maps each path to its contents, so an added, removed or altered file makes two maps differ.
    const auto contents = [] {
        std::map<std::string, std::optional<std::string>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Data())) {
            files[entry.path()] = Runtime::Files::Read(entry.path());
        }
        return files;
    };
    // The game process inherits these, so they must be set before it starts and removed before the
    // second game, which then runs with a different key.
    setenv("PEXA_AES_KEY", "abcdefghijklmnop", 1);
    setenv("PEXA_AES_IV", "ponmlkjihgfedcba", 1);
    PlayOnce({});
    unsetenv("PEXA_AES_KEY");
    unsetenv("PEXA_AES_IV");
    const auto before = contents();

    GameProcess game;
    EXPECT_EQ(game.Stop(), 1);
    EXPECT_THAT(game.Complaints(), HasSubstr("another key"));
    EXPECT_TRUE(contents() == before);
}

}  // namespace
}  // namespace Testing
