// Readers of small text files: INI documents, and lines of the form key=value=value. Failures throw.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/EncryptUtil.h"
#include "runtime/base/OrderedMap.h"

namespace Corvel {

struct IniDataValue {
    using Text = std::optional<std::string>;

    // A part that is not given stays as it is.
    void Set(Text newValue, Text newComment);

    Text value;
    Text comment;  // The whole line, with its mark.
};

struct IniDataSection {
    using Text = IniDataValue::Text;

    explicit IniDataSection(std::string name) : section(std::move(name)) {}

    const IniDataValue* Get(const std::string& key) const { return datas.Find(key); }
    void Set(const std::string& key, Text value, Text comment) { datas[key].Set(std::move(value), std::move(comment)); }
    void Remove(const std::string& key) { datas.Remove(key); }

    std::string section;
    OrderedMap<std::string, IniDataValue> datas;
};

// The entries before the first header are in the section "", which the forms without a section work on.
class IniDataParser {
public:
    using Text = IniDataValue::Text;
    static constexpr const char* HintString = " 行填写错误, 注释使用 # ; //  数据格式为 key=value, 不支持回车";

    IniDataParser() = default;
    explicit IniDataParser(std::string_view text) { InitFormString(text); }
    IniDataParser(const std::vector<char>& bytes, EncodeConst encoding) {
        InitFormBuffer({bytes.data(), bytes.size()}, encoding);
    }
    IniDataParser(const std::string& path, EncodeConst encoding) { InitFormFile(path, encoding); }

    // Each replaces the document. After a faulty line it holds what came before that.
    void InitFormString(std::string_view text);
    void InitFormBuffer(std::string_view bytes, EncodeConst encoding);
    void InitFormFile(const std::string& path, EncodeConst encoding);  // A missing file is made, empty.

    const std::map<std::string, IniDataSection>& GetData() const { return m_ConfigData; }
    const IniDataSection* GetSection(const std::string& section = {}) const;
    const IniDataValue* GetValue(const std::string& section, const std::string& key) const;
    const IniDataValue* GetValue(const std::string& key) const { return GetValue("", key); }
    Text Get(const std::string& section, const std::string& key) const;
    Text Get(const std::string& key) const { return Get("", key); }
    bool Has(const std::string& section, const std::string& key) const { return Get(section, key).has_value(); }
    bool Has(const std::string& key) const { return Has("", key); }

    void Set(const std::string& section, const std::string& key, Text value, Text comment = {});
    void Set(const std::string& key, Text value) { Set("", key, std::move(value)); }
    void Remove(const std::string& section, const std::string& key);
    void Remove(const std::string& key) { Remove("", key); }
    void ClearSection(const std::string& section = {}) { m_ConfigData.erase(section); }
    void ClearData() { m_ConfigData.clear(); }

    // With the sections in alphabetical order.
    std::string GetString() const;
    static void Content(std::string& builder, const IniDataSection& section);

private:
    std::map<std::string, IniDataSection> m_ConfigData;
};

class TxtDataParser {
public:
    // An unreadable file or a repeated key is logged as well as thrown.
    explicit TxtDataParser(const std::string& path);

    const std::vector<std::string>* GetValue(const std::string& key) const;
    // Every line, trimmed.
    auto begin() const { return lineList.begin(); }
    auto end() const { return lineList.end(); }
    void Dispose();

private:
    void Read(const std::string& path);

    std::vector<std::string> lineList;
    std::map<std::string, std::vector<std::string>> keyDic;
};

}  // namespace Corvel
