/*
 * Declares the command line with CLI11, parses it into an Options and then applies checks that the
 * library's validators do not cover. Some options are bound to fields of Options, so parsing
 * writes them directly; the gift switch and the module switches arrive as text and are converted
 * afterwards. A failed check, the library's or one made here, leaves as an exception, so the
 * caller gets no half-filled options.
 */
#include "desktop/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "runtime/io/Network.h"

namespace Desktop {
namespace {

constexpr std::int64_t kLastUnixSecond = INT32_MAX;  // Saved timestamps have 32 bits.

// Splits at the first equals sign: needGuide=off gives needGuide and false, while a=b=on has the
// value b=on and throws. Text without the sign gets an empty value, so it throws too.
std::pair<std::string, bool> ParseSwitch(const std::string& text) {
    const size_t equals = text.find('=');
    const std::string value = equals == std::string::npos ? "" : text.substr(equals + 1);
    if (value != "on" && value != "off") throw std::runtime_error("--switch takes NAME=on or NAME=off, not " + text);
    return {text.substr(0, equals), value == "on"};
}

void CheckServerUrl(const std::string& text) {
    const auto url = Runtime::Url::Parse(text);
    if (!url || (url->scheme != "ws" && url->scheme != "wss")) {
        throw std::runtime_error("--server takes a ws:// or wss:// address, not " + text);
    }
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv) {
    Options options;
    std::string gifts = "on";
    std::vector<std::string> switches;

    CLI::App app("Pexa Market, an idle game about a food market.", "pexa");
    app.add_option("--data", options.data, "Where the game keeps its files; default: the user's data folder")
        ->option_text("DIR");
    // Kept so that the test server's options can exclude it, and so that its presence can be
    // tested after parsing.
    CLI::Option* server =
        app.add_option("--server", options.server, "Another server; default: the test server, inside this process")
            ->option_text("URL");
    app.add_option("--ca", options.caFile, "A certificate to trust for that server")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    app.add_option("--gifts", gifts, "The test server's gift switch; default: on")
        ->check(CLI::IsMember({"on", "off"}))
        ->excludes(server)
        ->option_text("on|off");
    app.add_option("--tables", options.tables, "Tables that replace the test server's own")
        ->check(CLI::ExistingDirectory)
        ->excludes(server)
        ->option_text("DIR");
    // A vector option would otherwise also take the words after its first value. With this, one
    // --switch takes one value, and the option is repeated for more.
    app.add_option("--switch", switches, "Pins a module switch, or needGuide, for this run")
        ->allow_extra_args(false)
        ->option_text("NAME=on|off");
    app.add_flag("--mute", options.mute, "No sound");
    app.add_flag("--verbose", options.verbose, "Logs everything, not only warnings and errors");
    CLI::Option* script =
        app.add_option("--script", options.script, "Commands to run; see docs/scripts.md")->option_text("FILE|-");
    app.add_flag("--headless", options.headless, "No window, no sound and a simulated clock")->needs(script);
    app.add_option("--seed", options.seed, "Makes random numbers repeat")->option_text("N");
    app.add_option("--now", options.now, "The time at launch")
        ->check(CLI::Range(std::int64_t{1}, kLastUnixSecond))
        ->option_text("UNIX_SECONDS");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Other parse errors pass through to the caller, as CLI::Error derives from
        // std::runtime_error.
        std::cout << app.help();
        return std::nullopt;
    }
    // True when --server was given, so the empty default is not checked as an address.
    if (*server) CheckServerUrl(options.server);
    options.gifts = gifts == "on";
    for (const std::string& text : switches) options.switches.push_back(ParseSwitch(text));
    return options;
}

}  // namespace Desktop
