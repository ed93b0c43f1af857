#include "game/startup/Helpers.h"

namespace ProjectApp {
namespace {

// Letters of any script count, so every byte of a multi-byte character does.
bool IsWordByte(unsigned char c) {
    return c == '_' || c >= 0x80 || std::isalnum(c);
}

// One or more words with a single joiner between each two.
bool IsJoinedWords(std::string_view text, std::string_view joiners) {
    bool isInWord = false;
    for (const char c : text) {
        const bool isJoiner = isInWord && joiners.find(c) != joiners.npos;
        isInWord = IsWordByte(c);
        if (!isInWord && !isJoiner) return false;
    }
    return isInWord;
}

}  // namespace

bool CheckMgr::IsEmail(std::string_view text) {
    const size_t at = text.find('@');
    if (at == text.npos) return false;
    const std::string_view domain = text.substr(at + 1);
    return IsJoinedWords(text.substr(0, at), "-+.") && IsJoinedWords(domain, "-.") && domain.find('.') != domain.npos;
}

bool CheckMgr::CheckPhone(std::string_view text) {
    return text.find('@') == text.npos && text.find_first_not_of(" \t\r\n") != text.npos;
}

}  // namespace ProjectApp
