#include "server/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"

namespace Server {
namespace {

// A document may grow to this, and one that is larger already, say from an older server, may still shrink.
constexpr std::size_t kMaxDocumentSize = 1 << 20;

// SQLite's user_version of the databases this server writes: accounts whose members are kept apart, the answers to
// request ids with the time each was kept, and for each account the time up to which it has forgotten some. 2 noted no
// such time, 1 kept no times; 0 is an older server's, whose records may still hold those members. A later format may
// mean anything, so it is left alone.
constexpr int kFormatVersion = 3;

// An id is forgotten once it is both older than this and behind the account's most recent; see docs/server.md.
constexpr std::int64_t kAnswerSeconds = 30 * 86400;
constexpr int kAnswersKept = 1000;
// How many of an account's oldest answers one that is kept may take out, so that a request never pays for a long
// delete; more than one, so that a backlog, say of ids that were all young at once, shrinks as the account goes on.
constexpr int kAnswersForgottenAtOnce = 4;

constexpr const char* kJournal[] = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"};
// A uid is its account's only credential, so just its digest is kept.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts (serial INTEGER PRIMARY KEY AUTOINCREMENT, uid_digest TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS documents (name TEXT PRIMARY KEY, json TEXT NOT NULL)",
    // Apart from the documents, so that a request reads and writes one small row, not an account's whole history.
    // Found by account and id; `seq` numbers an account's answers in the order kept, so that the oldest can go once
    // `kept_at`, in Unix seconds, is old enough.
    "CREATE TABLE IF NOT EXISTS answers (serial INTEGER NOT NULL, request_id TEXT NOT NULL, seq INTEGER NOT NULL, "
    "answer TEXT NOT NULL, kept_at INTEGER NOT NULL, PRIMARY KEY (serial, request_id)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS answers_in_order ON answers (serial, seq)",
    // The latest `kept_at` of the answers that the account has forgotten: every id kept after it is still known.
    "CREATE TABLE IF NOT EXISTS forgotten (serial INTEGER PRIMARY KEY, kept_to INTEGER NOT NULL)",
};

// Of an account's few oldest answers (?4 of them), those kept before ?3 and numbered up to the bound that follows. Only
// the oldest few are looked at: their times are in the order kept, as far as the clock goes forward.
constexpr std::string_view kOldAnswers =
    "(SELECT seq, kept_at FROM answers WHERE serial = ?1 ORDER BY seq LIMIT ?4) WHERE kept_at < ?3 AND seq <= ";

std::string AccountName(Serial serial) {
    return "account/" + std::to_string(serial);
}

std::string ApartName(Serial serial, std::string_view member) {
    return AccountName(serial) + "/" + std::string(member);
}

std::int64_t DataVersion(const Json& save) {
    const auto version = save.is_object() ? save.find("data_ver") : save.end();
    return version != save.end() && version->is_number_integer() ? version->get<std::int64_t>() : 0;
}

// Which of two copies of a member to keep: the one kept apart, unless the record holds a save of a higher version.
// An older server that finds no member in a record writes an empty one back, which must not replace what is kept.
bool RecordCopyWins(std::string_view member, const Json& inRecord, const Json& keptApart) {
    return member == "preferences" && DataVersion(inRecord) > DataVersion(keptApart);
}

// The user_version of the database at `file`, read on a connection that writes nothing, so that a refused file is left
// exactly as it is: it neither moves the journal into the file when it closes nor rebuilds the journal's index, and
// where there is no journal it makes none. Nothing when there is no database yet, or it cannot be read in this way.
std::optional<int> FormatOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char byte : std::filesystem::absolute(file).string()) {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(byte));
        uri += std::isalnum(static_cast<unsigned char>(byte)) || std::strchr("/-._~", byte) ? std::string(1, byte)
                                                                                            : escaped;
    }
    const auto exists = [&](const char* journal) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::path(file) += journal, ignored);
    };
    // A journal whose index has been lost, as a killed server may leave it, can be read only on a connection that keeps
    // the index in its own memory, which SQLite does for one that holds the file alone. Such a connection may write,
    // though this one never does.
    const bool hasJournal = exists("-wal"), keepsIndexAlone = hasJournal && !exists("-shm");
    uri += keepsIndexAlone ? "?mode=rw" : hasJournal ? "?readonly_shm=1" : "?immutable=1";
    const int flags = (keepsIndexAlone ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;

    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(uri.c_str(), &opened, flags, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
    if (status != SQLITE_OK) return std::nullopt;
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(opened, 5000);
    if (keepsIndexAlone) sqlite3_exec(opened, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    std::optional<int> version;
    const auto take = [](void* into, int, char** values, char**) {
        *static_cast<std::optional<int>*>(into) = values[0] ? std::atoi(values[0]) : 0;
        return 0;
    };
    sqlite3_exec(opened, "PRAGMA user_version", take, &version, nullptr);
    return version;
}

}  // namespace

struct Store::Impl {
    struct Document {
        std::string storedText;
        Json value;
        // What it took up before: its stored text, or for a member moved out of a record, that member's text there.
        std::size_t heldSize = storedText.size();
    };

    std::filesystem::path file;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database{nullptr, sqlite3_close};
    std::map<std::string, Document> loaded;

    // Gives the first column of the first row, if there is one.
    std::optional<std::string> Run(const char* sql, std::initializer_list<std::string_view> arguments = {}) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(database.get(), sql, -1, &prepared, nullptr) != SQLITE_OK) Fail();
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);

        int position = 0;
        for (const std::string_view argument : arguments) {
            sqlite3_bind_text64(prepared, ++position, argument.data(), argument.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const int status = sqlite3_step(prepared);
        if (status == SQLITE_DONE) return std::nullopt;
        const unsigned char* text = status == SQLITE_ROW ? sqlite3_column_text(prepared, 0) : nullptr;
        if (!text) Fail();
        return reinterpret_cast<const char*>(text);
    }

    [[noreturn]] void Fail() {
        throw std::runtime_error("The server's database " + file.string() +
                                 " failed: " + sqlite3_errmsg(database.get()));
    }

    Json* Find(const std::string& name) {
        if (const auto known = loaded.find(name); known != loaded.end()) return &known->second.value;
        const std::optional<std::string> text = Run("SELECT json FROM documents WHERE name = ?", {name});
        if (!text) return nullptr;
        std::optional<Json> value = Parse(*text);
        if (!value) throw std::runtime_error("The server's database " + file.string() + " holds a damaged " + name);
        return &loaded.emplace(name, Document{*text, std::move(*value)}).first->second.value;
    }

    Json& FindOrAdd(const std::string& name) {
        if (Json* document = Find(name)) return *document;
        return loaded[name].value = Json::object();
    }

    void WriteChanges() {
        for (const auto& [name, document] : loaded) {
            const std::string text = document.value.dump();
            if (text == document.storedText) continue;
            if (text.size() > kMaxDocumentSize && text.size() > document.heldSize) {
                throw Refusal("There is no room for more data");
            }
            Run("INSERT OR REPLACE INTO documents (name, json) VALUES (?, ?)", {name, text});
        }
    }
};

