/*
 * Turns the GAME_TABLES list into the model constructors, a list of the models and their
 * registration with ConfigMgr. InitVOStaticField copies the rows of Common and AppCommon into the
 * static settings and does nothing for the other tables. A model defined here needs its line in
 * GAME_TABLES and a row type.
 */
#include "game/data/Tables.h"

#include "framework/utils/ConfigMgr.h"
#include "game/data/StaticSettings.h"
#include "net/JsonEncryptUtil.h"
#include "net/WSNetMgr.h"

namespace ProjectApp {
namespace {

void FillSettings(const CommonVOModel&) {
    CommonVOStatic::InitStaticField();
}

void FillSettings(const AppCommonVOModel&) {
    AppCommonVOStatic::InitStaticField();
}

// Overload resolution picks this for tables without settings: the exact model types above win over
// a conversion to the base.
void FillSettings(const BaseDataVOModel&) {}

}  // namespace

#define DEFINE_TABLE(table, source, group, index)                                                              \
    table##VOModel::table##VOModel() : BaseVOModel({#table, source, VOFilterType::group, TableInfo::index}) {} \
    void table##VOModel::InitVOStaticField() {                                                                 \
        FillSettings(*this);                                                                                   \
    }
GAME_TABLES(DEFINE_TABLE)

std::vector<BaseDataVOModel*> AllTables() {
#define TABLE_INSTANCE(table, ...) &table##VOModel::Instance(),
    return {GAME_TABLES(TABLE_INSTANCE)};
}

void RegisterTables() {
    ConfigMgr& configMgr = ConfigMgr::Instance();
    for (BaseDataVOModel* table : AllTables()) configMgr.AddConfigVOModel(table->VOName(), *table);
    configMgr.openServerCopy = JsonEncryptUtil::OpenText;
    configMgr.onParseError = [] { WSNetMgr::Instance().SetState(WSNetState::ConfigParseError); };
}

}  // namespace ProjectApp
