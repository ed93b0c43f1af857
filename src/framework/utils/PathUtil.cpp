/*
 * Builds folder paths from the runtime's base paths, and creates or empties folders.
 */
#include "framework/utils/PathUtil.h"

#include <filesystem>

#include "framework/core/app/AppConst.h"
#include "framework/engine/EngineConst.h"
#include "runtime/base/Format.h"
#include "runtime/io/Files.h"

namespace Corvel {

namespace fs = std::filesystem;

std::string PathUtil::RawDataPath() {
    // Joining an empty name adds the closing separator that callers rely on when they append.
    return Paths::Data() / "";
}

std::string PathUtil::ProjectPath() {
    return Paths::Assets().parent_path() / "";
}

std::string PathUtil::StreamingAssetsPath() {
    return Paths::Assets() / "";
}

std::string PathUtil::DataPath() {
    return AppConst::IsDevelopMode ? StreamingAssetsPath() : RawDataPath();
}

std::string PathUtil::PlatformSubDataPath() {
    return Format("{0}/{1}/", "www", PlatformUtil::PlatformName);
}

void PathUtil::NoExistsCreateDir(const std::string& folder) {
    fs::create_directories(folder);
}

void PathUtil::ClearDir(const std::string& folder) {
    // A missing folder is no error here, and the next line creates it with its parents.
    fs::remove_all(folder);
    fs::create_directories(folder);
}

void PathUtil::ClearPath(const std::string& path) {
    // Everything beside the file goes too, not just the file.
    ClearDir(fs::path(path).parent_path());
}

void IOUtil::DeleteTargetFolderTheAllFileAndFolder(const std::string& folder) {
    // Unlike ClearDir, this throws when the folder is missing.
    for (const fs::path& entry : fs::directory_iterator(folder)) fs::remove_all(entry);
}

}  // namespace Corvel
