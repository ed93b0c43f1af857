// The sockets: TLS, the HTTP request that opens each connection, and WebSocket framing.
#include "server/TestServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/base/Log.h"
#include "server/Certificate.h"
#include "server/Frames.h"
#include "server/Service.h"

namespace Server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using namespace std::chrono_literals;

using Clock = std::chrono::steady_clock;

// Notes when the peer last took what it was sent. The system takes a write only as far as its buffer has room, which
// it makes only as the peer reads: a peer that reads lets writes go on even while one large frame is being written,
// and one that has stopped lets none complete.
class Progress {
public:
    Clock::time_point LastTaken() const { return lastTaken_; }

private:
    friend beast::rate_policy_access;
    static std::size_t available_read_bytes() { return std::numeric_limits<std::size_t>::max(); }
    static std::size_t available_write_bytes() { return std::numeric_limits<std::size_t>::max(); }
    void transfer_read_bytes(std::size_t) {}
    void transfer_write_bytes(std::size_t bytes) {
        if (bytes > 0) lastTaken_ = Clock::now();
    }
    void on_timer() {}

    Clock::time_point lastTaken_;
};

using TcpStream = beast::basic_stream<tcp, asio::any_io_executor, Progress>;
using PlainStream = TcpStream;
using SecureStream = beast::ssl_stream<TcpStream>;

constexpr auto kOpeningTimeLimit = 30s;
constexpr auto kStopTimeLimit = 1s;
constexpr std::size_t kMaxFrameSize = kMaxMessageSize + 512;  // Room for a frame's flag, filler and padding.
// What may wait behind the frame being written to a connection before it is closed, as one that has stopped reading
// what others push to it. A login with the tables takes some 50 KB, and one with a save at its bound a little over
// 1 MiB; frames are queued whole, so that even the largest, a long list of friends with their names and pictures
// (some 1.2 kB each), is taken while less than this waits.
constexpr std::size_t kMaxWaitingBytes = 8 << 20;
// What may wait across all connections of one account, the frames being written included, and across the whole
// server: a client that stops reading can open many connections, and make many accounts. An account's bound holds
// several answers of 10 MB at once, for a player on a few devices; the server's a dozen, or thousands of players'
// everyday answers of a few kB. Past a bound, the connections that have taken nothing for longest are closed.
constexpr std::size_t kMaxAccountBytes = 32 << 20;
constexpr std::size_t kMaxServerBytes = 128 << 20;

// What waits to be written, as the bounds across connections count it.
class Backlog {
public:
    // One connection's share.
    class Holder {
    public:
        virtual ~Holder() = default;
        // Closes the connection, which has taken nothing of what waits for `scope` for longest.
        virtual void Drop(std::string_view scope) = 0;
        // When its peer last took any of what it was sent.
        virtual Clock::time_point LastTaken() const = 0;

    private:
        friend class Backlog;
        // Since when it has taken nothing while something waits: a peer that reads takes part of even the largest
        // frame again and again while it is written.
        Clock::time_point StalledSince() const { return std::max(since_, LastTaken()); }

        std::size_t held_ = 0;
        std::optional<std::int64_t> account_;
        Clock::time_point since_;  // When it last began to wait.
        bool isListed_ = false;
    };

    // A frame queued. Makes room if that passes a bound.
    void Add(Holder& holder, std::size_t bytes) {
        if (!holder.isListed_) {
            holders_.push_back(&holder);
            holder.isListed_ = true;
        }
        if (holder.held_ == 0) holder.since_ = Clock::now();
        Count(holder, static_cast<std::ptrdiff_t>(bytes));
        MakeRoom(holder);
    }

    // A frame written.
    void Written(Holder& holder, std::size_t bytes) {
        if (!holder.isListed_) return;
        Count(holder, -static_cast<std::ptrdiff_t>(bytes));
    }

    // What it holds from now on counts for the account that it has logged in to.
    void Join(Holder& holder, std::optional<std::int64_t> account) {
        if (holder.account_ == account) return;
        const std::size_t held = holder.held_;
        Count(holder, -static_cast<std::ptrdiff_t>(held));
        holder.account_ = account;
        Count(holder, static_cast<std::ptrdiff_t>(held));
        if (held > 0) MakeRoom(holder);
    }

