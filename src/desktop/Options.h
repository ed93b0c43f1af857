// The command line of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Desktop {

struct Options {
    std::filesystem::path data;  // Empty: the user's data folder.
    std::string server;          // Empty: the test server, inside this process.
    std::string caFile;
    bool gifts = true;
    std::filesystem::path tables;
    std::vector<std::pair<std::string, bool>> switches;
    bool mute = false;
    bool verbose = false;
    std::string script;  // A file, or "-" for standard input.
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> now;
};

// Nothing when it has answered --help. Throws std::runtime_error, with one plain sentence, for a wrong option.
std::optional<Options> ParseOptions(int argc, const char* const* argv);

}  // namespace Desktop
