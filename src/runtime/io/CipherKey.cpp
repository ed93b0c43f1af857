/*
 * Takes the AES key and vector from the environment, or else from a file in the data folder, and
 * has a new random pair made and stored only when neither source exists. A pair that is present
 * but has the wrong length throws instead of counting as absent.
 */
#include "runtime/io/CipherKey.h"

#include <cstdlib>
#include <sstream>

#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"

namespace Runtime {
namespace {

constexpr char kFileName[] = "message.key";
constexpr std::size_t kLength = 16;
// Holds no white space, because Load splits the file with >>.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

CipherKey Checked(CipherKey pair, const std::string& complaint) {
    if (pair.key.size() != kLength || pair.vector.size() != kLength) throw std::runtime_error(complaint);
    return pair;
}

}  // namespace

std::optional<CipherKey> CipherKey::Load(const std::filesystem::path& dataDir) {
    CipherKey pair{Environment("PEXA_AES_KEY"), Environment("PEXA_AES_IV")};
    // One variable alone gets in here, so a half-set pair fails in Checked and does not fall
    // through to the file.
    if (pair != CipherKey()) {
        return Checked(pair, "PEXA_AES_KEY and PEXA_AES_IV must both be set, to 16 characters each");
    }
    const std::filesystem::path file = dataDir / kFileName;
    if (!exists(file)) return std::nullopt;
    // An unreadable file reads as empty, which leaves both fields empty for Checked to refuse.
    std::istringstream(Files::Read(file).value_or("")) >> pair.key >> pair.vector;
    return Checked(pair, file.string() + " must be readable, and hold two lines of 16 characters");
}

CipherKey CipherKey::LoadOrCreate(const std::filesystem::path& dataDir) {
    if (const std::optional<CipherKey> known = Load(dataDir)) return *known;
    const CipherKey pair{SecureRandom::Text(kLength, kLetters), SecureRandom::Text(kLength, kLetters)};
    if (!Files::Replace(dataDir / kFileName, pair.key + "\n" + pair.vector + "\n")) {
        throw std::runtime_error("Cannot keep " + (dataDir / kFileName).string());
    }
    return pair;
}

}  // namespace Runtime
