// Whole-file reads and writes, and the two folders the game knows. Bytes travel in std::string.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Runtime {

// Safe on any thread.
namespace Files {

// Nothing when the file is missing or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);

// The way every file we keep is written: a temporary file, synced, then renamed, so that a crash leaves the old content
// or the new. Makes missing folders. Only the user can read the file. Logs an error and returns false on failure.
bool Replace(const std::filesystem::path& path, std::string_view content);

// From here on, whatever the process makes is for its user alone: files 0600 and folders 0700. Call it first in main.
void KeepNewFilesPrivate();
// Makes an empty file that only the user can read, unless the path is taken; for writers that open files themselves.
// A file that is there already becomes the user's alone too, since an older version may have left it readable by
// others. Neither this nor MakePrivate opens a file that is there, so both are safe on a file that a database holds.
void CreatePrivate(const std::filesystem::path& path);
// Makes a file that is there, and not a link, readable by its user alone; for a file kept open or only read for now.
void MakePrivate(const std::filesystem::path& path);

// Moves a damaged file to "NAME.damaged" (numbered if that is taken), and returns where it went.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);

// Whether a name from outside stays below the folder it is joined to: not empty or absolute, no "..", "\" or NUL.
bool IsSafeRelativePath(std::string_view name);

}  // namespace Files

namespace Paths {

// The packaged assets, beside the program.
const std::filesystem::path& Assets();
// Where the game may write: the user's data folder unless another has been set.
const std::filesystem::path& Data();
void SetData(std::filesystem::path folder);

}  // namespace Paths
}  // namespace Runtime
