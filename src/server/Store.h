// What the server keeps: one JSON record per account, and named documents that all accounts share, in SQLite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/Json.h"

namespace Server {

// An account's number, from 1 in order of registration. Unlike the uid, other players may learn it.
using Serial = std::int64_t;

// The members of an account that are kept apart from its record: see Store::Apart.
inline constexpr const char* kApartMembers[] = {"preferences", "status", "events"};

class Store {
public:
    // Throws, and leaves the file as it is, when a later server has written it in a format that this one does not know.
    // `now`, in Unix seconds, is when the answers of a database that kept no times count as kept; those that an earlier
    // format forgot count as kept no later than it.
    Store(const std::filesystem::path& file, std::int64_t now);
    ~Store();

    // Everything below is called inside `work`. Documents are changed in place and written when it returns;
    // when it throws, none is. References last until then.
    void Transact(const std::function<void()>& work);

    std::optional<Serial> FindSerial(const std::string& uid);
    Serial AddAccount(const std::string& uid, const Json& record);
    // The record without the members that are kept apart.
    Json* FindAccount(Serial serial);
    // A member that grows with what the account's client sends, and is kept apart from the record, so that only the
    // requests that use it pay for reading it. An empty object at first.
    Json& Apart(Serial serial, const std::string& member);
    Json& Shared(const std::string& name);  // An empty object at first.

    // The answer kept for one of an account's request ids, if it is still kept.
    std::optional<std::string> FindAnswer(Serial serial, const std::string& requestId);
    // Keeps the answer with the rest of the transaction, kept at `now` in Unix seconds, and forgets some of the
    // account's oldest that are both more than 30 days old and behind its 1,000 most recent.
    void KeepAnswer(Serial serial, const std::string& requestId, const std::string& answer, std::int64_t now);
    // The latest time, in Unix seconds, at which an id that the account has forgotten was kept: every id kept after it
    // is still known. Nothing while it has forgotten none.
    std::optional<std::int64_t> ForgottenTo(Serial serial);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Server
