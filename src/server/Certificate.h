// The server's self-signed TLS certificate.
#pragma once

#include <filesystem>
#include <string>

namespace Server {

struct Certificate {
    std::filesystem::path file;
    std::filesystem::path keyFile;

    // Makes the pair at the first run, valid for loopback, this machine's name and `host`.
    static Certificate LoadOrCreate(const std::filesystem::path& dataDir, const std::string& host);
};

}  // namespace Server
