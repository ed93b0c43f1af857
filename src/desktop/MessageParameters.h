// Turns the JSON of a script's `send` into the parameter type that its message carries.
#pragma once

#include "framework/core/messages/CtrlMsg.h"
#include "framework/core/messages/UICtrlMsg.h"
#include "runtime/base/Json.h"
#include "runtime/base/Payload.h"

namespace Desktop {

// Null gives no parameter. A saved record or a table row goes by its id. Throws when the JSON does not fit.
Runtime::Payload MessageParameter(Corvel::UICtrlMsg id, const Runtime::JsonValue& json);
Runtime::Payload MessageParameter(Corvel::CtrlMsg id, const Runtime::JsonValue& json);

}  // namespace Desktop
