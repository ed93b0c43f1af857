#include "framework/utils/ConfigMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/engine/AssetLoader.h"
#include "framework/engine/EngineConst.h"
#include "framework/engine/ResMgr.h"
#include "framework/utils/EncryptUtil.h"
#include "framework/utils/PathUtil.h"
#include "runtime/io/Files.h"

namespace Corvel {
namespace {

std::string ReadFile(const std::string& path) {
    std::optional<std::string> text = Files::Read(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    return *std::move(text);
}

// Reading rows takes time in proportion to their number. Null stands for none.
void CheckRowCount(const JsonValue& rows) {
    if (rows.IsNull()) return;
    const size_t count = JsonTree::Elements(rows.Tree()).size();
    if (count > ConfigMgr::kMaxTableRows) {
        throw JsonError(Format("{0} rows, over the {1} that a table may hold", count, ConfigMgr::kMaxTableRows));
    }
}

bool IsPlainName(std::string_view name) {
    return name.find_first_of(std::string_view("/\\\0", 3)) == name.npos && name.find("..") == name.npos;
}

}  // namespace

// The registry

void ConfigMgr::AddConfigVOModel(std::string_view configName, IVOModel& model) {
    if (configVOModelDict.Contains(configName)) {
        throw std::invalid_argument(Format("the table {0} is registered twice", configName));
    }
    configVOModelDict[std::string(configName)] = model;
}

void ConfigMgr::Dispose() {
    BaseMgr::Dispose();
    DisposeAllConfig();
    configVOModelDict.clear();
}

void ConfigMgr::DisposeAllConfig() {
    for (const auto& [name, model] : configVOModelDict) model->Dispose();
}

// Each pass starts afresh, so that one that failed can be repeated with a new document.
void ConfigMgr::Collect(Group& group, bool isLocal) {
    group = {};
    for (const auto& [name, model] : configVOModelDict) {
        if ((model->GetVOFilterType() == VOFilterType::Local) == isLocal) group.models.push_back(model);
    }
}

void ConfigMgr::ParseAllLocalConfig() {
    Collect(local_, true);
    LogUtil::LogFormat("[ConfigMgr]Local Config Total Count:{0}", local_.models.size());
    if (local_.models.empty()) return OnAllLocalConfigComplete();
    for (const auto& model : std::vector(local_.models)) model->Init();
}

void ConfigMgr::OnOnceLocalConfigComplete() {
    if (++local_.completeCount == local_.models.size()) OnAllLocalConfigComplete();
}

void ConfigMgr::OnAllLocalConfigComplete() {
    LogUtil::Log("[ConfigMgr]Local Config Parse End");
    for (const auto& model : local_.models) model->ReleaseAsset();
    Send(AppMsg::System_LocalConfigInitComplete);
}

void ConfigMgr::ParseAllConfig() {
    Collect(server_, false);
    LogUtil::LogFormat("[ConfigMgr]ConfigInternalVersion: {0} | ConfigServerVersion: {1}",
                       AppConst::ConfigInternalVersion, AppConst::ConfigServerVersion);
    LogUtil::LogFormat("[ConfigMgr]Config Total Count:{0}", server_.models.size());
    if (server_.models.empty()) return OnAllConfigComplete();
    server_.document = ChooseServerDocument();
    for (const auto& model : std::vector(server_.models)) model->Init();
}

JsonValue ConfigMgr::ParseDocument(std::string_view text) {
    if (text.size() > kMaxDocumentBytes) {
        throw std::runtime_error(Format("the document is over {0} bytes: {1}", kMaxDocumentBytes, text.size()));
    }
    return JsonValue::Parse(text);
}

// Opening takes time in proportion to the text. Base64 of the cipher text adds a third, so twice the bound leaves room
// for the protection.
void ConfigMgr::CheckProtectedSize(std::string_view protectedText) {
    if (protectedText.size() > 2 * kMaxDocumentBytes) {
        throw std::runtime_error(
            Format("the document is over {0} bytes: {1} protected", kMaxDocumentBytes, protectedText.size()));
    }
}

std::string ConfigMgr::WhyUnloadable(const JsonValue& document) const {
    try {
        JsonTree::Members(document.Tree());
    } catch (const JsonError&) {
        return "the document is not a JSON object";
    }
    for (const auto& [name, model] : configVOModelDict) {
        if (model->GetVOFilterType() == VOFilterType::Local) continue;
        try {
            model->CheckRowsIn(document);
        } catch (const std::exception& error) {
            return name + ": " + error.what();
        }
    }
    return "";
}

// A damaged copy would otherwise keep the game from starting, on every run, until a login replaced it. Nothing when
// neither will do.
std::optional<JsonValue> ConfigMgr::ChooseServerDocument() const {
    std::string why;
    try {
        JsonValue stored = JsonConfigParser::ReadServerCopy();
        why = WhyUnloadable(stored);
        if (why.empty()) return stored;
    } catch (const std::exception& error) {
        why = error.what();
    }
    try {
        JsonValue shipped = JsonConfigParser::ReadShippedTables();
        if (WhyUnloadable(shipped).empty()) {
            LogUtil::LogErrorFormat("[ConfigMgr]The shipped tables are used, since the stored ones cannot be: {0}",
                                    why);
            return shipped;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;  // The loader then reports what is wrong with the stored copy.
}

void ConfigMgr::OnOnceConfigComplete() {
    if (++server_.completeCount == server_.models.size()) OnAllConfigComplete();
}

void ConfigMgr::OnAllConfigComplete() {
    LogUtil::Log("[ConfigMgr]Config Parse End");
    for (const auto& model : server_.models) model->ReleaseAsset();
    ModuleMgr::Instance().ModelReadData();
    Send(AppMsg::System_ConfigInitComplete);
}

// The loader

JsonConfigParser::JsonConfigParser(std::string assetPath, std::string configName, bool islocal, Callback onLoadedFunc)
    : assetPath(std::move(assetPath)),
      configName(std::move(configName)),
      islocal(islocal),
      onLoadedFunc(std::move(onLoadedFunc)) {
    Load();
}

void JsonConfigParser::Load() {
    if (!GetConfigData()) {
        Reporting([&] {
            ReadConfig(islocal || PlatformUtil::IsEditor ? ReadPackagedText() : ReadFile(GetServerConfigPath()));
        });
    }
    OnLoaded();
}

void JsonConfigParser::IOLoadConfig() {
    Reporting([&] { ReadConfig(ReadFile(PathUtil::ProjectPath() + "Assets/_Res/Resources/" + assetPath + ".bytes")); });
    OnLoaded();
}

void JsonConfigParser::OnLoaded() {
    std::exchange(onLoadedFunc, {})(*this);
}

std::optional<JsonValue>& JsonConfigParser::GetConfigData() const {
    ConfigMgr& configMgr = ConfigMgr::Instance();
    return (islocal ? configMgr.local_ : configMgr.server_).document;
}

std::string JsonConfigParser::GetServerConfigPath() {
    const std::string& version = AppConst::ConfigServerVersion;
    if (version.empty()) throw std::runtime_error("no configuration document is stored");
    if (!IsPlainName(version) || !IsPlainName(AppConst::ConfigHash)) {
        throw std::runtime_error("the document's version or hash is not a plain name");
    }
    return (NetConst::IsWssUrl() ? PathConst::WssConfigDir() : PathConst::ObsoleteConfigDir()) + version + ".bytes";
}

JsonValue JsonConfigParser::ReadServerCopy() {
    const std::string path = GetServerConfigPath();
    return OpenServerCopy(path, ReadFile(path));
}

JsonValue JsonConfigParser::OpenServerCopy(const std::string& path, const std::string& text) {
    ConfigMgr::CheckProtectedSize(text);
    const std::optional<std::string> plain = ConfigMgr::Instance().openServerCopy(path, text, AppConst::ConfigHash);
    if (!plain) throw std::runtime_error("the document cannot be opened");
    return ConfigMgr::ParseDocument(*plain);
}

JsonValue JsonConfigParser::ReadShippedTables() {
    JsonValue document;
    JsonTree::SetObject(document.Tree());
    for (const auto& [name, model] : ConfigMgr::Instance().configVOModelDict) {
        if (model->GetVOFilterType() == VOFilterType::Local) continue;
        const std::string path = (Paths::Assets() / "tables" / (name + ".json")).string();
        try {
            JsonValue::Parse(ReadFile(path)).WriteJson(JsonTree::AddMember(document.Tree(), name));
        } catch (const JsonError& error) {
            throw std::runtime_error(path + ": " + error.what());
        }
    }
    return document;
}

std::string JsonConfigParser::ReadPackagedText() const {
    const auto asset = ResMgr::Loader().SyncLoadTextAsset(assetPath);
    if (!asset) throw std::runtime_error("there is no packaged copy " + assetPath);
    return asset->text;
}

void JsonConfigParser::ReadConfig(const std::string& text) {
    const std::optional<JsonValue> document =
        islocal ? JsonValue::Parse(AESEncryptUtil::Decrypt(Base64EncodeUtil::Base64DecodeBytes(text)))
                : OpenServerCopy(GetServerConfigPath(), text);

    const size_t tableCount = JsonTree::Members(document->Tree()).size();
    GetConfigData() = document;
    LogUtil::LogFormat("[JsonConfigParser] JsonConfig Raw Count: {0}", tableCount);
}

void JsonConfigParser::ParseConfig(const Delegate<void(const JsonValue&)>& read) {
    Reporting([&] {
        const JsonValue rows = GetConfigData().value()[configName];
        if (rows.IsNull()) throw JsonError("the document has no such table");
        read(rows);
    });
}

void JsonConfigParser::Reporting(const Action& step) const {
    try {
        step();
    } catch (const std::exception& error) {
        NotificationErrorMsg();
        LogUtil::LogErrorFormat("[JsonConfigParser]{0} Error: {1}", configName, error.what());
        throw;
    }
}

void JsonConfigParser::NotificationErrorMsg() {
    ConfigMgr::Instance().onParseError();
    Send(AppMsg::System_ConfigInitError);
}

// A table

void BaseDataVOModel::Init() {
    LogUtil::LogFormat("[Config]Parse: {0} - {1}", VOName(), DescName());
    m_assetPath = IsLocalConfig() ? Format("Data/Config/Local_{0}", ConfigFileName)
                                  : "Data/Config/Client_" + AppConst::ConfigInternalVersion;
    JsonConfigParser(m_assetPath, std::string(VOName()), IsLocalConfig(), {this, &BaseDataVOModel::OnDataLoaded});
}

void BaseDataVOModel::OnDataLoaded(JsonConfigParser& parser) {
    parser.ParseConfig({this, &BaseDataVOModel::SetRows});
    LogUtil::LogFormat("[Config]Parse Complete: {0} - {1}, Data Count: {2}", VOName(), DescName(), GetCount());
    ParseComplete();
}

void BaseDataVOModel::ParseComplete() {
    CustomFormatData();
    ConfigMgr& configMgr = ConfigMgr::Instance();
    IsLocalConfig() ? configMgr.OnOnceLocalConfigComplete() : configMgr.OnOnceConfigComplete();
}

void BaseDataVOModel::SetRows(const JsonValue& rows) {
    CheckRowCount(rows);
    Index(readRows_(*this, rows));
    InitVOStaticField();
}

void BaseDataVOModel::Index(const std::vector<BaseVO*>& rows) {
    m_idDict.clear();
    m_stringKeyDict.clear();
    m_staticFieldDict.clear();
    count_ = 0;
    for (BaseVO* row : rows) {
        row->SetDataVOModel(this);
        row->index = count_++;
        m_idDict[row->id] = row->index;
        if (HasStringKey() && row->key) m_stringKeyDict[*row->key] = row->index;
        if (HasStaticField() && row->staticKey) m_staticFieldDict[*row->staticKey] = row->index;
    }
}

void BaseDataVOModel::CheckRowsIn(const JsonValue& document) const {
    const JsonValue rows = document[VOName()];
    if (rows.IsNull()) throw JsonError("the document has no such table");
    CheckRowCount(rows);
    CheckRows(rows);
}

void BaseDataVOModel::ReleaseAsset() {
    ResMgr::Instance().Unload(m_assetPath);
}

// The model itself stays, empty, for the next run to fill. The static settings keep their values.
void BaseDataVOModel::Dispose() {
    CustomDispose();
    Index(readRows_(*this, JsonValue()));
}

int BaseDataVOModel::PositionOf(int id) const {
    const auto entry = m_idDict.find(id);
    return entry == m_idDict.end() ? -1 : entry->second;
}

int BaseDataVOModel::PositionOf(const KeyIndex& index, std::string_view key) {
    const auto entry = index.find(key);
    return entry == index.end() ? -1 : entry->second;
}

void BaseDataVOModel::LogMissingRow(int id) const {
    LogUtil::LogErrorFormat("[Config]{0} has no row {1}", VOName(), id);
}

void LogMissingElement(const BaseVO& row, int position) {
    const std::string_view table = row.dataVOModel ? row.dataVOModel->VOName() : "";
    LogUtil::LogErrorFormat("[Config]{0} row {1} has no element {2}", table, row.id, position);
}

}  // namespace Corvel
