// Tables and a save for tests of the game's rules, with no server and no login.
#pragma once

#include "framework/core/messages/Subscriber.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/Tables.h"
#include "runtime/io/Files.h"
#include "support/Testing.h"

namespace Testing {

inline Runtime::JsonValue ShippedRows(std::string_view table) {
    const auto path = Runtime::Paths::Assets() / "tables" / (std::string(table) + ".json");
    return Runtime::JsonValue::Parse(Runtime::Files::Read(path).value());
}

// Fills every table, and with them the static settings.
inline void LoadShippedTables() {
    for (auto* table : ProjectApp::AllTables()) table->SetRows(ShippedRows(table->VOName()));
}

template <class Table>
void SetRows(std::string_view json) {
    Table::Instance().SetRows(Runtime::JsonValue::Parse(json));
}

// Replaces the save record, without events.
inline ProjectApp::PreferencesMgr& UseSave(std::string_view json) {
    auto& save = ProjectApp::PreferencesMgr::Instance();
    *save.preferences = Runtime::FromJsonText<ProjectApp::Preferences>(json);
    return save;
}

// The parameters of every message with one id that is raised while it lives.
class Heard : private Corvel::Subscriber {
public:
    template <class Msg>
    explicit Heard(Msg id) {
        Listen(id, [this](const Runtime::Payload& param) { params.push_back(param); });
    }
    size_t Count() const { return params.size(); }

    std::vector<Runtime::Payload> params;
};

}  // namespace Testing