    // Closed or freed: nothing that it holds counts any more.
    void Leave(Holder& holder) {
        if (!holder.isListed_) return;
        Count(holder, -static_cast<std::ptrdiff_t>(holder.held_));
        std::erase(holders_, &holder);
        holder.isListed_ = false;
    }

private:
    void Count(Holder& holder, std::ptrdiff_t bytes) {
        holder.held_ += bytes;
        total_ += bytes;
        if (!holder.account_) return;
        if ((accounts_[*holder.account_] += bytes) == 0) accounts_.erase(*holder.account_);
    }

    std::size_t HeldFor(std::optional<std::int64_t> account) const {
        const auto found = account ? accounts_.find(*account) : accounts_.end();
        return found == accounts_.end() ? 0 : found->second;
    }

    // `added` was the last to queue a frame, or to log in, and may itself be closed: what it holds counts as what the
    // others hold does. One that has just begun to wait has taken nothing for no time at all, and goes last.
    void MakeRoom(const Holder& added) {
        const std::optional<std::int64_t> account = added.account_;
        while (HeldFor(account) > kMaxAccountBytes && DropStalled(account, "its account")) continue;
        while (total_ > kMaxServerBytes && DropStalled(std::nullopt, "the server")) continue;
    }

    // The one that has taken nothing for longest, and of those stalled as long, the one that holds the most.
    bool DropStalled(std::optional<std::int64_t> account, std::string_view scope) {
        Holder* stalled = nullptr;
        Clock::time_point stalledSince;
        for (Holder* holder : holders_) {
            if (holder->held_ == 0 || (account && holder->account_ != account)) continue;
            const Clock::time_point since = holder->StalledSince();
            if (!stalled || since < stalledSince || (since == stalledSince && holder->held_ > stalled->held_)) {
                stalled = holder;
                stalledSince = since;
            }
        }
        if (!stalled) return false;
        stalled->Drop(scope);
        Leave(*stalled);
        return true;
    }

    std::vector<Holder*> holders_;
    std::map<std::int64_t, std::size_t> accounts_;
    std::size_t total_ = 0;
};

// Counts a connection against its address for as long as it lives.
class AddressSlot {
public:
    using Counts = std::map<asio::ip::address, int>;
    AddressSlot(Counts& counts, asio::ip::address address) : counts_(counts), address_(std::move(address)) {
        ++counts_[address_];
    }
    AddressSlot(const AddressSlot&) = delete;
    AddressSlot& operator=(const AddressSlot&) = delete;
    ~AddressSlot() {
        if (--counts_[address_] == 0) counts_.erase(address_);
    }

private:
    Counts& counts_;
    const asio::ip::address address_;
};

// Lives as long as one of its operations is pending.
template <class Stream>
class Connection final : public Peer,
                         public Backlog::Holder,
                         public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(Stream stream, Service& service, const Options& options, AddressSlot::Counts& counts,
               asio::ip::address address, Backlog& backlog)
        : socket_(std::move(stream)),
          service_(service),
          options_(options),
          slot_(counts, std::move(address)),
          backlog_(backlog),
          watch_(socket_.get_executor()) {}
    ~Connection() override {
        backlog_.Leave(*this);
        service_.Forget(*this);
    }

    void Start() {
        Tcp().expires_after(kOpeningTimeLimit);
        if constexpr (std::is_same_v<Stream, SecureStream>) {
            socket_.next_layer().async_handshake(asio::ssl::stream_base::server, Then(&Connection::ReadRequest));
        } else {
            ReadRequest();
        }
    }

    const std::string& Host() const override { return host_; }

    void Send(std::string frame) override {
        if (isClosed_) return;
        if (waitingBytes_ > kMaxWaitingBytes) {
            Runtime::Log::Info("[TestServer]Closed a connection that did not read what it was sent");
            return Close();
        }
        if (!unsent_.empty()) waitingBytes_ += frame.size();
        const std::size_t size = frame.size();
        unsent_.push_back(std::move(frame));
        if (unsent_.size() == 1) Write();
        backlog_.Add(*this, size);
    }

    void Drop(std::string_view scope) override {
        Runtime::Log::Info(
            "[TestServer]Closed the connection that had taken nothing for longest, as too much waited for " +
            std::string(scope));
        Close();
    }

    Clock::time_point LastTaken() const override { return Tcp().rate_policy().LastTaken(); }

