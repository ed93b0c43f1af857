// DES and 1024-bit RSA, for data that already uses them. Both are too weak for anything new. Failures throw CodecError.
#pragma once

#include <string>
#include <string_view>

#include "runtime/io/Codec.h"

namespace Runtime {

// CBC mode with PKCS#7 padding; the key and the vector have 8 bytes each.
namespace Des {
std::string Encrypt(std::string_view bytes, const CipherKey& key);
std::string Decrypt(std::string_view bytes, const CipherKey& key);
}  // namespace Des

// PKCS#1 v1.5 padding.
namespace Rsa {

// Big-endian numbers. A public key has the first two only.
struct Key {
    std::string modulus, exponent, p, q, dp, dq, inverseQ, d;
};

Key Generate();
std::string Encrypt(std::string_view bytes, const Key& key);
std::string Decrypt(std::string_view bytes, const Key& key);

}  // namespace Rsa
}  // namespace Runtime
