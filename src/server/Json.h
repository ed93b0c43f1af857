// The server's JSON type, and checked reads of what a client sent.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Server {

using Json = nlohmann::ordered_json;

// Thrown to turn a request down: nothing that it changed is kept, and the text becomes the reply's `err`.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The runtime's parse: time linear in the text's size, however many members its objects have. Nothing for a text
// that is not JSON or nests too deeply.
std::optional<Json> Parse(std::string_view text);
// Replaces or adds each member of the object `from` in the object `into`, in time linear in the two sizes.
void Merge(Json& into, const Json& from);

// Nothing for a text that is not JSON, or whose depth or number of keys would make it costly to handle.
std::optional<Json> ParseUntrusted(std::string_view text);

// The longest start of a UTF-8 text that fits in `size` bytes and ends between two characters.
std::string Shorten(std::string_view text, std::size_t size);

// Each refuses the request when the member has another type, or is missing.
namespace Field {
int Int(const Json& object, const std::string& name);
double Number(const Json& object, const std::string& name);
std::string Text(const Json& object, const std::string& name);  // A missing one is "": clients send null for it.
const Json& List(const Json& object, const std::string& name);  // A missing one is empty.
const Json& Any(const Json& object, const std::string& name);   // A missing one is null.
}  // namespace Field

}  // namespace Server
