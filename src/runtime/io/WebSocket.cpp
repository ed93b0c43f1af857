#include "runtime/io/WebSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <variant>

#include "runtime/io/Network.h"
#include "runtime/scene/Clock.h"

namespace Runtime {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using Error = beast::error_code;
using PlainStream = beast::websocket::stream<Tcp::socket>;
using SecureStream = beast::websocket::stream<beast::ssl_stream<Tcp::socket>>;
using SteadyClock = std::chrono::steady_clock;

constexpr double kConnectTimeout = 15;
constexpr double kCloseTimeout = 5;
constexpr int kNoStatus = 1005;
constexpr int kAbnormalClosure = 1006;
// Some messages are never answered, so silence counts as waiting only for this long.
constexpr auto kAnswerPatience = std::chrono::seconds(2);
// A link can die with both ends open (a phone between cells, a router that forgets the route), and TCP takes minutes
// to notice. So after this long without a word from the peer, the socket pings it; a server answers pings at once.
constexpr auto kQuietBeforePing = std::chrono::seconds(5);
// When nothing at all has come this long after that ping, the link is dead and the socket fails as if it had dropped:
// a dead link is noticed within 15 s of its last word. Both spans run on the real clock and are checked only after
// the bytes that arrived meanwhile have been read, so a simulated clock that races or a long frame cannot end a
// healthy link.
constexpr auto kPingDeadline = std::chrono::seconds(10);

// Every completion handler runs inside Pump, on the main thread, so they may all capture a bare `this`.
class BeastSocket final : public WebSocket, public Transfer, public std::enable_shared_from_this<BeastSocket> {
public:
    explicit BeastSocket(std::string url) : address_(std::move(url)) {}

