/*
 * Checks how ConfigMgr turns one JSON document into the tables registered with it. A test stores a
 * document under the name the server version gives, then Init reads the local tables and
 * ParseAllConfig the server's. Messages, callbacks and the model's hook append to steps, so the
 * order of events can be compared as a list. A failure must tell the socket, send the error
 * message, log the table concerned and throw.
 */
#include "framework/utils/ConfigMgr.h"

#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/utils/EncryptUtil.h"
#include "framework/utils/PathUtil.h"
#include "runtime/io/Files.h"
#include "runtime/io/Resources.h"
#include "support/Testing.h"

using namespace Corvel;
using testing::ElementsAre;

namespace {

// Column names are matched without regard to case: a field written as TEXT fills text.
struct WordVO : BaseVO {
    TABLE_COLUMNS((std::string, text), (int, count))
};

// Each filter type makes a class of its own and so a singleton of its own, though they share the
// row type. All and Local both read the table First, from different documents.
template <VOFilterType kGroup>
struct Words : BaseVOModel<Words<kGroup>, WordVO> {
    Words()
        : Words::BaseVOModel({kGroup == VOFilterType::Client ? "Second" : "First", "", kGroup, TableInfo::StringKey}) {}
};
using First = Words<VOFilterType::All>;
using Second = Words<VOFilterType::Client>;
using Packaged = Words<VOFilterType::Local>;

// Lives outside the fixture because ReadingModel writes to it too. SetUp must clear it, or a test
// would see the steps of the one before.
std::vector<std::string> steps;

struct ReadingModel : BaseModel {
    void OnReadData() override { steps.push_back("read data"); }
};

class Config : public testing::Test, protected Subscriber {
protected:
    void SetUp() override {
        steps.clear();
        NetConst::WebSocketCurrUrl = "wss://localhost/";
        AppConst::ConfigHash = "abc";
        AppConst::ConfigServerVersion = "Wabc";
        ModuleMgr::Instance().Register<ReadingModel>();
        Listen(AppMsg::System_LocalConfigInitComplete, [] { steps.push_back("local complete"); });
        Listen(AppMsg::System_ConfigInitComplete, [] { steps.push_back("complete"); });
        Listen(AppMsg::System_ConfigInitError, [] { steps.push_back("error"); });
        mgr.onParseError = [] { steps.push_back("socket told"); };
        // Stands in for the real opening of the server's copy and hands the text back unchanged.
        // An empty text counts as one that cannot be opened.
        mgr.openServerCopy = [](const std::string&, const std::string& text, const std::string& key) {
            steps.push_back("open with " + key);
            return text.empty() ? std::nullopt : std::optional(text);
        };
        // The order matters to the tests: a fault in the document as a whole is reported under the
        // table registered first.
        mgr.AddConfigVOModel("First", First::Instance());
        mgr.AddConfigVOModel("Second", Second::Instance());
    }

    static void Store(std::string_view document) { Files::Replace(PathConst::WssConfigDir() + "Wabc.bytes", document); }

    void ExpectFailureIn(const std::string& table, const std::string& why = "") {
        Testing::LogCapture log;
        steps.clear();
        EXPECT_ANY_THROW(mgr.ParseAllConfig());
        // Some documents are refused before they are opened and others after, so this step is
        // taken out to let both end in the same list.
        std::erase(steps, "open with abc");
        EXPECT_THAT(steps, ElementsAre("socket told", "error"));
        EXPECT_THAT(log.errors,
                    ElementsAre(testing::AllOf(testing::StartsWith("[JsonConfigParser]" + table + " Error: "),
                                               testing::HasSubstr(why))));
    }

    ConfigMgr& mgr = ConfigMgr::Instance();
};

TEST_F(Config, ReadsTheDocumentOnceAndIndexesItsRows) {
    Store(R"({"First": [{"id": 7, "key": "", "TEXT": "early"}, {"id": 7, "key": null, "count": 2, "spare": 1}],
              "Second": []})");
    mgr.Init();
    mgr.ParseAllConfig();
    // The document is opened once although two tables read from it, and the models read their data
    // before completion is announced.
    EXPECT_THAT(steps, ElementsAre("local complete", "open with abc", "read data", "complete"));

    const First& table = First::Instance();
    ASSERT_EQ(table.GetCount(), 2);
    // Both rows have id 7 and the later one wins. Their keys differ: the empty string is a key
    // that finds the first row, while null adds none that could replace it.
    EXPECT_EQ(table.GetVO(7), table.GetLastVO());
    EXPECT_EQ(table.GetVO(7)->index, 1);
    EXPECT_EQ(table.GetVO(7)->GetDataVOModel(), &table);
    EXPECT_EQ(table.GetVO("")->text, "early");
    EXPECT_FALSE(table.GetVO(8) || table.GetVOByIndex(-1) || table.GetVOByIndex(2) || table.GetVOByStaticKey(""));
    EXPECT_FALSE(Second::Instance().GetFirstVO() || Second::Instance().GetLastVO());
    EXPECT_THROW(mgr.AddConfigVOModel("First", Second::Instance()), std::invalid_argument);

