// A read-only table of the configuration document: its rows, their indexes, and how a row declares its columns.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Handle.h"
#include "runtime/base/Json.h"
#include "runtime/base/Static.h"

namespace Corvel {

class BaseDataVOModel;
class JsonConfigParser;

// A table's load group. Local tables come from the packaged copy at start-up, all others from the server after login.
enum class VOFilterType { None, Base, All, Local, Client, Server };

// Base of every row. A row stays at its address until its table is disposed, so pass it around as a plain pointer.
struct BaseVO {
    const BaseDataVOModel* dataVOModel = nullptr;
    int index = 0;  // Its position in the table.
    int id = 0;
    std::optional<std::string> key;
    std::optional<std::string> staticKey;

    const BaseDataVOModel* GetDataVOModel() const { return dataVOModel; }
    void SetDataVOModel(const BaseDataVOModel* model) {
        if (model) dataVOModel = model;
    }
    JSON_FIELDS(id, key, staticKey)
};

void LogMissingElement(const BaseVO& row, int position);

// An element of one of the row's lists. A position out of range is logged as an error and gives null.
template <class T>
const T* ElementOf(const BaseVO& row, const std::vector<T>& list, int position) {
    if (position >= 0 && position < std::ssize(list)) return &list[position];
    LogMissingElement(row, position);
    return nullptr;
}

// Inside a row: TABLE_COLUMNS((int, cost), (std::string, name)) declares the fields, reads them from the document, and
// names them in the nested class `Field`.
#define TABLE_COLUMNS(...)                      \
    EACH_COLUMN(COLUMN_FIELD, __VA_ARGS__)      \
    struct Field {                              \
        EACH_COLUMN(COLUMN_NAME, __VA_ARGS__)   \
    };                                          \
    void Fields(::Runtime::JsonFields& visit) { \
        BaseVO::Fields(visit);                  \
        EACH_COLUMN(COLUMN_VISIT, __VA_ARGS__)  \
    }
#define COLUMN_FIELD(Type, name) Type name{};
#define COLUMN_NAME(Type, name) static constexpr char name[] = #name;
#define COLUMN_VISIT(Type, name) visit(#name, name);

// Applies a macro to each column. Every rescan unrolls one more, so a row has room for about 40.
#define EACH_COLUMN(apply, ...) RESCAN_COLUMNS(FIRST_COLUMN(apply, __VA_ARGS__))
#define FIRST_COLUMN(apply, column, ...) apply column __VA_OPT__(NEXT_COLUMN DEFERRED_CALL(apply, __VA_ARGS__))
#define NEXT_COLUMN() FIRST_COLUMN
#define DEFERRED_CALL ()
#define RESCAN_COLUMNS(...) RESCAN_9(RESCAN_9(RESCAN_9(__VA_ARGS__)))
#define RESCAN_9(...) RESCAN_3(RESCAN_3(RESCAN_3(__VA_ARGS__)))
#define RESCAN_3(...) RESCAN_1(RESCAN_1(RESCAN_1(__VA_ARGS__)))
#define RESCAN_1(...) __VA_ARGS__

// A table as ConfigMgr drives it.
class IVOModel : public Tracked {
public:
    virtual void Init() = 0;
    virtual VOFilterType GetVOFilterType() const = 0;
    virtual void ReleaseAsset() = 0;
    virtual void Dispose() = 0;
    // Throws when the document has no such table, or rows that cannot be read. Changes nothing.
    virtual void CheckRowsIn(const JsonValue& document) const = 0;
};

struct TableInfo {
    // What the rows are found by, besides their id.
    enum Index { IdOnly, StringKey, StaticField };

    std::string_view name;    // In the document, and towards the server.
    std::string_view source;  // The spreadsheet it is known by in the log.
    VOFilterType group = VOFilterType::All;
    Index index = IdOnly;
};

// Everything about a table that does not depend on its row type.
class BaseDataVOModel : public IVOModel {
public:
    static constexpr std::string_view ConfigFileName = "Config";
    // Rows by position in the table. Of two rows with the same key, the later is found.
    using IdIndex = std::map<int, int>;
    using KeyIndex = std::map<std::string, int, std::less<>>;

    std::string_view VOName() const { return info_.name; }
    std::string_view DescName() const { return info_.source; }
    std::string_view FileName() const { return ConfigFileName; }
    VOFilterType FilterType() const { return info_.group; }
    bool HasStringKey() const { return info_.index == TableInfo::StringKey; }
    bool HasStaticField() const { return info_.index == TableInfo::StaticField; }
    bool IsLocalConfig() const { return info_.group == VOFilterType::Local; }

    void Init() override;
    VOFilterType GetVOFilterType() const override { return FilterType(); }
    void ReleaseAsset() override;
    void Dispose() override;
    void CheckRowsIn(const JsonValue& document) const override;

