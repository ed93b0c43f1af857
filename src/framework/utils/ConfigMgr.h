// The registry of the configuration tables, and the loader that finds and decodes their document.
#pragma once

#include "framework/core/managers/Managers.h"
#include "framework/utils/ConfigTable.h"
#include "runtime/base/Delegate.h"

namespace Corvel {

// Loading is synchronous: a group's completion message is raised inside the call that starts it. A table that cannot be
// read raises System_ConfigInitError instead, and its exception leaves that call.
class ConfigMgr : public BaseMgr<ConfigMgr> {
public:
    // The most that a document from the server may hold: far above the shipped tables, far below what would make a
    // start slow. A document beyond either is refused before it is parsed into tables or stored.
    static constexpr size_t kMaxDocumentBytes = size_t{4} << 20;  // Of its JSON text.
    static constexpr size_t kMaxTableRows = 5000;

    // Throws std::runtime_error for a text beyond the bound, without parsing it, and JsonError for one that is no JSON.
    static JsonValue ParseDocument(std::string_view text);
    // Throws std::runtime_error for a protected text too long to hold a document within the bound, so that it need not
    // be opened.
    static void CheckProtectedSize(std::string_view protectedText);

    // Throws std::invalid_argument for a name that is taken.
    void AddConfigVOModel(std::string_view configName, IVOModel& model);

    void Init() override { ParseAllLocalConfig(); }
    void Dispose() override;

    // The Local tables, from the packaged copy. Ends with System_LocalConfigInitComplete.
    void ParseAllLocalConfig();
    void OnOnceLocalConfigComplete();
    // All others, from the copy that the login stored. Ends with the models' ReadData and System_ConfigInitComplete.
    void ParseAllConfig();
    void OnOnceConfigComplete();

    void DisposeAllConfig();

    // Why not every table that comes from the server loads from this document, or one holds more rows than a table
    // may; empty when they all load.
    std::string WhyUnloadable(const JsonValue& document) const;

    // The connection layer's share of the work, handed in with the tables.
    // The plain text of the stored copy's protected one; nothing when it cannot be opened.
    Delegate<std::optional<std::string>(const std::string& path, const std::string& text, const std::string& key)>
        openServerCopy;
    // Runs just before System_ConfigInitError is raised.
    Action onParseError;

private:
    friend class JsonConfigParser;

    struct Group {
        std::vector<Handle<IVOModel>> models;
        size_t completeCount = 0;
        std::optional<JsonValue> document;  // Read by the group's first table, for all of them.
    };

    void Collect(Group& group, bool isLocal);
    // The stored copy when every table loads from it; otherwise the shipped tables.
    std::optional<JsonValue> ChooseServerDocument() const;
    void OnAllLocalConfigComplete();
    void OnAllConfigComplete();

    OrderedMap<std::string, Handle<IVOModel>> configVOModelDict;
    Group local_;
    Group server_;
};

// Gets one table's rows out of its group's document.
class JsonConfigParser {
public:
    using Callback = Delegate<void(JsonConfigParser&)>;

    // Loads at once: on success the callback has run when this returns.
    JsonConfigParser(std::string assetPath, std::string configName, bool islocal, Callback onLoadedFunc);

    // Gives the table's JSON array to `read`. Whatever goes wrong, also in `read`, is reported and thrown on.
    void ParseConfig(const Delegate<void(const JsonValue&)>& read);

    void Load();
    // Loads the packaged copy from the project's folder rather than through the resource manager.
    void IOLoadConfig();
    void Dispose() { onLoadedFunc = {}; }

    // Throws for a version or hash that could lead out of the folder.
    static std::string GetServerConfigPath();
    // The stored copy. Throws when there is none, or it cannot be read or opened.
    static JsonValue ReadServerCopy();
    // The tables that ship beside the program, one file each; throws when one cannot be read.
    static JsonValue ReadShippedTables();

private:
    std::optional<JsonValue>& GetConfigData() const;
    // A copy kept as the server sent it, within the bounds. Throws when it is not.
    static JsonValue OpenServerCopy(const std::string& path, const std::string& text);
    std::string ReadPackagedText() const;
    void ReadConfig(const std::string& text);
    void OnLoaded();
    void Reporting(const Action& step) const;
    static void NotificationErrorMsg();

    std::string assetPath;
    std::string configName;
    bool islocal;
    Callback onLoadedFunc;
};

}  // namespace Corvel
