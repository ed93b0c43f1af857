// A game in its running market, for tests of the windows that open over it.
#pragma once

#include "game/data/GameData.h"
#include "runtime/io/Files.h"
#include "support/WorldTest.h"

namespace Testing {

using namespace ProjectApp;

class MarketTest : public GamePlay::WorldTest {
protected:
    static PreferencesMgr& Saved() { return PreferencesMgr::Instance(); }

    // The arguments for a run with these rows in place of the table's own.
    static Arguments WithTable(const std::string& table, std::string_view rows) {
        Files::Replace(Folder("tables") / (table + ".json"), rows);
        return {"--tables", Folder("tables")};
    }

    void Raise(UICtrlMsg id, const std::string& json = "") { Run(Format("send ui {0} {1}\nwait 0.6", id, json)); }
    bool Logged(const std::string& text) const {
        return std::ranges::any_of(log.lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    }
};

}  // namespace Testing
