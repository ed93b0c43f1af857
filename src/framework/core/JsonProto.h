// What every message on the socket has in common.
#pragma once

#include <string>

#include "framework/Corvel.h"
#include "runtime/base/Json.h"

namespace Corvel {

struct BaseJsonProto {
    std::string type;  // The message's name, which is also its class's.
    JSON_FIELDS(type)

    virtual ~BaseJsonProto() = default;
};

struct BaseS2CJsonProto : BaseJsonProto {
    std::string err;   // Empty on success.
    std::string json;  // The text it was parsed from, which tells a missing key from a zero.
    JSON_FIELDS_AFTER(BaseJsonProto, err)

    void SetJson(std::string rawJson) { json = std::move(rawJson); }
    const std::string& GetJson() const { return json; }
};

}  // namespace Corvel
