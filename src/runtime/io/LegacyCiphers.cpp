/*
 * Runs DES in CBC mode, and RSA with PKCS #1 v1.5 padding, through OpenSSL's EVP interface on keys
 * held as byte strings. Encrypting and decrypting share one routine per cipher, steered by a flag
 * for DES and by a pair of EVP functions for RSA. A single table ties OpenSSL's parameter names to
 * the fields of an RSA key, and both import and generation walk it, so the two agree on which
 * number goes where.
 */
#include "runtime/io/LegacyCiphers.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <vector>

#include "runtime/io/OpenSsl.h"

namespace Runtime {
namespace {

using namespace OpenSsl;

constexpr std::size_t kDesBlockSize = 8;
constexpr std::size_t kRsaBits = 1024;

constexpr std::pair<const char*, std::string Rsa::Key::*> kRsaNumbers[] = {
    {OSSL_PKEY_PARAM_RSA_N, &Rsa::Key::modulus},
    {OSSL_PKEY_PARAM_RSA_E, &Rsa::Key::exponent},
    {OSSL_PKEY_PARAM_RSA_FACTOR1, &Rsa::Key::p},
    {OSSL_PKEY_PARAM_RSA_FACTOR2, &Rsa::Key::q},
    {OSSL_PKEY_PARAM_RSA_EXPONENT1, &Rsa::Key::dp},
    {OSSL_PKEY_PARAM_RSA_EXPONENT2, &Rsa::Key::dq},
    {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &Rsa::Key::inverseQ},
    {OSSL_PKEY_PARAM_RSA_D, &Rsa::Key::d},
};

std::string RunDes(std::string_view bytes, const CipherKey& key, bool encrypt) {
    Require(key.key.size() == kDesBlockSize && key.vector.size() == kDesBlockSize, "A DES key or vector has 8 bytes");

    // Triple DES under three equal keys is single DES, and needs no optional provider.
    const std::string tripleKey = key.key + key.key + key.key;
    const auto context = Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding is on here, unlike in the AES code, and adds 1 to 8 bytes: 5 bytes encrypt to 8, and
    // 8 encrypt to 16. The extra block is room for that.
    std::string result(bytes.size() + kDesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    Require(EVP_CipherInit_ex(context.get(), EVP_des_ede3_cbc(), nullptr, In(tripleKey), In(key.vector), encrypt) &&
                EVP_CipherUpdate(context.get(), Out(result), &body, In(bytes), SizeOf(bytes)) &&
                EVP_CipherFinal_ex(context.get(), Out(result) + body, &tail),
            "DES failed: wrong length, padding or key");
    // The update call writes `body` bytes of whole blocks. The final call puts the padded block
    // after them, or when decrypting checks the padding and writes what is left without it.
    result.resize(body + tail);
    return result;
}

auto Import(const Rsa::Key& key) {
    const auto builder = Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    std::vector<decltype(Own(BN_new(), BN_clear_free))> numbers;  // The builder only points at them.
    for (const auto& [name, field] : kRsaNumbers) {
        // A public key leaves its private numbers empty, and they are not passed on.
        if ((key.*field).empty()) continue;
        numbers.push_back(Own(BN_bin2bn(In(key.*field), SizeOf(key.*field), nullptr), BN_clear_free));
        Require(OSSL_PARAM_BLD_push_BN(builder.get(), name, numbers.back().get()), "Not an RSA key");
    }

    // Reads the numbers through the builder's pointers, so they must still be alive here; the
    // parameters hold copies of their own.
    const auto parameters = Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* imported = nullptr;
    Require(EVP_PKEY_fromdata_init(context.get()) > 0 &&
                EVP_PKEY_fromdata(context.get(), &imported, EVP_PKEY_KEYPAIR, parameters.get()) > 0,
            "Not an RSA key");
    return Own(imported, EVP_PKEY_free);
}

// `begin` and `run` must belong to the same operation, both encrypting or both decrypting.
std::string RunRsa(std::string_view bytes, const Rsa::Key& key, decltype(EVP_PKEY_encrypt_init) begin,
                   decltype(EVP_PKEY_encrypt) run) {
    const auto imported = Import(key);
    const auto context = Own(EVP_PKEY_CTX_new(imported.get(), nullptr), EVP_PKEY_CTX_free);
    Require(begin(context.get()) > 0 && EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0,
            "Not an RSA key");
#ifdef OSSL_ASYM_CIPHER_PARAM_IMPLICIT_REJECTION
    // Newer versions would answer a wrong key with made-up bytes.
    EVP_PKEY_CTX_ctrl_str(context.get(), "rsa_pkcs1_implicit_rejection", "0");
#endif

    // No result is longer than the modulus. With 128 bytes of modulus, encrypting fills all 128;
    // the padding takes at least 11 of them, so the input can have at most 117, and decrypting
    // returns that shorter length in `size`.
    std::string result(key.modulus.size(), '\0');
    std::size_t size = result.size();
    Require(run(context.get(), Out(result), &size, In(bytes), bytes.size()) > 0, "RSA failed: wrong length or key");
    result.resize(size);
    return result;
}

}  // namespace

std::string Des::Encrypt(std::string_view bytes, const CipherKey& key) {
    return RunDes(bytes, key, true);
}

std::string Des::Decrypt(std::string_view bytes, const CipherKey& key) {
    return RunDes(bytes, key, false);
}

Rsa::Key Rsa::Generate() {
    const auto generated = Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", kRsaBits), EVP_PKEY_free);
    Key key;
    for (const auto& [name, field] : kRsaNumbers) {
        BIGNUM* read = nullptr;
        EVP_PKEY_get_bn_param(generated.get(), name, &read);
        // OpenSSL allocates the number for the caller, and this owner wipes and frees it at the
        // end of the round.
        const auto number = Own(read, BN_clear_free);
        // Some readers of the key insist on the full width of each private number.
        const bool isWide = field == &Key::modulus || field == &Key::d;
        (key.*field).resize(field == &Key::exponent ? BN_num_bytes(number.get()) : kRsaBits / (isWide ? 8 : 16));
        // Fills the field from the left with zeros. At 1024 bits the modulus and d take 128 bytes
        // and the factors, their exponents and the coefficient 64 each, while the public exponent
        // keeps its natural length, 3 bytes for 65537.
        BN_bn2binpad(number.get(), Out(key.*field), SizeOf(key.*field));
    }
    return key;
}

std::string Rsa::Encrypt(std::string_view bytes, const Key& key) {
    return RunRsa(bytes, key, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt);
}

std::string Rsa::Decrypt(std::string_view bytes, const Key& key) {
    // Import accepts a key without d, so a public key is turned away here with a message of its
    // own.
    Require(!key.d.empty(), "Decrypting needs a private RSA key");
    return RunRsa(bytes, key, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt);
}

}  // namespace Runtime