private:
    // A completion handler that goes on with `step`, or closes the connection after an error.
    // One type for all steps, so that each operation is compiled once.
    struct Next {
        std::shared_ptr<Connection> self;
        void (Connection::*step)();

        void operator()(beast::error_code error, std::size_t = 0) const {
            (*self.*(error ? &Connection::Close : step))();
        }
    };
    Next Then(void (Connection::*step)()) { return {this->shared_from_this(), step}; }

    TcpStream& Tcp() { return beast::get_lowest_layer(socket_); }
    const TcpStream& Tcp() const { return beast::get_lowest_layer(socket_); }
    // What is still to be sent goes at once, but for the frame being written, whose buffer the write holds.
    void Close() {
        isClosed_ = true;
        if (unsent_.size() > 1) unsent_.erase(unsent_.begin() + 1, unsent_.end());
        waitingBytes_ = 0;
        backlog_.Leave(*this);
        watch_.cancel();
        Tcp().close();
    }

    // Closes the connection once `deadline_` has passed, which may move on while it waits.
    void Watch() {
        watch_.expires_at(deadline_);
        watch_.async_wait([self = this->shared_from_this()](beast::error_code error) {
            if (error) return;
            if (Clock::now() < self->deadline_) return self->Watch();
            Runtime::Log::Info("[TestServer]Closed a connection that was idle");
            self->Close();
        });
    }

    void ReadRequest() { http::async_read(socket_.next_layer(), buffer_, request_, Then(&Connection::Route)); }

    void Route() {
        const std::string path(request_.target());
        host_ = request_[http::field::host];
        if (websocket::is_upgrade(request_) && (path.starts_with("/8006/") || path.starts_with("/8056/"))) {
            buffer_.clear();
            Tcp().expires_never();
            socket_.set_option(
                websocket::stream_base::timeout{kOpeningTimeLimit, websocket::stream_base::none(), false});
            socket_.read_message_max(kMaxFrameSize);
            socket_.auto_fragment(false);
            socket_.binary(true);
            deadline_ = Clock::now() + options_.loginTimeLimit;
            Watch();
            return socket_.async_accept(request_, Then(&Connection::ReadWhenAnswered));
        }

        const auto body = request_.method() == http::verb::get ? service_.Download(path) : std::nullopt;
        response_ = {body ? http::status::ok : http::status::not_found, request_.version(), body.value_or("")};
        response_.keep_alive(false);
        response_.prepare_payload();
        http::async_write(socket_.next_layer(), response_, Then(&Connection::Close));
    }

    // Pings are answered only while reading, so waiting for the writes keeps each pong behind the answers before it.
    void ReadWhenAnswered() {
        if (isReading_ || !unsent_.empty()) return;
        isReading_ = true;
        socket_.async_read(buffer_, Then(&Connection::OnFrame));
    }

    void OnFrame() {
        const std::string frame = beast::buffers_to_string(buffer_.data());
        buffer_.clear();
        if (!service_.Receive(*this, frame)) return Close();
        const std::optional<std::int64_t> account = service_.AccountOf(*this);
        if (account) deadline_ = Clock::now() + options_.idleTimeLimit;
        isReading_ = false;
        if (isClosed_) return;
        backlog_.Join(*this, account);
        if (isClosed_) return;
        ReadWhenAnswered();
    }

    void Write() { socket_.async_write(asio::buffer(unsent_.front()), Then(&Connection::OnWritten)); }

    void OnWritten() {
        backlog_.Written(*this, unsent_.front().size());
        unsent_.pop_front();
        if (!unsent_.empty()) {
            waitingBytes_ -= unsent_.front().size();
            Write();
        }
        ReadWhenAnswered();
    }

    websocket::stream<Stream, false> socket_;
    Service& service_;
    const Options& options_;
    AddressSlot slot_;
    Backlog& backlog_;
    asio::steady_timer watch_;
    Clock::time_point deadline_;
    beast::flat_buffer buffer_;
    http::request<http::empty_body> request_;
    http::response<http::string_body> response_;
    std::string host_;
    std::deque<std::string> unsent_;
    std::size_t waitingBytes_ = 0;  // Behind the front of `unsent_`.
    bool isReading_ = false;
    bool isClosed_ = false;
};

}  // namespace

