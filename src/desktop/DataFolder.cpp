#include "desktop/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"

namespace Desktop {
namespace {

using namespace Runtime;

// Tells keys apart without giving one away.
std::string Fingerprint(const CipherKey& key) {
    return Digest::Sha256Hex("pexa-market " + key.key + " " + key.vector);
}

CipherKey KeyOf(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "key.fingerprint";
    const std::string known = Files::Read(file).value_or("");
    const bool isKnown =
        known.size() == Fingerprint({}).size() && known.find_first_not_of("0123456789abcdef") == known.npos;
    if (isKnown) {
        const std::optional<CipherKey> key = CipherKey::Load(folder);
        if (key && Fingerprint(*key) == known) return *key;
        throw std::runtime_error("The data folder " + folder.string() +
                                 " was written under another key: set PEXA_AES_KEY and PEXA_AES_IV as they were then");
    }
    const CipherKey key = CipherKey::LoadOrCreate(folder);
    if (!Files::Replace(file, Fingerprint(key))) throw std::runtime_error("Cannot write to " + folder.string());
    return key;
}

// Whatever an older version left in the folder becomes the user's alone, as what this one makes is: it holds the
// account's uid and its messages' key. Links are left as they are, and so is what they point to.
void KeepPrivate(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error, ignored;  // An entry that cannot be changed keeps its mode; the walk goes on.
    fs::permissions(folder, fs::perms::owner_all, ignored);
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::file_type type = entry->symlink_status(ignored).type();
        if (type == fs::file_type::directory) fs::permissions(entry->path(), fs::perms::owner_all, ignored);
        if (type == fs::file_type::regular) Files::MakePrivate(entry->path());
    }
}

}  // namespace

DataFolder::Lock::Lock(const std::filesystem::path& folder) {
    std::error_code ignored;  // Opening it reports the reason.
    std::filesystem::create_directories(folder, ignored);
    descriptor_ = access(folder.c_str(), W_OK) == 0 ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (descriptor_ < 0) {
        throw std::runtime_error("Cannot write to the data folder " + folder.string() + ": " +
                                 std::generic_category().message(errno));
    }
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor_);
        throw std::runtime_error("Another game is already running on the data folder " + folder.string());
    }
}

DataFolder::Lock::~Lock() {
    close(descriptor_);
}

DataFolder::DataFolder(const std::filesystem::path& folder) : lock_(folder), key_(KeyOf(folder)) {
    KeepPrivate(folder);
    Paths::SetData(std::filesystem::absolute(folder));
}

}  // namespace Desktop
