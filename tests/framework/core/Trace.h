// Records the order in which hooks and listeners run.
#pragma once

#include <string>
#include <utility>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Static.h"
#include "support/Testing.h"

namespace Testing {

struct TraceText {
    std::string text;
};

inline void Trace(const std::string& step) {
    std::string& text = Runtime::Static<TraceText>().text;
    text += (text.empty() ? "" : " ") + step;
}

// The steps since the last call, with spaces between them.
inline std::string TakeTrace() {
    return std::exchange(Runtime::Static<TraceText>().text, {});
}

// A callback of any signature that traces the step.
inline auto Tracing(std::string step) {
    return [step] { Trace(step); };
}

inline void Fail() {
    throw std::runtime_error("a faulty callback");
}

}  // namespace Testing
