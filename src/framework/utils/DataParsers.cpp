#include "framework/utils/DataParsers.h"

#include <algorithm>

#include "framework/core/LogUtil.h"
#include "framework/utils/StringExtend.h"
#include "runtime/io/Files.h"

namespace Corvel {
namespace {

using StringExtend::Trim;

std::string Decoded(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return Utf8::Repair(bytes);
}

std::string ReadOrThrow(const std::string& path) {
    std::optional<std::string> bytes = Files::Read(path);
    if (!bytes) throw std::runtime_error("Cannot read " + path);
    return *std::move(bytes);
}

// As a dictionary sorts: by letter, whatever its case, and then small letters first.
bool IsAlphabetical(const std::string& a, const std::string& b) {
    const auto before = [](const std::string& x, const std::string& y) {
        const auto lower = [](unsigned char c) { return std::tolower(c); };
        return std::ranges::lexicographical_compare(x, y, {}, lower, lower);
    };
    return before(a, b) || (!before(b, a) && a > b);
}

}  // namespace

void IniDataValue::Set(Text newValue, Text newComment) {
    if (newValue) value = std::move(newValue);
    if (newComment) comment = std::move(newComment);
}

void IniDataParser::InitFormString(std::string_view text) {
    ClearData();
    std::string section;
    Text comment;
    int number = 0;
    for (const std::string& written : SplitUtil::Split(text, '\n')) {
        ++number;
        const std::string_view line = Trim(written);
        if (line.empty()) continue;
        if (line.starts_with("//") || line.starts_with('#') || line.starts_with(';')) {
            comment = line;
        } else if (line.starts_with('[') && line.ends_with(']')) {
            section = line.substr(1, line.size() - 2);
        } else if (const size_t equals = line.find('='); equals != line.npos) {
            Set(section, std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))),
                std::exchange(comment, std::nullopt));
        } else {
            throw std::runtime_error(Format("initialize is error : {0}{1}", number, HintString));
        }
    }
}

void IniDataParser::InitFormBuffer(std::string_view bytes, EncodeConst) {
    InitFormString(Decoded(bytes));
}

void IniDataParser::InitFormFile(const std::string& path, EncodeConst encoding) {
    if (!std::filesystem::exists(path)) Files::Replace(path, "");
    InitFormBuffer(ReadOrThrow(path), encoding);
}

const IniDataSection* IniDataParser::GetSection(const std::string& section) const {
    const auto found = m_ConfigData.find(section);
    return found == m_ConfigData.end() ? nullptr : &found->second;
}

const IniDataValue* IniDataParser::GetValue(const std::string& section, const std::string& key) const {
    const IniDataSection* found = GetSection(section);
    return found ? found->Get(key) : nullptr;
}

IniDataParser::Text IniDataParser::Get(const std::string& section, const std::string& key) const {
    const IniDataValue* entry = GetValue(section, key);
    return entry ? entry->value : std::nullopt;
}

void IniDataParser::Set(const std::string& section, const std::string& key, Text value, Text comment) {
    m_ConfigData.try_emplace(section, section).first->second.Set(key, std::move(value), std::move(comment));
}

void IniDataParser::Remove(const std::string& section, const std::string& key) {
    if (const auto found = m_ConfigData.find(section); found != m_ConfigData.end()) found->second.Remove(key);
}

std::string IniDataParser::GetString() const {
    std::vector<std::string> names;
    for (const auto& entry : m_ConfigData) names.push_back(entry.first);
    std::ranges::sort(names, IsAlphabetical);
    std::string text;
    for (const std::string& name : names) Content(text, m_ConfigData.at(name));
    return text;
}

void IniDataParser::Content(std::string& builder, const IniDataSection& section) {
    if (!section.section.empty()) builder += Format("[{0}]\n", section.section);
    for (const auto& [key, entry] : section.datas) {
        if (entry.comment) builder += *entry.comment + "\n";
        builder += Format("{0}={1}\n", key, entry.value.value_or(""));
    }
}

TxtDataParser::TxtDataParser(const std::string& path) {
    try {
        Read(path);
    } catch (const std::runtime_error& error) {
        LogUtil::LogError(error.what());
        throw;
    }
}

void TxtDataParser::Read(const std::string& path) {
    std::vector<std::string> lines = SplitUtil::Split(Decoded(ReadOrThrow(path)), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // The last line feed begins no line.
    for (const std::string& written : lines) {
        const std::string& line = lineList.emplace_back(Trim(written));
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const auto [entry, isNew] = keyDic.try_emplace(key);
        if (!isNew) throw std::runtime_error(Format("{0} has the key \"{1}\" twice", path, key));
        if (equals != line.npos) entry->second = SplitUtil::Split(line.substr(equals + 1), '=');
    }
}

const std::vector<std::string>* TxtDataParser::GetValue(const std::string& key) const {
    const auto found = keyDic.find(key);
    return found == keyDic.end() ? nullptr : &found->second;
}

void TxtDataParser::Dispose() {
    lineList.clear();
    keyDic.clear();
}

}  // namespace Corvel
