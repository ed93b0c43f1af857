// Packs bundles from the game's own assets with tools/make_bundles.py.
#pragma once

#include <cstdlib>

#include "runtime/base/Format.h"
#include "runtime/io/Files.h"

namespace Testing {

// Writes the recipe to a file, because the tool takes paths, and packs the listed assets into
// platformFolder.
inline void MakeBundles(const std::string& recipe, const std::filesystem::path& platformFolder,
                        const std::filesystem::path& assets = Runtime::Paths::Assets()) {
    using namespace Runtime;
    const auto recipeFile = Paths::Data() / "recipe.json", tool = Paths::Assets().parent_path() / "make_bundles.py";
    Files::Replace(recipeFile, recipe);
    // The quotes keep a path with spaces together as one argument.
    const std::string command = Format("python3 '{0}' '{1}' '{2}' '{3}'", tool.c_str(), recipeFile.c_str(),
                                       assets.c_str(), platformFolder.c_str());
    // A failed tool run throws here, so a test never goes on with bundles that were not made.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("Failed: " + command);
}

}  // namespace Testing
