// The binary frames around a message's JSON, from the server's side. Their first byte tells the form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/io/CipherKey.h"

namespace Server {

inline constexpr std::size_t kMaxMessageSize = 1 << 20;

// With a key, frames take the AES form (ws); without one, the plain and LZ4 forms (wss).
std::string EncodeFrame(std::string_view json, const std::optional<Runtime::CipherKey>& key);
std::optional<std::string> DecodeFrame(std::string_view frame, const std::optional<Runtime::CipherKey>& key);

}  // namespace Server
