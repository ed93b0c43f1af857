/*
 * Finds and masks forbidden words in UTF-8 text in two ways. MaskWorder groups its words by first
 * character and tries one group at each place in the text. DFAMaskWorder walks a tree with one
 * character to a node, where words with a common beginning share nodes. The two Search methods
 * give opposite answers, so swapping one class for the other means negating the result.
 */
#include "framework/utils/MaskWorder.h"

#include <algorithm>

#include "framework/utils/StringExtend.h"
#include "runtime/render/Font.h"

namespace Corvel {
namespace {

std::u32string CharactersOf(std::string_view text) {
    std::u32string characters;
    for (size_t offset = 0; offset < text.size();) characters += NextCodePoint(text, offset);
    return characters;
}

char32_t FirstCharacter(std::string_view text) {
    size_t offset = 0;
    return NextCodePoint(text, offset);
}

// Takes the first character off the text, and gives its bytes.
std::string_view TakeCharacter(std::string_view& text) {
    size_t size = 0;
    NextCodePoint(text, size);
    return std::exchange(text, text.substr(size)).substr(0, size);
}

}  // namespace

void MaskWorder::BuildMaskWordLib(const std::vector<std::string>& words) {
    maskWordLib.clear();
    for (const std::string& given : words) {
        const std::string_view word = StringExtend::Trim(given);
        if (word.empty()) continue;
        std::vector<std::string>& list = maskWordLib[FirstCharacter(word)];
        // A repeat could not be reached, since the equal entry before it matches first.
        if (std::ranges::find(list, word) == list.end()) list.emplace_back(word);
    }
}

// Tries words in the order given: for "abcd", the list "abc", "ab" gives "abc", and the reverse
// gives "ab". The view points into maskWordLib, so it lasts only until the library is rebuilt.
std::string_view MaskWorder::WordAtStart(std::string_view text) const {
    const auto list = maskWordLib.find(FirstCharacter(text));
    if (list == maskWordLib.end()) return {};
    for (const std::string& word : list->second) {
        if (text.starts_with(word)) return word;
    }
    return {};
}

bool MaskWorder::Search(std::string_view text) const {
    for (; !text.empty(); TakeCharacter(text)) {
        if (!WordAtStart(text).empty()) return false;
    }
    return true;
}

std::string MaskWorder::Replace(std::string_view text) const {
    std::string masked;
    while (!text.empty()) {
        const std::string_view word = WordAtStart(text);
        // With no word here one character is copied, and the next two lines add and remove
        // nothing.
        if (word.empty()) masked += TakeCharacter(text);
        masked.append(CharactersOf(word).size(), '*');
        text.remove_prefix(word.size());
    }
    return masked;
}

void DFAMaskWorder::BuildTree(const std::vector<std::string>& words) {
    rootNode.nodes.clear();
    for (const std::string& word : words) Insert(rootNode, CharactersOf(word), 0);
}

void DFAMaskWorder::Insert(DFANode& node, std::u32string_view characters, size_t start) {
    if (start >= characters.size()) return;
    DFANode* cursor = &node;
    for (const char32_t character : characters.substr(start)) {
        const auto child = std::ranges::find(cursor->nodes, character, &DFANode::character);
        // Growing this vector moves the children of cursor, not cursor itself, so the pointer
        // stays good.
        cursor = child != cursor->nodes.end() ? &*child : &cursor->nodes.emplace_back(character);
    }
    cursor->flag = 1;
}

const DFANode* DFAMaskWorder::Find(const DFANode& node, char32_t character) {
    const auto child = std::ranges::find(node.nodes, character, &DFANode::character);
    return child == node.nodes.end() ? nullptr : &*child;
}

// Stops at the first flagged node, so with "ab" and "abc" the text "abcd" gives 2. A missing child
// makes cursor null and ends the loop.
size_t DFAMaskWorder::MatchLength(std::u32string_view characters) const {
    const DFANode* cursor = &rootNode;
    for (size_t i = 0; cursor && i < characters.size(); ++i) {
        cursor = Find(*cursor, characters[i]);
        if (cursor && cursor->flag == 1) return i + 1;
    }
    return 0;
}

bool DFAMaskWorder::Search(std::string_view text) const {
    const std::u32string characters = CharactersOf(text);
    for (std::u32string_view rest = characters; !rest.empty(); rest.remove_prefix(1)) {
        if (MatchLength(rest) > 0) return true;
    }
    return false;
}

std::string DFAMaskWorder::Replace(std::string_view text) const {
    std::u32string characters = CharactersOf(text);
    std::string masked;
    for (size_t i = 0; i < characters.size(); ++i) {
        // Later places see the stars, not the letters: with "ab" and "bc", "abc" becomes "**c".
        std::fill_n(&characters[i], MatchLength(std::u32string_view(characters).substr(i)), U'*');
        // Text moves in step with i, so unmasked characters keep their own bytes.
        const std::string_view bytes = TakeCharacter(text);
        masked += characters[i] == U'*' ? "*" : bytes;
    }
    return masked;
}

}  // namespace Corvel
