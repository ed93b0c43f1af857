/*
 * Defines the tuning values and fills them from their table rows. Each InitStaticField walks its
 * list of settings; for an entry, Setting looks up the row that bears its name and ReadSetting
 * turns the cell into the entry's type. The built-in value is applied only when this fill runs, in
 * place of an absent row or an unreadable cell.
 */
#include "game/data/StaticSettings.h"

#include "framework/core/LogUtil.h"
#include "framework/utils/StringExtend.h"
#include "game/data/Tables.h"

namespace ProjectApp {
namespace {

// A value may be written as itself or as a string that holds it. Throws JsonError.
template <class T>
T ReadSetting(const JsonValue& value) {
    if (value.IsNull()) throw JsonError("it has no value");
    std::string text = value.Text();
    // The quotes come off here, so 30 and "30" both reach ToInt as 30, and a list may be written
    // [30,60] or "[30,60]".
    if (text.starts_with('"')) text = value.As<std::string>();

    if constexpr (std::is_same_v<T, int>) {
        return StringExtend::ToInt(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return StringExtend::ToFloat(text);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else {
        T list = FromJsonText<T>(text);
        if (list.empty()) throw JsonError("the list is empty");
        return list;
    }
}

template <class Table, class T>
T Setting(std::string_view name, T builtIn) {
    const auto* row = Table::Instance().GetVOByStaticKey(name);
    if (!row) return builtIn;
    try {
        return ReadSetting<T>(row->staticValue);
    } catch (const JsonError& error) {
        LogUtil::LogErrorFormat("[Config]The setting {0} keeps its built-in value: {1}", name, error.what());
        return builtIn;
    }
}

}  // namespace

#define DEFINE_COMMON(Type, name, ...) Type CommonVOStatic::name;
#define DEFINE_APP_COMMON(Type, name, ...) Type AppCommonVOStatic::name;
COMMON_SETTINGS(DEFINE_COMMON)
APP_COMMON_SETTINGS(DEFINE_APP_COMMON)

#define FILL(Type, name, ...) name = Setting<Table>(#name, Type{__VA_ARGS__});

void CommonVOStatic::InitStaticField() {
    using Table = CommonVOModel;
    COMMON_SETTINGS(FILL)
}

void AppCommonVOStatic::InitStaticField() {
    using Table = AppCommonVOModel;
    APP_COMMON_SETTINGS(FILL)
}

}  // namespace ProjectApp
