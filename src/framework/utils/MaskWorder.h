// Two filters of forbidden words. Texts are UTF-8, and a word is masked with one "*" for each of its characters.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvel {

// Trims its words. Of those that begin at one place, the first in the list is masked.
class MaskWorder {
public:
    explicit MaskWorder(const std::vector<std::string>& words) { BuildMaskWordLib(words); }

    void BuildMaskWordLib(const std::vector<std::string>& words);
    // True for a CLEAN text.
    bool Search(std::string_view text) const;
    std::string Replace(std::string_view text) const;

private:
    // Empty when the text starts with none.
    std::string_view WordAtStart(std::string_view text) const;

    std::map<char32_t, std::vector<std::string>> maskWordLib;
};

struct DFANode {
    explicit DFANode(char32_t character, int flag = 0) : character(character), flag(flag) {}

    char32_t character;
    int flag;  // 1 where a word ends.
    std::vector<DFANode> nodes;
};

// Takes its words as they are. Of those that begin at one place, the shortest is masked.
class DFAMaskWorder {
public:
    explicit DFAMaskWorder(const std::vector<std::string>& words) { BuildTree(words); }

    void BuildTree(const std::vector<std::string>& words);
    static void Insert(DFANode& node, std::u32string_view characters, size_t start);
    static const DFANode* Find(const DFANode& node, char32_t character);
    // True for a text that HOLDS a word.
    bool Search(std::string_view text) const;
    std::string Replace(std::string_view text) const;

private:
    // 0 when they start with no word.
    size_t MatchLength(std::u32string_view characters) const;

    DFANode rootNode{U'R'};
};

}  // namespace Corvel