Store::Store(const std::filesystem::path& file, std::int64_t now) : impl_(std::make_unique<Impl>()) {
    impl_->file = file;
    const auto refuseLater = [&](int version) {
        if (version <= kFormatVersion) return;
        throw std::runtime_error(Runtime::Format(
            "The server's database {0} is of format {1}, written by a later server; this one reads up to format {2}, "
            "so it leaves the file as it is",
            file.string(), version, kFormatVersion));
    };
    if (const std::optional<int> version = FormatOf(file)) refuseLater(*version);
    // Before SQLite holds them. The journal files that it makes later take the database's mode.
    Runtime::Files::CreatePrivate(file);
    for (const char* journal : {"-wal", "-shm"}) Runtime::Files::MakePrivate(std::filesystem::path(file) += journal);

    sqlite3* opened = nullptr;
    const int status = sqlite3_open(file.c_str(), &opened);
    impl_->database.reset(opened);
    if (status != SQLITE_OK) impl_->Fail();
    sqlite3_busy_timeout(opened, 5000);
    // Asked again, for a file that the first look could not read: until it is known, closing writes nothing back.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int version = std::stoi(impl_->Run("PRAGMA user_version").value_or("0"));
    refuseLater(version);
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    for (const char* sql : kJournal) impl_->Run(sql);
    if (version == kFormatVersion) return;
    // A new file is set up, and an earlier format brought up to this one, in one transaction, so that another server
    // that opens the file meanwhile finds it in one format or the other.
    Transact([&] {
        for (const char* sql : kSchema) impl_->Run(sql);
        // Format 1 kept no times: its answers count as kept now.
        const bool hadTimes =
            impl_->Run("SELECT 1 FROM pragma_table_info('answers') WHERE name = 'kept_at'").has_value();
        if (!hadTimes) {
            const std::string addTimes = "ALTER TABLE answers ADD COLUMN kept_at INTEGER NOT NULL DEFAULT ";
            impl_->Run((addTimes + std::to_string(now)).c_str());
        }
        // An account that holds fewer answers than its last one's number has forgotten some, of which no time was
        // noted. Format 2 forgot only those kept more than 30 days before; what format 1 forgot may be as recent as
        // now.
        impl_->Run(
            "INSERT OR IGNORE INTO forgotten (serial, kept_to) SELECT serial, ? FROM answers GROUP BY serial "
            "HAVING COUNT(*) < MAX(seq)",
            {std::to_string(hadTimes ? now - kAnswerSeconds : now)});
        impl_->Run(Runtime::Format("PRAGMA user_version = {0}", kFormatVersion).c_str());
    });
}

