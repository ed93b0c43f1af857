// zlib streams and ZIP archives. Safe on any thread.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/io/Codec.h"

namespace Corvel {

// A damaged stream or a level outside 0 to 9 throws CodecError. The string form is the Base64 text of a stream.
namespace ZlibHelper {

inline constexpr int Zlib_Buffer_Size = 10000;

inline std::string CompressBytes(std::string_view orgBytes, int compressRate) {
    return Zlib::Compress(orgBytes, compressRate);
}
inline std::string DeCompressBytes(std::string_view compressedBytes) {
    return Zlib::Decompress(compressedBytes);
}
inline std::string GetStringByGZIPData(std::string_view bytes) {
    return Utf8::Repair(bytes);
}  // Does not inflate.
std::string CompressString(std::string_view sourceString, int compressRate);
std::string DecompressString(std::string_view sourceString, size_t maxSize = Zlib::kMaxInflatedSize);
void CopyStream(std::istream& input, std::ostream& output);

}  // namespace ZlibHelper

// Entry names are always UTF-8.
namespace GZipHelper {

inline constexpr int Level = 5;

// Packs the folder under its own name, less its ".meta" files. Throws when the archive cannot be created.
bool ZipAll(const std::string& folderToZip, const std::string& zipedFile);
// Stops with an error line at the first entry that is damaged or would land outside the folder; earlier ones stay.
bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password = {});

}  // namespace GZipHelper
}  // namespace Corvel
