/*
 * Checks what the log lets through: the switch that silences debug lines, and the masking of
 * secret values by field name, in single values, logged objects and JSON text. LogCapture collects
 * the lines for comparison.
 */
#include "framework/core/LogUtil.h"

#include "support/Testing.h"

namespace Corvel {
namespace {

using testing::ElementsAre;

TEST(LogUtil, TheSwitchSilencesOnlyDebugLines) {
    Testing::LogCapture log;
    LogUtil::EnableLog(false);
    LogUtil::LogFormat("debug {0}", 1);
    LogUtil::LogObject("object", 2);
    LogUtil::LogWarningFormat("warning {0}", 3);
    LogUtil::EnableLog(true);
    LogUtil::LogFormat("debug {0}", 4);

    EXPECT_THAT(log.lines, ElementsAre("warning 3", "debug 4"));
}

TEST(LogUtil, KnowsSecretsByWholeWordsOfTheirNames) {
    for (const char* name : {"uid", "uids", "LoginCtrl_localUid", "Channel_newAidTest", "firebase_token",
                             "purchaseToken", "redeem_email", "phone_number", "mobile", "code"}) {
        EXPECT_EQ(LogUtil::MaskIfSecret(name, "value"), "***") << name;
    }
    // "guide" contains "uid" and "paid" contains "aid", so matching parts of words would mask them
    // wrongly. "code" is secret alone but not after "ver" or "currency".
    for (const char* name : {"guide", "paid", "ver_code", "currency_code", "isNewInstall"}) {
        EXPECT_EQ(LogUtil::MaskIfSecret(name, "value"), "value") << name;
    }
}

TEST(LogUtil, MasksObjectsAtEveryDepthAndNeverQuotesBrokenText) {
    Testing::LogCapture log;
    LogUtil::LogObject("[Net]Send",
                       JsonValue::Parse(R"({"uid":7,"data":{"rows":[{"email":"a@b.c","n":1}],"mobile":""}})"));

    // A masked number becomes a string, while an empty secret stays empty.
    EXPECT_THAT(log.lines, ElementsAre("[Net]Send\n"
                                       R"({"uid":"***","data":{"rows":[{"email":"***","n":1}],"mobile":""}})"));
    // A secret name hides its whole array, not each element.
    EXPECT_EQ(LogUtil::MaskJson(R"({"uids":["a","b"]})"), R"({"uids":"***"})");
    // Broken JSON cannot be masked by field, so its length alone is logged.
    EXPECT_EQ(LogUtil::MaskJson(R"({"uid":"secr)"), "<12 bytes that are not JSON>");
}

}  // namespace
}  // namespace Corvel
