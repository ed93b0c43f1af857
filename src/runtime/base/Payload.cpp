/*
 * Turns C++ type identities into readable names and throws the error that names both the held and
 * the wanted type when a payload is misread.
 */
#include "runtime/base/Payload.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Runtime {

void Payload::ThrowMismatch(const std::type_info& wanted) const {
    throw PayloadError("A message parameter holds " + (IsEmpty() ? "nothing" : TypeName(value_.type())) + ", not " +
                       TypeName(wanted));
}

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence the free deleter, and returns null on failure,
    // when the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = TypeName(type);
    // Searching back from the first '<' leaves template arguments alone: A::B<C::D> gives B<C::D>.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace Runtime
