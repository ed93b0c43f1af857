/*
 * Provides the certificate and key files that the server uses for TLS. LoadOrCreate returns an
 * existing pair if OpenSSL accepts it, sets a refused pair aside, and otherwise builds a
 * self-signed certificate on a new key and writes both as PEM. OpenSSL objects are held through
 * Own together with their free functions, and the steps of making the pair go through Require with
 * one shared message.
 */
#include "server/Certificate.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <array>

#include "runtime/base/Log.h"
#include "runtime/io/Files.h"
#include "runtime/io/OpenSsl.h"

namespace Server {
namespace {

using namespace Runtime;
using namespace Runtime::OpenSsl;

constexpr long kDay = 24 * 60 * 60;
constexpr const char* kFailure = "Cannot make the server's certificate";

std::string AlternativeNames(const std::string& host) {
    std::array<char, 256> machine{};
    // The zeroed last byte is held back because gethostname need not end a name that it cuts
    // short.
    gethostname(machine.data(), machine.size() - 1);

    std::string names = "DNS:localhost,IP:127.0.0.1,IP:::1";
    for (const std::string& name : {std::string(machine.data()), host}) {
        ASN1_OCTET_STRING* address = a2i_IPADDRESS(name.c_str());
        // A name that parses as an IP address must be listed as IP, since clients do not match
        // addresses against DNS entries. A host called box adds ",DNS:box", and an empty one adds
        // nothing.
        if (!name.empty()) names += (address ? ",IP:" : ",DNS:") + name;
        ASN1_OCTET_STRING_free(address);
    }
    return names;
}

void AddExtension(X509* certificate, int id, const std::string& value) {
    const auto extension = Own(X509V3_EXT_conf_nid(nullptr, nullptr, id, value.c_str()), X509_EXTENSION_free);
    // X509_add_ext stores a copy, so the original is still ours to free. Position -1 appends.
    Require(X509_add_ext(certificate, extension.get(), -1), kFailure);
}

template <class Write>
std::string Pem(Write write) {
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free);
    Require(write(memory.get()), kFailure);
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    // The bytes belong to the BIO and have no closing zero, so they are copied by length before it
    // is freed.
    return std::string(text, size);
}

bool IsMatchingPair(const Certificate& files) {
    // The certificate is loaded before the key because OpenSSL checks a key against the
    // certificate of that type already in the context.
    const auto context = Own(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    const bool isUsable = SSL_CTX_use_certificate_chain_file(context.get(), files.file.c_str()) == 1 &&
                          SSL_CTX_use_PrivateKey_file(context.get(), files.keyFile.c_str(), SSL_FILETYPE_PEM) == 1;
    // The error queue belongs to the thread; entries left here could be taken for the failure of a
    // later TLS call.
    ERR_clear_error();
    return isUsable;
}

}  // namespace

Certificate Certificate::LoadOrCreate(const std::filesystem::path& dataDir, const std::string& host) {
    const Certificate files{dataDir / "server.crt", dataDir / "server.key"};
    // If either file is missing, a new pair is made and the remaining file is not kept aside.
    if (exists(files.file) && exists(files.keyFile)) {
        if (IsMatchingPair(files)) {
            for (const auto& file : {files.file, files.keyFile}) Files::MakePrivate(file);  // An older server's 0644.
            return files;
        }
        Log::Error("[Server]" + files.file.string() + " and its key cannot be used: kept aside, and a new pair made");
        Require(Files::KeepAside(files.file) && Files::KeepAside(files.keyFile), kFailure);
    }

    const auto key = Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const auto owner = Own(X509_new(), X509_free);
    X509* certificate = owner.get();
    // Points into the certificate, which owns it, so it is not freed here.
    X509_NAME* subject = X509_get_subject_name(certificate);
    // A name of its own, so that a client can trust several such servers at once.
    const std::string name = "Pexa test server " + Hex::Encode(SecureRandom::Bytes(4));
    AddExtension(certificate, NID_subject_alt_name, AlternativeNames(host));
    AddExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");
    // The chain stops at the first failure, and its order counts. The issuer is copied from the
    // subject, so the name must be filled in first, and signing comes last because it covers
    // everything set before, the extensions included. Validity starts a year back, so a client
    // whose clock runs behind still accepts it, and lasts 7300 days from now.
    Require(X509_set_version(certificate, X509_VERSION_3) && ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) &&
                X509_gmtime_adj(X509_getm_notBefore(certificate), -365 * kDay) &&
                X509_gmtime_adj(X509_getm_notAfter(certificate), 20 * 365 * kDay) &&
                X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, In(name), SizeOf(name), -1, 0) &&
                X509_set_issuer_name(certificate, subject) && X509_set_pubkey(certificate, key.get()) &&
                X509_sign(certificate, key.get(), EVP_sha256()),
            kFailure);

    // The certificate goes last: a start that is cut short leaves no pair that does not match.
    remove(files.file);
    // Both texts are complete before the first write, so a failure to encode leaves the key file
    // untouched.
    const std::string keyText =
        Pem([&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    const std::string certificateText = Pem([&](BIO* out) { return PEM_write_bio_X509(out, certificate); });
    // If the key cannot be written, the certificate is not tried. The next start then finds no
    // certificate and makes a new pair.
    Require(Files::Replace(files.keyFile, keyText) && Files::Replace(files.file, certificateText), kFailure);
    return files;
}

}  // namespace Server