Store::~Store() = default;

void Store::Transact(const std::function<void()>& work) {
    impl_->loaded.clear();
    impl_->Run("BEGIN IMMEDIATE");
    try {
        work();
        impl_->WriteChanges();
        impl_->Run("COMMIT");
    } catch (...) {
        sqlite3_exec(impl_->database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<Serial> Store::FindSerial(const std::string& uid) {
    const auto serial =
        impl_->Run("SELECT serial FROM accounts WHERE uid_digest = ?", {Runtime::Digest::Sha256Hex(uid)});
    return serial ? std::optional<Serial>(std::stoll(*serial)) : std::nullopt;
}

Serial Store::AddAccount(const std::string& uid, const Json& record) {
    impl_->Run("INSERT INTO accounts (uid_digest) VALUES (?)", {Runtime::Digest::Sha256Hex(uid)});
    const Serial serial = sqlite3_last_insert_rowid(impl_->database.get());
    impl_->loaded[AccountName(serial)].value = record;
    return serial;
}

// Records from before the members were kept apart hold them, and give them up when they are next read. So does a record
// that an older server wrote back after this one had moved them out.
Json* Store::FindAccount(Serial serial) {
    Json* record = impl_->Find(AccountName(serial));
    if (!record || !record->is_object()) return record;
    for (const char* member : kApartMembers) {
        const auto held = record->find(member);
        if (held == record->end()) continue;
        const std::string name = ApartName(serial, member);
        const Json* kept = impl_->Find(name);
        const bool recordWins = !kept || RecordCopyWins(member, *held, *kept);
        if (kept) {
            Runtime::Log::Warning(Runtime::Format("[Store]Account {0} holds {1} both in its record and apart: kept {2}",
                                                  serial, member, recordWins ? "the record's" : "the one kept apart"));
        }
        if (recordWins) {
            Impl::Document& moved = impl_->loaded[name];
            moved.heldSize = std::max(moved.heldSize, held->dump().size());
            moved.value = std::move(*held);
        }
        record->erase(held);
    }
    return record;
}

Json& Store::Apart(Serial serial, const std::string& member) {
    return impl_->FindOrAdd(ApartName(serial, member));
}

Json& Store::Shared(const std::string& name) {
    return impl_->FindOrAdd("shared/" + name);
}

std::optional<std::string> Store::FindAnswer(Serial serial, const std::string& requestId) {
    return impl_->Run("SELECT answer FROM answers WHERE serial = ? AND request_id = ?",
                      {std::to_string(serial), requestId});
}

void Store::KeepAnswer(Serial serial, const std::string& requestId, const std::string& answer, std::int64_t now) {
    const std::string account = std::to_string(serial);
    impl_->Run(
        "INSERT INTO answers (serial, request_id, seq, answer, kept_at) SELECT ?1, ?2, IFNULL(MAX(seq), 0) + 1, ?3, ?4 "
        "FROM answers WHERE serial = ?1",
        {account, requestId, answer, std::to_string(now)});
    const std::string kept = std::to_string(kAnswersKept), old = std::to_string(now - kAnswerSeconds),
                      atOnce = std::to_string(kAnswersForgottenAtOnce);
    const std::string oldAnswers(kOldAnswers);
    // The last of those that are also behind the account's most recent (?2), or 0.
    const std::string last =
        *impl_->Run(("SELECT IFNULL(MAX(seq), 0) FROM " + oldAnswers +
                     "(SELECT seq FROM answers WHERE serial = ?1 ORDER BY seq DESC LIMIT 1 OFFSET ?2)")
                        .c_str(),
                    {account, kept, old, atOnce});
    if (last == "0") return;
    // Noted before they go, by the time they were kept, which is never before their requests were made.
    impl_->Run(("INSERT INTO forgotten (serial, kept_to) SELECT ?1, MAX(kept_at) FROM " + oldAnswers +
                "?5 ON CONFLICT (serial) DO UPDATE SET kept_to = MAX(kept_to, excluded.kept_to)")
                   .c_str(),
               {account, kept, old, atOnce, last});
    impl_->Run(("DELETE FROM answers WHERE serial = ?1 AND seq IN (SELECT seq FROM " + oldAnswers + "?5)").c_str(),
               {account, kept, old, atOnce, last});
}

std::optional<std::int64_t> Store::ForgottenTo(Serial serial) {
    const auto keptTo = impl_->Run("SELECT kept_to FROM forgotten WHERE serial = ?", {std::to_string(serial)});
    return keptTo ? std::optional<std::int64_t>(std::stoll(*keptTo)) : std::nullopt;
}

}  // namespace Server