    // Replaces the rows with those of a JSON array and indexes them. Throws JsonError, and then changes nothing.
    void SetRows(const JsonValue& rows);

    int GetCount() const { return count_; }
    bool HasIndex(int index) const { return index >= 0 && index < count_; }
    const IdIndex& GetIdDict() const { return m_idDict; }
    const KeyIndex* GetStringKeyDict() const { return HasStringKey() ? &m_stringKeyDict : nullptr; }
    const KeyIndex* GetStaticFieldDict() const { return HasStaticField() ? &m_staticFieldDict : nullptr; }
    bool HasId(int id) const { return PositionOf(id) >= 0; }
    bool HasKey(std::string_view key) const { return PositionOf(m_stringKeyDict, key) >= 0; }
    bool HasStaticKey(std::string_view staticKey) const { return PositionOf(m_staticFieldDict, staticKey) >= 0; }

protected:
    // Replaces a table's rows and lists the new ones.
    using RowReader = std::vector<BaseVO*> (*)(BaseDataVOModel& table, const JsonValue& rows);

    BaseDataVOModel(const TableInfo& info, RowReader readRows) : info_(info), readRows_(readRows) {}

    virtual void InitVOStaticField() {}
    virtual void CheckRows(const JsonValue& rows) const = 0;
    virtual void CustomFormatData() {}
    virtual void CustomDispose() {}

    // -1 on a miss.
    int PositionOf(int id) const;
    static int PositionOf(const KeyIndex& index, std::string_view key);
    void LogMissingRow(int id) const;

    KeyIndex m_stringKeyDict;
    KeyIndex m_staticFieldDict;

private:
    void OnDataLoaded(JsonConfigParser& parser);
    void ParseComplete();
    void Index(const std::vector<BaseVO*>& rows);

    TableInfo info_;
    RowReader readRows_;
    std::string m_assetPath;
    int count_ = 0;
    IdIndex m_idDict;
};

// M is the table's own class and V its row. Every lookup gives null on a miss.
template <class M, class V>
class BaseVOModel : public BaseDataVOModel {
public:
    static M& Instance() { return Static<M>(); }

    const std::vector<V>& GetList() const { return m_voList; }

    const V* GetVOByIndex(int index) const { return HasIndex(index) ? &m_voList[index] : nullptr; }
    const V* GetVO(int id) const { return GetVOByIndex(PositionOf(id)); }
    const V* GetVO(std::string_view key) const { return GetVOByIndex(PositionOf(m_stringKeyDict, key)); }
    const V* GetVOByStaticKey(std::string_view key) const { return GetVOByIndex(PositionOf(m_staticFieldDict, key)); }
    const V* GetFirstVO() const { return GetVOByIndex(0); }
    const V* GetLastVO() const { return GetVOByIndex(GetCount() - 1); }

    // These four give -1 for an empty table.
    int GetFirstVOIndex() const { return m_voList.empty() ? -1 : 0; }
    int GetLastVOIndex() const { return GetCount() - 1; }
    int GetFirstVOId() const { return m_voList.empty() ? -1 : m_voList.front().id; }
    int GetLastVOId() const { return m_voList.empty() ? -1 : m_voList.back().id; }

    // For a row that ought to be there: a miss is logged as an error.
    const V* Require(int id) const {
        const V* row = GetVO(id);
        if (!row) LogMissingRow(id);
        return row;
    }
    template <class Test>
    const V* FindFirst(Test test) const {
        for (const V& row : m_voList) {
            if (test(row)) return &row;
        }
        return nullptr;
    }
    template <class Test>
    const V* FindLast(Test test) const {
        for (int i = GetLastVOIndex(); i >= 0; --i) {
            if (test(m_voList[i])) return &m_voList[i];
        }
        return nullptr;
    }

    // A blank row that belongs to this table without being in it.
    V MakeVO() const {
        V row;
        row.SetDataVOModel(this);
        return row;
    }

protected:
    explicit BaseVOModel(const TableInfo& info) : BaseDataVOModel(info, &ReadRows) {}

private:
    void CheckRows(const JsonValue& rows) const override { rows.As<std::vector<V>>(); }

    static std::vector<BaseVO*> ReadRows(BaseDataVOModel& table, const JsonValue& json) {
        std::vector<V>& rows = static_cast<BaseVOModel&>(table).m_voList;
        auto other = std::make_shared<std::vector<V>>(json.As<std::vector<V>>());
        rows.swap(*other);
        FreeAtEndOfFrame(std::move(other));  // Whatever is disposed after the tables may still hold a row.

        std::vector<BaseVO*> listed;
        for (V& row : rows) listed.push_back(&row);
        return listed;
    }

    std::vector<V> m_voList;
};

}  // namespace Corvel
