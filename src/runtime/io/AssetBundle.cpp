/*
 * Opens zip archives as asset bundles and reads the manifest that says which bundle needs which.
 * Open gives the bundle a function that fetches an entry's bytes by name. BundleManifest::Read
 * opens a file that way, parses its manifest and checks all names before returning it. Archives
 * that do not open and entries that do not read are logged and give an empty result.
 */
#include "runtime/io/AssetBundle.h"

#include <zip.h>

#include <algorithm>

#include "runtime/base/Format.h"
#include "runtime/base/Json.h"
#include "runtime/base/Log.h"
#include "runtime/io/Files.h"

namespace Runtime {
namespace {

// 256 MiB, checked before memory is allocated for the size that the archive states.
constexpr zip_uint64_t kMaxAssetSize = 256u << 20;
constexpr char kManifestAsset[] = "manifest";

std::optional<std::string> ReadEntry(zip_t* archive, const std::string& name) {
    zip_stat_t entry;
    // Tries the full path, then the file name alone in any folder, both without regard to case:
    // icon.png also finds UI/Icon.png. A missing entry is not logged.
    if (zip_stat(archive, name.c_str(), ZIP_FL_NOCASE, &entry) != 0 &&
        zip_stat(archive, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_NODIR, &entry) != 0) {
        return std::nullopt;
    }
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    if (file && entry.size <= kMaxAssetSize) {
        std::string bytes(entry.size, '\0');
        char beyond = 0;  // The checksum is only compared on reading past the end.
        if (zip_fread(file.get(), bytes.data(), bytes.size()) == std::ssize(bytes) &&
            zip_fread(file.get(), &beyond, 1) == 0) {
            return bytes;
        }
    }
    Log::Error(Format("[AssetBundle]{0} is damaged", name));
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file, std::uint64_t offset) {
    // The offset allows an archive that starts partway into a file; -1 takes everything from there
    // to the end.
    zip_source_t* source = zip_source_file_create(file.c_str(), offset, -1, nullptr);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!opened) {
        // The archive owns the source only once it has opened, so a failed open leaves it to be
        // freed here.
        zip_source_free(source);
        Log::Error(Format("[AssetBundle]Cannot open {0}", file.string()));
        return nullptr;
    }
    // The function holds a share of the archive, so it stays open as long as any copy of that
    // function lives. Discarding closes it without writing.
    const std::shared_ptr<zip_t> archive(opened, zip_discard);
    return std::make_shared<AssetBundle>([archive](const std::string& name) { return ReadEntry(archive.get(), name); });
}

std::optional<BundleManifest> BundleManifest::Read(const std::filesystem::path& file) {
    const auto bundle = AssetBundle::Open(file);
    // Open has already logged the reason.
    if (!bundle) return std::nullopt;
    try {
        const auto text = bundle->Load<TextAsset>(kManifestAsset);
        if (!text) throw std::runtime_error("there is none");
        BundleManifest manifest{FromJsonText<decltype(dependencies)>(text->text)};
        const auto isListed = [&](const std::string& name) { return manifest.dependencies.Contains(name); };
        for (const auto& [name, needs] : manifest.dependencies) {
            if (!Files::IsSafeRelativePath(name)) throw std::runtime_error("a name leads out of its folder");
            // Even a bundle that needs nothing must have its own entry: a needing b is refused
            // unless b is listed too.
            if (!std::ranges::all_of(needs, isListed)) throw std::runtime_error(name + " needs an unknown bundle");
        }
        return manifest;
    } catch (const std::runtime_error& error) {
        // Other kinds of exception pass through to the caller.
        Log::Error(Format("[AssetBundle]Cannot read the manifest in {0}: {1}", file.string(), error.what()));
        return std::nullopt;
    }
}

}  // namespace Runtime
