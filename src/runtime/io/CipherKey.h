// The key and vector that protect messages and local files, and where they come from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Runtime {

struct CipherKey {
    std::string key;
    std::string vector;

    // PEXA_AES_KEY and PEXA_AES_IV when they are set; otherwise the pair kept in `dataDir`, made at the first run and
    // readable by its owner alone. Throws std::runtime_error rather than replace a pair that cannot be used.
    static CipherKey LoadOrCreate(const std::filesystem::path& dataDir);

    // The same, but nothing in place of a new pair.
    static std::optional<CipherKey> Load(const std::filesystem::path& dataDir);

    bool operator==(const CipherKey&) const = default;
};

}  // namespace Runtime
