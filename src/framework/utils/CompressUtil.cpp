#include "framework/utils/CompressUtil.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "framework/core/LogUtil.h"
#include "runtime/io/Files.h"

namespace Corvel {
namespace {

namespace fs = std::filesystem;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive OpenArchive(const std::string& path, int flags) {
    Archive archive(zip_open(path.c_str(), flags, nullptr), zip_discard);
    if (!archive) throw CodecError("Cannot open the archive " + path);
    return archive;
}

// The absolute path, with no separator at its end.
fs::path Normalized(const fs::path& path) {
    const fs::path normal = fs::absolute(path).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

// One packing pass: a folder's own files, then its sub-folders.
class ZipRecursiver {
public:
    ZipRecursiver(const fs::path& folder, zip_t* archive)
        : folderToZip(Normalized(folder)), zipStream(archive), startFolderName(folderToZip.filename()) {}

    bool Zip() { return Recursive(folderToZip, startFolderName + "/"); }

private:
    bool Recursive(const fs::path& folder, const std::string& entryName) {
        bool packed = zip_dir_add(zipStream, entryName.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
        std::vector<fs::path> subFolders;
        std::error_code listError;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, listError)) {
            if (std::error_code ignored; entry.is_directory(ignored)) {
                subFolders.push_back(entry.path());
            } else if (entry.path().extension() != ".meta") {
                packed = packed && AddFile(entry.path(), entryName + entry.path().filename().string());
            }
        }
        for (const fs::path& subFolder : subFolders) {
            if (!Recursive(subFolder, entryName + subFolder.filename().string() + "/")) return false;
        }
        return packed && !listError;
    }

    bool AddFile(const fs::path& file, const std::string& entryName) {
        // The library reads the file only when the archive is closed, too late to tell which one failed.
        if (!std::ifstream(file)) return false;

        zip_source_t* source = zip_source_file(zipStream, file.c_str(), 0, 0);
        const zip_int64_t index = source ? zip_file_add(zipStream, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        return zip_set_file_compression(zipStream, index, ZIP_CM_DEFLATE, GZipHelper::Level) == 0 &&
               zip_file_set_mtime(zipStream, index, std::time(nullptr), 0) == 0;
    }

    fs::path folderToZip;
    zip_t* zipStream;
    std::string startFolderName;
};

void UnpackEntry(zip_t* archive, zip_uint64_t index, const fs::path& root) {
    const char* rawName = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!rawName) throw CodecError(zip_strerror(archive));
    std::string name = rawName;
    if (name.empty()) return;

    std::ranges::replace(name, '\\', '/');
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.is_absolute() || *relative.begin() == "..") throw CodecError("Entry outside the folder: " + name);
    if (name.ends_with('/')) {
        fs::create_directories(root / relative);
        return;
    }

    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) throw CodecError(name + ": " + zip_strerror(archive));
    Files::CreatePrivate(root / relative);
    std::ofstream target(root / relative, std::ios::binary);
    std::array<char, 2048> chunk;
    while (target) {
        const zip_int64_t size = zip_fread(entry.get(), chunk.data(), chunk.size());
        if (size < 0) throw CodecError(name + ": " + zip_file_strerror(entry.get()));
        if (size == 0) break;
        target.write(chunk.data(), size);
    }
    if (!target.flush()) throw CodecError("Cannot write " + (root / relative).string());
}

}  // namespace

std::string ZlibHelper::CompressString(std::string_view sourceString, int compressRate) {
    return Base64::Encode(CompressBytes(sourceString, compressRate));
}

std::string ZlibHelper::DecompressString(std::string_view sourceString, size_t maxSize) {
    return Utf8::Repair(Zlib::Decompress(Base64::Decode(sourceString), maxSize));
}

void ZlibHelper::CopyStream(std::istream& input, std::ostream& output) {
    std::array<char, Zlib_Buffer_Size> chunk;
    while (input.read(chunk.data(), chunk.size()).gcount() > 0) output.write(chunk.data(), input.gcount());
    output.flush();
}

bool GZipHelper::ZipAll(const std::string& folderToZip, const std::string& zipedFile) {
    if (!fs::is_directory(folderToZip)) return false;
    Files::CreatePrivate(zipedFile);
    if (!std::ofstream(zipedFile)) throw CodecError("Cannot create the archive " + zipedFile);

    Archive archive = OpenArchive(zipedFile, ZIP_CREATE | ZIP_TRUNCATE);
    const bool packed = ZipRecursiver(folderToZip, archive.get()).Zip();
    if (zip_close(archive.get()) != 0) return false;
    archive.release();  // Closing has freed it.
    return packed;
}

bool GZipHelper::UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password) {
    if (!fs::exists(fileToUnZip)) return false;
    fs::create_directories(zipedFolder);

    try {
        const Archive archive = OpenArchive(fileToUnZip, ZIP_RDONLY);
        if (!password.empty()) zip_set_default_password(archive.get(), password.c_str());
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) UnpackEntry(archive.get(), index, zipedFolder);
        return true;
    } catch (const std::exception& error) {
        LogUtil::LogError(error.what());
        return false;
    }
}

}  // namespace Corvel
