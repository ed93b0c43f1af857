// The envelopes of client and server messages, and the types their payloads are made of.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/JsonProto.h"
#include "net/messages/WSNetMsg.h"

namespace Corvel {

using NullableText = std::optional<std::string>;

// A record with no fields that servers write in any shape, an empty map often as []: whatever value its key holds reads
// as the record, and it goes out as {}.
struct AnyValueRecord {
    void ReadJson(const Json&) {}
    void WriteJson(Json& json) const { JsonTree::SetObject(json); }
};

// A record that the wire may leave out. Copies share the record. Reaching into an absent one throws, so a reply that
// lacks something ends its handler with an error line and nothing worse.
template <class T>
class Nullable {
public:
    Nullable() = default;
    Nullable(std::nullptr_t) {}
    Nullable(std::shared_ptr<T> record) : record_(std::move(record)) {}
    template <std::same_as<T> Record>
    Nullable(Record record) : record_(std::make_shared<T>(std::move(record))) {}

    explicit operator bool() const { return record_ != nullptr; }
    T& operator*() const {
        if (!record_) throw JsonError("the message lacks a record that is needed");
        return *record_;
    }
    T* operator->() const { return &**this; }
    const std::shared_ptr<T>& Shared() const { return record_; }

    // The record, made empty first when it is absent.
    T& Ensure() {
        if (!record_) record_ = std::make_shared<T>();
        return *record_;
    }
    // For reading only: an empty record stands in for an absent one.
    const T& OrEmpty() const {
        static const T empty{};
        return record_ ? *record_ : empty;
    }

    void ReadJson(const Json& json) {
        if constexpr (std::is_base_of_v<AnyValueRecord, T>) {
            record_ = std::make_shared<T>();  // Its key has come, if only with null.
        } else {
            Runtime::ReadJson(json, record_);
        }
    }
    void WriteJson(Json& json) const { Runtime::WriteJson(json, record_); }

private:
    std::shared_ptr<T> record_;
};

// On the wire: {}.
struct EmptyRecord {
    JSON_FIELDS()
};

// On the wire: null.
struct NoPayload {
    void ReadJson(const Json&) {}
    void WriteJson(Json& json) const { JsonTree::SetNull(json); }
};

struct BaseC2SJsonProto : BaseJsonProto {
    // False unless the socket is open and logged in. Nothing is queued or retried.
    bool Send() const;
};

template <class T>
struct C2SJsonProto : BaseC2SJsonProto {
    T data;
    JSON_FIELDS_AFTER(BaseJsonProto, data)

    explicit C2SJsonProto(const char* name) { type = name; }
};

template <class T>
struct S2CJsonProto : BaseS2CJsonProto {
    Nullable<T> data;
    JSON_FIELDS_AFTER(BaseS2CJsonProto, data)

    explicit S2CJsonProto(const char* name) { type = name; }
};

}  // namespace Corvel

#define CLIENT_MESSAGE(Name, Data)               \
    struct Name : C2SJsonProto<Data> {           \
        Name() : C2SJsonProto(WSNetMsg::Name) {} \
    }

#define SERVER_MESSAGE(Name, Data)               \
    struct Name : S2CJsonProto<Data> {           \
        Name() : S2CJsonProto(WSNetMsg::Name) {} \
    }

// Its payload is there even when the reply carries none.
#define SERVER_MESSAGE_WITH_DATA(Name, Data)                     \
    struct Name : S2CJsonProto<Data> {                           \
        Name() : S2CJsonProto(WSNetMsg::Name) { data.Ensure(); } \
    }
