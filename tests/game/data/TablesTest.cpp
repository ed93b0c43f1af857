/*
 * Writes a full set of tables as an encrypted local document, lets ConfigMgr parse it, then spoils
 * two of the tables and parses again. Tables that are missing or unusable must come from the
 * shipped rows, without the load ending in an error state.
 */
#include "framework/core/app/AppConst.h"
#include "framework/utils/ConfigMgr.h"
#include "framework/utils/EncryptUtil.h"
#include "game/data/GameData.h"
#include "game/data/StaticSettings.h"
#include "net/JsonEncryptUtil.h"
#include "net/WSNetMgr.h"
#include "platform/Channel.h"

using namespace ProjectApp;
using namespace Testing;

TEST(Tables, LoadFromTheProtectedDocumentOrTheShippedOnesWhenOneIsMissing) {
    Channel::Init(std::make_shared<BaseChannel>());
    // Sixteen characters fit both an AES-128 key and the initialization vector.
    EncryptConst::AES_Key = EncryptConst::AES_IVector = "0123456789abcdef";
    AppConst::ConfigHash = AppConst::ConfigServerVersion = "abc";
    OrderedMap<std::string, JsonValue> document;
    const auto storeAndParse = [&] {
        JsonEncryptUtil::WriteObjectInLocalFile(JsonConfigParser::GetServerConfigPath(), document, "abc");
        ConfigMgr::Instance().ParseAllConfig();
    };
    for (const auto* table : AllTables()) document[std::string(table->VOName())] = ShippedRows(table->VOName());
    Heard complete(AppMsg::System_ConfigInitComplete);
    RegisterTables();

    storeAndParse();
    EXPECT_EQ(CommonVOStatic::defaultShopId, shopVOModel::Instance().GetFirstVOId());

    // One table is missing altogether and the other is present with a row that is no object. The
    // row counts below show that both were replaced by the shipped ones.
    document.Remove("upWaiter");
    document["shop"] = JsonValue::Parse("[5]");
    storeAndParse();
    EXPECT_NE(WSNetMgr::Instance().State(), WSNetState::ConfigParseError);
    // One message for each of the two parses, so the damaged document completes as well.
    EXPECT_EQ(complete.Count(), 2u);
    for (const BaseDataVOModel* table :
         std::vector<const BaseDataVOModel*>{&shopVOModel::Instance(), &upWaiterVOModel::Instance()}) {
        EXPECT_EQ(table->GetCount(), std::ssize(ShippedRows(table->VOName()).Tree())) << table->VOName();
    }
}
