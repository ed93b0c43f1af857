// HTTP requests, and sockets that never get as far as opening.
#include "net/HttpMgr.h"
#include "runtime/io/WebSocket.h"
#include "runtime/render/Texture.h"
#include "support/WebServer.h"

namespace Testing {
namespace {

using namespace Corvel;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class Web : public testing::Test {
protected:
    // Every failure is noted as the same word and its response is dropped. The callback holds the
    // fixture, so it must not run after the test has ended.
    HttpMgr::Callback Note() {
        return [this](bool isError, const HttpResponse& response) {
            results.push_back(isError ? "failed" : response.body);
        };
    }

    WebServer web;
    LogCapture log;
    std::vector<std::string> results;
};

TEST_F(Web, OnlyA200ThatDoesNotSayErrorIsASuccess) {
    // The 202 counts as a failure although it is a 2xx code, and so does a 200 whose body is
    // "error".
    const std::pair<int, const char*> answers[] = {{200, "tables"}, {404, "gone"}, {202, "later"}, {200, "error"}};
    for (const auto& [code, body] : answers) {
        HttpMgr::Instance().Send(web.Url("/doc"), Note(), 5);
        EXPECT_THAT(web.Serve(code, body), StartsWith("GET /doc "));
    }
    EXPECT_THAT(results, ElementsAre("tables", "failed", "failed", "failed"));
    EXPECT_THAT(log.errors.at(0), EndsWith("/doc Error: HTTP 404 Code: 404 Text: gone"));
}

TEST_F(Web, APostIsAFormWithOneNamelessField) {
    HttpMgr::Instance().Send(web.Url("/"), Note(), 5, true, JsonValue::Parse(R"({"a":"b&c"})"));
    // The equals sign has an empty name before it. The & in the value becomes %26, since a bare
    // one would begin a second field.
    EXPECT_THAT(web.Serve(200, "ok"), AllOf(StartsWith("POST"), EndsWith("\r\n\r\n=%7B%22a%22%3A%22b%26c%22%7D")));
}

TEST_F(Web, NoOtherSchemeIsFetchedNotEvenByARedirect) {
    HttpMgr::Instance().Send("file://localhost/etc/passwd", Note(), 5);
    EXPECT_THAT(results, IsEmpty());  // Never inside the call.
    HttpMgr::Instance().Send(web.Url("/"), Note(), 5);
    web.Serve(302, "", "Location: file:///etc/passwd\r\n");
    EXPECT_THAT(results, ElementsAre("failed", "failed"));
    // An account file normally names root, so that word in the log would show that the file had
    // been read.
    EXPECT_THAT(log.errors, Not(testing::Contains(HasSubstr("root"))));
}

TEST_F(Web, APictureIsCachedOnlyWhenItIsOne) {
    std::vector<std::shared_ptr<Texture>> pictures;
    const auto download = [&] {
        HttpMgr::Instance().DownTexture(
            web.Url("/head.png"), [&](std::shared_ptr<Texture> picture) { pictures.push_back(picture); }, true);
    };
    download();
    web.Serve(200, "not a picture");
    download();
    web.Serve(200, Bitmap(3, 2).EncodePng());
    // No Serve follows, because this one is answered from the cache with the same texture object.
    // The failed first download was not cached, so the second had to ask the server again.
    download();

    ASSERT_THAT(pictures, ElementsAre(nullptr, testing::NotNull(), testing::NotNull()));
    EXPECT_EQ(pictures[1]->Width(), 3);
    EXPECT_EQ(pictures[1], pictures[2]);
}

TEST_F(Web, ASilentServerTimesOutByTheGamesClock) {
    HttpMgr::Instance().Send(web.Url("/"), Note(), 5);
    const auto socket = WebSocket::Create(web.Url("/", "ws"));
    socket->failed = [this](WebSocket&, const std::string& error) { results.push_back(error); };
    socket->Connect();

    // The request has a limit of 5 seconds: nothing has happened at 4.9, and it has failed by 5.1.
    // The socket has a longer limit of its own, which passes before 15.1.
    RunSeconds(4.9);
    EXPECT_THAT(results, IsEmpty());
    RunSeconds(0.2);
    EXPECT_THAT(results, ElementsAre("failed"));
    RunSeconds(10);
    EXPECT_THAT(results, ElementsAre("failed", "timed out"));
    EXPECT_FALSE(Network::IsBusy());
}

TEST_F(Web, ASocketThatCannotOpenEndsOnceAndNeverInsideTheCall) {
    // The temporary server is gone at the end of this statement, so nothing listens on its port
    // any more.
    const std::string closedPort = WebServer().Url("/", "ws");
    for (const std::string& url : {closedPort, web.Url("/"), std::string("ws://"), std::string("nonsense")}) {
        SCOPED_TRACE(url);
        results.clear();
        const auto socket = WebSocket::Create(url);
        socket->failed = [this] { results.push_back("failed"); };
        socket->closed = [this] { results.push_back("closed"); };
        socket->Connect();
        EXPECT_THAT(results, IsEmpty());
        // Sending before the socket is open is an error of the caller and throws; the bytes are
        // not queued.
        EXPECT_THROW(socket->Send("early"), std::logic_error);

        Network::Settle(std::chrono::seconds(10));
        // Closing after the failure must add neither a "closed" nor a second "failed", even after
        // two more frames.
        socket->Close();
        RunFrames(2);
        EXPECT_THAT(results, ElementsAre("failed"));
    }
}

}  // namespace
}  // namespace Testing
