// pexa-server: the local test server as a program of its own.
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>

#include "runtime/io/Files.h"
#include "server/TestServer.h"

namespace {

// The latest time that --now takes, as the game's own: saved times have 32 bits, and the server's sums of times, days
// and the time it has run stay far within 64.
constexpr std::int64_t kLastUnixSecond = INT32_MAX;

// Takes "HOST:PORT", "[IPV6]:PORT" or ":PORT".
void ReadAddress(const std::string& text, Server::Options& options) {
    // The last colon splits host from port, so the colons within an IPv6 address stay with the
    // host: "[::1]:8080" gives "[::1]" and 8080.
    const std::size_t colon = text.rfind(':');
    const char* end = text.data() + text.size();
    // Without a colon, npos + 1 wraps to 0 and the whole text is parsed, which stays within
    // bounds; the check below then refuses it whatever the parse gave.
    const auto [stop, error] = std::from_chars(text.data() + (colon + 1), end, options.port);
    // Comparing stop with end refuses text after the number, as in "host:80x". An empty port, as
    // in "host:", is already an error of from_chars.
    if (colon == std::string::npos || error != std::errc() || stop != end) {
        throw CLI::ValidationError("--listen", "expected HOST:PORT, with a port from 0 to 65535, not " + text);
    }

    std::string host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    // An empty host, as in ":8080", leaves the default in place and changes the port alone.
    if (!host.empty()) options.host = host;
}

// Before any thread starts, so that only sigwait sees them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    Runtime::Files::KeepNewFilesPrivate();
    Server::Options options;
    std::string gifts = "on";
    CLI::App app("The local test server of Pexa Market. It never pays real money.");
    app.add_option("--data", options.dataDir, "Folder for the accounts and the certificate")
        ->type_name("DIR")
        ->required();
    // A ValidationError from ReadAddress is thrown during the parse, so CLI11_PARSE turns it into
    // a message and an exit code.
    app.add_option_function<std::string>(
           "--listen", [&](const std::string& text) { ReadAddress(text, options); },
           "Address to listen on; port 0 takes any free one (default 127.0.0.1:0)")
        ->type_name("HOST:PORT");
    app.add_flag("--plain", options.plain, "Serve ws and HTTP in place of wss");
    app.add_option("--gifts", gifts, "The gift switch (default on)")->check(CLI::IsMember({"on", "off"}));
    app.add_option("--tables", options.tablesDir, "Tables that replace the shipped ones")->type_name("DIR");
    std::optional<std::int64_t> now;
    app.add_option("--now", now, "The time at launch, in Unix seconds, from which its clock runs on")
        ->check(CLI::Range(std::int64_t{1}, kLastUnixSecond))
        ->type_name("UNIX_SECONDS");
    CLI11_PARSE(app, argc, argv);
    if (now) {
        // Both values are captured by copy, and the steady clock ignores changes to the system
        // time. With --now 1000, the clock reads 1002 after 2.9 seconds, since the cast cuts off
        // the fraction.
        options.clock = [start = *now, launched = std::chrono::steady_clock::now()] {
            return start + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - launched)
                               .count();
        };
    }
    options.gifts = gifts == "on";

    const sigset_t stopSignals = BlockStopSignals();
    try {
        const Server::TestServer server(options);
        // endl flushes, so a program that reads this line through a pipe gets the address at once.
        std::cout << "listening on " << server.Url() << std::endl;
        int signal = 0;
        // Sleeps until SIGINT or SIGTERM arrives. Leaving the try block then destroys the server
        // before main returns 0.
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        std::cerr << "pexa-server: " << error.what() << '\n';
        return 1;
    }
}
