// The game's tables, as the one document that clients are given and whose cells they cite.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/Json.h"

namespace Server {

class Tables {
public:
    // Reads every "<table>.json" of `shipped`, then those of `overrides` (may be empty) over them.
    Tables(const std::filesystem::path& shipped, const std::filesystem::path& overrides);

    const std::string& Text() const { return text_; }
    const std::string& Hash() const { return hash_; }
    std::string DownloadPath() const { return "/config/" + hash_ + ".json"; }

    const Json& Rows(const std::string& table) const;
    // The cell at [table, row, column]; a text that holds JSON is read as that. Refuses any other position.
    Json Cell(const Json& position) const;

private:
    std::shared_ptr<Json> document_;
    std::string text_;
    std::string hash_;
};

}  // namespace Server