    void Connect() override {
        if (phase_ != Phase::Idle) return;
        phase_ = Phase::Connecting;
        deadline_ = Clock::UnscaledTime() + kConnectTimeout;
        Network::Add(shared_from_this());
        try {
            Resolve();
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }

    void Send(std::string bytes) override {
        if (!hasOpened_) throw std::logic_error("the socket is not open");
        if (phase_ != Phase::Open) return;  // The event that says why is on its way.
        outbox_.push_back(std::move(bytes));
        hasUnconfirmed_ = true;
        ++unanswered_;
        lastSend_ = SteadyClock::now();
        if (outbox_.size() == 1) WriteNext();
        RunHandlers();  // The app may be on its way to the background, where no frame follows.
    }

    void Close() override {
        if (phase_ == Phase::Connecting) return EndClosed(kAbnormalClosure, "closed before it opened");
        if (phase_ != Phase::Open) return;
        phase_ = Phase::Closing;
        deadline_ = Clock::UnscaledTime() + kCloseTimeout;
        if (outbox_.empty()) WriteNext();
        RunHandlers();
    }

    void Pump() override {
        RunHandlers();
        if (phase_ == Phase::Open) CheckPeerIsAlive();
        if (!IsHandshaking() || Clock::UnscaledTime() < deadline_) return;
        Fail("timed out");
    }

    bool CatchUp() override {
        if (phase_ != Phase::Open) return !IsHandshaking();
        if (!outbox_.empty() || isPinging_) return false;
        if (!std::exchange(hasUnconfirmed_, false)) return true;
        Ping();
        return false;
    }

    bool IsWaitingForPeer() const override {
        if (phase_ != Phase::Open) return phase_ == Phase::Connecting;
        return unanswered_ > 0 && !IsPatienceOver();
    }

    // Only the peer's closing frame proves that it has read everything before ours.
    bool HasUnsentData() const override {
        return phase_ == Phase::Closing || (phase_ == Phase::Open && !outbox_.empty());
    }

    // Freeing the context would block on a name lookup that is still running.
    bool IsFinished() const override { return phase_ == Phase::Ended && !isResolving_; }

private:
    enum class Phase { Idle, Connecting, Open, Closing, Ended };

    bool IsHandshaking() const { return phase_ == Phase::Connecting || phase_ == Phase::Closing; }
    bool IsPatienceOver() const { return SteadyClock::now() - lastSend_ > kAnswerPatience; }

    // Beast allows one ping at a time; its pong, or anything else the peer says, ends the wait for it.
    void Ping() {
        isPinging_ = true;
        WithStream([](auto& stream) { stream.async_ping({}, [](Error) {}); });
    }

    void HeardFromPeer() {
        lastHeard_ = SteadyClock::now();
        pingedAt_.reset();
    }

    void CheckPeerIsAlive() {
        const auto now = SteadyClock::now();
        if (now - lastHeard_ < kQuietBeforePing) return;
        if (!pingedAt_) {
            pingedAt_ = now;
            if (!isPinging_) Ping();
        } else if (now - *pingedAt_ >= kPingDeadline) {
            Fail("the server has not answered a ping");
        }
    }

    void RunHandlers() {
        context_.restart();
        context_.poll();
    }

    template <class Function>
    void WithStream(Function function) {
        if (auto* plain = std::get_if<PlainStream>(&stream_)) function(*plain);
        if (auto* secure = std::get_if<SecureStream>(&stream_)) function(*secure);
    }

    // A completion handler that takes the next step unless this one failed or the socket has ended meanwhile.
    auto Then(void (BeastSocket::*next)()) {
        return [this, next](Error error, auto&&...) {
            if (phase_ == Phase::Ended) return;
            if (error) return Fail(error.message());
            (this->*next)();
        };
    }

    void Resolve() {
        const auto url = Url::Parse(address_);
        if (!url || (url->scheme != "ws" && url->scheme != "wss")) {
            throw std::invalid_argument("not a ws:// or wss:// address: " + address_);
        }
        url_ = *url;
        const bool isSecure = url_.scheme == "wss";
        if (isSecure) {
            CreateSecureStream();
        } else {
            stream_.emplace<PlainStream>(context_);
        }

        isResolving_ = true;
        const std::string port = !url_.port.empty() ? url_.port : isSecure ? "443" : "80";
        resolver_.async_resolve(url_.host, port, [this](Error error, Tcp::resolver::results_type endpoints) {
            isResolving_ = false;
            endpoints_ = std::move(endpoints);
            Then (&BeastSocket::Dial)(error);
        });
    }

    void CreateSecureStream() {
        auto& tls = tls_.emplace(asio::ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        if (Network::CaFile().empty()) {
            tls.set_default_verify_paths();
        } else {
            tls.load_verify_file(Network::CaFile());
        }

        auto& secure = stream_.emplace<SecureStream>(context_, tls).next_layer();
        secure.set_verify_mode(asio::ssl::verify_peer);
        secure.set_verify_callback(asio::ssl::host_name_verification(url_.host));
        Error isName;
        asio::ip::make_address(url_.host, isName);
        if (isName) SSL_set_tlsext_host_name(secure.native_handle(), url_.host.c_str());
    }

    void Dial() {
        WithStream([this](auto& stream) {
            asio::async_connect(beast::get_lowest_layer(stream), endpoints_, Then(&BeastSocket::Secure));
        });
    }

    void Secure() {
        WithStream([](auto& stream) {
            Error ignored;
            beast::get_lowest_layer(stream).set_option(Tcp::no_delay(true), ignored);
        });
        auto* secure = std::get_if<SecureStream>(&stream_);
        if (!secure) return Upgrade();
        secure->next_layer().async_handshake(asio::ssl::stream_base::client, Then(&BeastSocket::Upgrade));
    }

    void Upgrade() {
        std::string host = url_.host.find(':') == std::string::npos ? url_.host : "[" + url_.host + "]";
        if (!url_.port.empty()) host += ":" + url_.port;
        WithStream([&](auto& stream) {
            stream.binary(true);
            stream.auto_fragment(false);
            stream.control_callback([this](beast::websocket::frame_type kind, beast::string_view) {
                HeardFromPeer();
                if (kind == beast::websocket::frame_type::pong) isPinging_ = false;
            });
            stream.async_handshake(host, url_.target, Then(&BeastSocket::OnOpen));
        });
    }

    void OnOpen() {
        phase_ = Phase::Open;
        hasOpened_ = true;
        HeardFromPeer();
        Raise(&WebSocket::opened);
        ReadNext();
    }

    void ReadNext() {
        WithStream([this](auto& stream) {
            stream.async_read(inbox_, [this, &stream](Error error, size_t) {
                if (phase_ == Phase::Ended) return;
                if (!error) return OnMessage(stream.got_text());
                if (phase_ == Phase::Closing) return;  // The closing handshake reports the end.

                const auto& reason = stream.reason();
                if (error != beast::websocket::error::closed && !reason) return Fail(error.message());
                EndClosed(reason ? reason.code : kNoStatus, reason.reason.c_str());
            });
        });
    }

    void OnMessage(bool isText) {
        HeardFromPeer();
        unanswered_ = IsPatienceOver() ? 0 : std::max(0, unanswered_ - 1);
        Raise(isText ? &WebSocket::textReceived : &WebSocket::binaryReceived, beast::buffers_to_string(inbox_.data()));
        inbox_.clear();
        ReadNext();
    }

    void WriteNext() {
        WithStream([this](auto& stream) {
            if (!outbox_.empty()) {
                stream.async_write(asio::buffer(outbox_.front()), Then(&BeastSocket::OnWritten));
            } else if (phase_ == Phase::Closing) {
                stream.async_close(beast::websocket::close_code::normal,
                                   [this](Error) { EndClosed(kNormalClosure, ""); });
            }
        });
    }

    void OnWritten() {
        outbox_.pop_front();
        WriteNext();
    }

    void Fail(const std::string& error) {
        if (End()) Raise(&WebSocket::failed, error);
    }

    void EndClosed(int code, const std::string& reason) {
        if (End()) Raise(&WebSocket::closed, code, reason);
    }

    // False when the socket had already ended.
    bool End() {
        if (std::exchange(phase_, Phase::Ended) == Phase::Ended) return false;
        resolver_.cancel();
        WithStream([](auto& stream) {
            Error ignored;
            beast::get_lowest_layer(stream).close(ignored);
        });
        return true;
    }

    template <class Listener, class... Args>
    void Raise(Listener WebSocket::*event, Args... args) {
        Post([this, event, ... args = std::move(args)] {
            const Listener listener = this->*event;
            listener(*this, args...);
        });
    }

    std::string address_;
    Url url_;
    Phase phase_ = Phase::Idle;
    double deadline_ = 0;
    bool hasOpened_ = false;
    bool isResolving_ = false;

    bool hasUnconfirmed_ = false;  // A message has been sent since the last ping.
    bool isPinging_ = false;
    int unanswered_ = 0;
    SteadyClock::time_point lastSend_;
    SteadyClock::time_point lastHeard_;
    std::optional<SteadyClock::time_point> pingedAt_;  // Since then the peer has said nothing.

    std::deque<std::string> outbox_;
    beast::flat_buffer inbox_;
    asio::io_context context_{1};
    Tcp::resolver resolver_{context_};
    Tcp::resolver::results_type endpoints_;
    std::optional<asio::ssl::context> tls_;
    std::variant<std::monostate, PlainStream, SecureStream> stream_;
};

}  // namespace

std::shared_ptr<WebSocket> WebSocket::Create(std::string url) {
    return std::make_shared<BeastSocket>(std::move(url));
}

const char* WebSocket::CloseStatusName(int code) {
    static constexpr const char* kNames[] = {"NormalClosure",   "GoingAway",          "ProtocolError",
                                             "UnsupportedData", "Reserved",           "NoStatus",
                                             "AbnormalClosure", "InvalidPayload",     "PolicyViolation",
                                             "MessageTooBig",   "MandatoryExtension", "InternalError"};
    const int index = code - kNormalClosure;
    return index >= 0 && index < std::ssize(kNames) ? kNames[index] : "Unknown";
}

}  // namespace Runtime
