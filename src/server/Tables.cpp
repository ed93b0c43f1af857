/*
 * Merges two folders of JSON files into one document in memory and answers lookups from it. The
 * constructor does all the reading and fixes the text and its hash; the lookups only read, so a
 * file changed later shows only in a new object.
 */
#include "server/Tables.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "runtime/io/Codec.h"

namespace Server {

namespace fs = std::filesystem;

// An override replaces the shipped table of the same name whole: rows are not merged.
Tables::Tables(const fs::path& shipped, const fs::path& overrides) : document_(std::make_shared<Json>(Json::object())) {
    std::map<std::string, fs::path> files;  // By name, so that the hash does not depend on the order of a listing.
    for (const fs::path& folder : {shipped, overrides}) {
        if (folder.empty()) continue;
        if (!fs::is_directory(folder)) throw std::runtime_error("No folder of tables at " + folder.string());
        for (const fs::path& file : fs::directory_iterator(folder)) {
            if (file.extension() == ".json") files[file.stem()] = file;
        }
    }

    for (const auto& [name, file] : files) {
        try {
            if (!((*document_)[name] = Json::parse(std::ifstream(file))).is_array()) {
                throw std::runtime_error("a table is a list of rows");
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }
    // Hashed as dumped, not as read, so spacing in the files does not change the hash.
    text_ = document_->dump();
    hash_ = Runtime::Digest::Md5Hex(text_);
}

const Json& Tables::Rows(const std::string& table) const {
    return Field::List(*document_, table);
}

Json Tables::Cell(const Json& position) const {
    // The type and size come first, as the indexing relies on them. A row of -1 is not unsigned,
    // so it is refused.
    const bool isPosition = position.is_array() && position.size() == 3 && position[0].is_string() &&
                            position[1].is_number_unsigned() && position[2].is_string();
    if (!isPosition) throw Refusal("Bad request: a cell is cited as [table, row, column]");

    const Json& rows = Rows(position[0]);
    const std::size_t row = position[1];
    // The bound is tested before the row is indexed: of 3 rows, row 3 is refused.
    if (row >= rows.size() || !rows[row].contains(position[2])) throw Refusal("The cited cell does not exist");

    const Json& cell = Field::Any(rows[row], position[2]);
    return cell.is_string() ? ParseUntrusted(cell.get<std::string>()).value_or(cell) : cell;
}

}  // namespace Server