    // Rows handed out earlier must outlive Dispose: the table is empty afterwards, yet this
    // pointer still reads its text.
    const WordVO* held = table.GetFirstVO();
    mgr.Dispose();
    EXPECT_EQ(First::Instance().GetCount(), 0);
    EXPECT_FALSE(First::Instance().HasId(7));
    EXPECT_EQ(held->text, "early");
}

TEST_F(Config, ABadDocumentIsReportedAndABetterOneCanFollow) {
    // No document has been stored yet, so this is the case of a missing file.
    ExpectFailureIn("First");
    for (const auto& [document, table] : {std::pair{"", "First"},
                                          {"{", "First"},
                                          {"[]", "First"},
                                          {R"({"First": {}, "Second": []})", "First"},
                                          {R"({"First": [{"count": "many"}], "Second": []})", "First"},
                                          {R"({"First": []})", "Second"}}) {
        SCOPED_TRACE(document);
        Store(document);
        ExpectFailureIn(table);
    }

    Store(R"({"First": [], "Second": []})");
    mgr.ParseAllConfig();
    EXPECT_EQ(steps.back(), "complete");
}

TEST_F(Config, ACopyBeyondTheBoundsIsRefusedBeforeItsRowsAreRead) {
    const auto document = [](std::size_t rows, std::size_t padding) {
        std::string text = R"({"Second": [], "First": [{})";
        // Starts at 1 because the first row is already in the text.
        for (std::size_t row = 1; row < rows; ++row) text += ",{}";
        return text + R"(], "pad": ")" + std::string(padding, ' ') + "\"}";
    };
    const std::size_t fullTable = ConfigMgr::kMaxTableRows;
    // The padding that brings a full table to exactly kMaxDocumentBytes, so one more space is one
    // byte too many.
    const std::size_t fullText = ConfigMgr::kMaxDocumentBytes - document(fullTable, 0).size();
    const std::string overBytes = "over " + std::to_string(ConfigMgr::kMaxDocumentBytes) + " bytes";
    // Each case breaks one bound: a row too many, a byte too many, and a stored file twice the
    // size. The last is refused with another message, so the protected copy has a bound of its
    // own, which lies higher because the second case gets past it.
    for (const auto& [text, why] :
         {std::pair<std::string, std::string>{document(fullTable + 1, 0), std::to_string(fullTable + 1) + " rows"},
          {document(fullTable, fullText + 1), overBytes},
          {document(1, 2 * ConfigMgr::kMaxDocumentBytes), "protected"}}) {
        SCOPED_TRACE(why);
        Store(text);
        ExpectFailureIn("First", why);
    }

    // Both bounds are inclusive: a document that meets them exactly is still read.
    Store(document(fullTable, fullText));
    mgr.ParseAllConfig();
    EXPECT_EQ(steps.back(), "complete");
    EXPECT_EQ(First::Instance().GetCount(), static_cast<int>(fullTable));
}

TEST_F(Config, AVersionOrHashNeverLeadsOutOfTheFolder) {
    Store(R"({"First": [], "Second": []})");
    // The length 11 keeps the null character in the third name. Passed to a C function, such a
    // path would end there and open the stored Wabc.bytes, so success would betray a missing
    // check.
    for (const std::string& name : {std::string(), std::string("../WssConfig/Wabc"), std::string("Wabc.bytes\0", 11)}) {
        AppConst::ConfigServerVersion = name;
        ExpectFailureIn("First");
    }
    AppConst::ConfigServerVersion = "Wabc";
    // The hash is checked as well, although the version now names a good document again.
    AppConst::ConfigHash = "a\\b";
    ExpectFailureIn("First");
}

TEST_F(Config, LocalTablesComeFromTheEncryptedPackagedCopy) {
    EncryptConst::AES_Key = EncryptConst::AES_IVector = "0123456789abcdef";
    // Encrypted first and encoded second, so the reader has to undo the Base64 before it decrypts.
    const std::string document = Base64::Encode(AESEncryptUtil::Encrypt(R"({"First": [{"id": 3}]})"));
    Resources::Packaged() = AssetStore([=](const std::string& name) {
        return name == "Data/Config/Local_Config.bytes" ? std::optional(document) : std::nullopt;
    });
    // Must come before Init, which is what fills the local tables.
    mgr.AddConfigVOModel("Packaged", Packaged::Instance());

    mgr.Init();
    // Init alone does not open the server's copy.
    EXPECT_THAT(steps, ElementsAre("local complete"));
    EXPECT_TRUE(Packaged::Instance().HasId(3));
}

}  // namespace
