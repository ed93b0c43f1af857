// Glue for the source files that call OpenSSL: owning pointers, and its unsigned view of byte strings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/io/Codec.h"

namespace Runtime::OpenSsl {

template <class T, class Free>
std::unique_ptr<T, Free> Own(T* object, Free release) {
    if (!object) throw CodecError("The cipher library cannot make an object");
    return {object, release};
}

inline void Require(bool succeeded, const char* message) {
    if (!succeeded) throw CodecError(message);
}

inline const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

inline int SizeOf(std::string_view bytes) {
    Require(bytes.size() <= 1u << 30, "The data is too large");
    return static_cast<int>(bytes.size());
}

}  // namespace Runtime::OpenSsl
