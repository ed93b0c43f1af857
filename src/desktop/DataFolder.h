// The folder that one running game keeps its files in.
#pragma once

#include <filesystem>

#include "runtime/io/CipherKey.h"

namespace Desktop {

// Holds the folder against other games for as long as it lives, and makes it Paths::Data().
class DataFolder {
public:
    // Throws std::runtime_error, and changes nothing, when the folder cannot be written, is in use by another game,
    // or was written under another key.
    explicit DataFolder(const std::filesystem::path& folder);

    const Runtime::CipherKey& Key() const { return key_; }

private:
    class Lock {
    public:
        explicit Lock(const std::filesystem::path& folder);
        Lock(const Lock&) = delete;
        ~Lock();

    private:
        int descriptor_;
    };

    Lock lock_;
    Runtime::CipherKey key_;
};

}  // namespace Desktop
