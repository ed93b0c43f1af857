#include "runtime/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const fs::path& path, int flags) : fd_(open(path.c_str(), flags | O_CLOEXEC, 0600)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    operator int() const { return fd_; }

private:
    int fd_;
};

bool WriteAndSync(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(written);
    }
    return fsync(fd) == 0;
}

fs::path UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return (data && *data == '/' ? fs::path(data) : fs::path(home ? home : ".") / ".local/share") / "pexa-market";
}

fs::path& DataFolder() {
    static fs::path folder = UserDataFolder();
    return folder;
}

}  // namespace

std::optional<std::string> Files::Read(const fs::path& path) {
    const Descriptor file(path, O_RDONLY);
    if (file < 0) return std::nullopt;
    std::string content;
    struct stat status {};
    if (fstat(file, &status) == 0 && status.st_size > 0) content.reserve(status.st_size);
    char block[1 << 16];
    while (const ssize_t count = read(file, block, sizeof block)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) content.append(block, count);
    }
    return content;
}

bool Files::Replace(const fs::path& path, std::string_view content) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const fs::path temporary = fs::path(path) += ".tmp";
    std::error_code ignored;  // Opening the file reports it.
    fs::create_directories(folder, ignored);

    const Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (file >= 0) fchmod(file, 0600);  // A temporary file left behind keeps its own mode.
    if (file < 0 || !WriteAndSync(file, content) || rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error(Format("[Files]Cannot write {0}: {1}", path.string(), std::generic_category().message(errno)));
        unlink(temporary.c_str());
        return false;
    }
    fsync(Descriptor(folder, O_RDONLY | O_DIRECTORY));  // Makes the rename itself last.
    return true;
}

void Files::KeepNewFilesPrivate() {
    umask(077);
}

// Neither opens a file that is there already: on POSIX, closing any descriptor of a file drops every lock that the
// process holds on it, a database's among them.
void Files::CreatePrivate(const fs::path& path) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_EXCL);
    if (file >= 0) {
        fchmod(file, 0600);
        return;
    }
    if (errno == EEXIST) chmod(path.c_str(), 0600);
}

void Files::MakePrivate(const fs::path& path) {
    // Fails on a link, which is left as it is. The C library may reach the file through an O_PATH descriptor, which
    // takes part in no lock.
    fchmodat(AT_FDCWD, path.c_str(), 0600, AT_SYMLINK_NOFOLLOW);
}

std::optional<fs::path> Files::KeepAside(const fs::path& path) {
    std::error_code error;
    fs::path aside = fs::path(path) += ".damaged";
    for (int number = 2; fs::exists(aside, error); ++number) aside = fs::path(path) += Format(".damaged{0}", number);
    fs::rename(path, aside, error);
    if (error) return std::nullopt;
    return aside;
}

bool Files::IsSafeRelativePath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find_first_of("\\\0", 0, 2) != name.npos) return false;
    const fs::path path(name);
    return std::find(path.begin(), path.end(), "..") == path.end();
}

const fs::path& Paths::Assets() {
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
    return folder;
}

const fs::path& Paths::Data() {
    return DataFolder();
}

void Paths::SetData(fs::path folder) {
    DataFolder() = std::move(folder);
}

}  // namespace Runtime