namespace {

// "HOST:PORT", with an IPv6 address in brackets.
std::string AddressText(const std::string& host, std::uint16_t port) {
    const bool needsBrackets = host.find(':') != std::string::npos;
    return (needsBrackets ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// Throws an error that says what could not be done, in one line: the library's own text names its source file.
void Require(const beast::error_code& error, const std::string& what) {
    if (error) throw std::runtime_error(what + ": " + error.message());
}

}  // namespace

struct TestServer::Impl {
    explicit Impl(const Options& given) : options(given), isPlain(options.plain) {
        // The address first: a second server started on a folder in use, which most often finds the address taken
        // too, then leaves the database alone.
        const tcp::endpoint address = Listen();
        port = acceptor.local_endpoint().port();
        service.emplace(options);
        if (!isPlain) {
            certificate = Certificate::LoadOrCreate(options.dataDir, options.host);
            beast::error_code error;
            tls.use_certificate_chain_file(certificate.file, error);
            if (!error) tls.use_private_key_file(certificate.keyFile, asio::ssl::context::pem, error);
            Require(error, "cannot use the certificate " + certificate.file.string());
        }

        const std::string host = address.address().is_unspecified() ? "127.0.0.1" : options.host;
        url = (isPlain ? "ws://" : "wss://") + AddressText(host, port) + "/8006/";
        Accept();
    }

    // As tcp::acceptor's own constructor does, one step at a time.
    tcp::endpoint Listen() {
        const std::string named = AddressText(options.host, options.port);
        beast::error_code error;
        const auto found = tcp::resolver(io).resolve(options.host, std::to_string(options.port), error);
        Require(error, "cannot find the address " + named);
        const tcp::endpoint address = *found.begin();
        acceptor.open(address.protocol(), error);
        if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor.bind(address, error);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        Require(error, "cannot listen on " + named);
        return address;
    }

    void Accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) {  // Most likely out of descriptors, which takes a moment to pass.
                retry.expires_after(100ms);
                return retry.async_wait([this](beast::error_code) { Accept(); });
            }
            Accept();
            const asio::ip::address address = socket.remote_endpoint(error).address();
            const auto known = connectionsFrom.find(address);
            if (error || (known != connectionsFrom.end() && known->second >= options.connectionsPerAddress)) {
                return;  // Which closes it.
            }
            socket.set_option(tcp::no_delay(true), error);
            if (isPlain) return Open(PlainStream(std::move(socket)), address);
            Open(SecureStream(std::move(socket), tls), address);
        });
    }

    template <class Stream>
    void Open(Stream stream, const asio::ip::address& address) {
        std::make_shared<Connection<Stream>>(std::move(stream), *service, options, connectionsFrom, address, backlog)
            ->Start();
    }

    void Run() {
        while (!io.stopped()) {
            Guarded([&] { io.run(); });
        }
        // A game sends its last save just before it stops the server inside it.
        io.restart();
        const auto deadline = std::chrono::steady_clock::now() + kStopTimeLimit;
        Guarded([&] {
            while (io.poll_one() > 0 && std::chrono::steady_clock::now() < deadline) continue;
        });
    }

    // What one connection throws must not end the others.
    static void Guarded(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            Runtime::Log::Error(std::string("[TestServer]") + error.what());
        }
    }

    const Options options;
    // Before `io`, because the connections that it still holds use them as they are freed.
    std::optional<Service> service;
    AddressSlot::Counts connectionsFrom;
    Backlog backlog;
    const bool isPlain;
    Certificate certificate;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer retry{io};
    std::uint16_t port = 0;
    std::string url;
    std::thread thread;
};

TestServer::TestServer(Options options) : impl_(std::make_unique<Impl>(options)) {
    impl_->thread = std::thread(&Impl::Run, impl_.get());
}

TestServer::~TestServer() {
    impl_->io.stop();
    impl_->thread.join();
}

std::string TestServer::Url() const {
    return impl_->url;
}

std::uint16_t TestServer::Port() const {
    return impl_->port;
}

std::filesystem::path TestServer::CertificatePath() const {
    return impl_->certificate.file;
}

std::string TestServer::ReadAccount(const std::string& uid) {
    return impl_->service->ReadAccount(uid);
}

void TestServer::PatchAccount(const std::string& uid, const std::string& patchJson) {
    impl_->service->PatchAccount(uid, patchJson);
}

}  // namespace Server
