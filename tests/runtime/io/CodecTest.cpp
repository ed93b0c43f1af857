/*
 * Compares the ciphers, digests and Base64 with known answers, and sends text through the
 * compressors and back. Much of it is about refusal: wrong lengths, bad padding, cut streams and
 * sizes that do not match must throw a CodecError or, for Lz4, give nothing. The last tests follow
 * a CipherKey through its file in the data folder and through the two environment variables that
 * can replace it.
 */
#include "runtime/io/Codec.h"

#include <cstdlib>

#include "runtime/io/Files.h"
#include "runtime/io/LegacyCiphers.h"
#include "support/Testing.h"

namespace Runtime {
namespace {

using namespace std::string_literals;
using Case = std::pair<std::string, std::string>;

// Sixteen bytes each, as AES-128 needs for the key and AES for the vector.
const CipherKey kKey{"abcdefghijklmnop", "ABCDEFGHIJKLMNOP"};

// The known answers in this file come from the openssl command: here `enc -aes-128-cbc -nopad -a`, zeros added by hand.
TEST(Aes, AgreesWithOpenssl) {
    // Sixteen letters fill one block and get no padding. Seventeen need a second block, filled up
    // with zeros, and an empty text stays empty.
    for (const auto& [text, expected] : {Case{"sixteen letters!", "kBo+yUoEKVuW1e6XvXOsYg=="},
                                         Case{"seventeen letters", "Eau56exkmijZMn1iH6iVCbHBfanzSS9D5szOpGENpmA="},
                                         Case{"é", "mNeKXFvOFs6498sVOicNPQ=="}, Case{"", ""}}) {
        EXPECT_EQ(Base64::Encode(Aes::Encrypt(text, kKey)), expected);
        EXPECT_EQ(Aes::Decrypt(Base64::Decode(expected), kKey), text);
    }
    // The doubled key has 32 bytes, which selects AES-256.
    EXPECT_EQ(Base64::Encode(Aes::Encrypt("sixteen letters!", {kKey.key + kKey.key, kKey.vector})),
              "aijIh8gxz7OfFgEarP13BA==");
}

TEST(Aes, EndsTheTextAtANulUnlessItComesFirst) {
    // Zero padding cannot be told from zeros in the text, so decryption stops at the first one and
    // "cd" is lost. A text that begins with a zero comes back as the whole block: 3 bytes and 13
    // of padding.
    EXPECT_EQ(Aes::Decrypt(Aes::Encrypt("ab\0cd"s, kKey), kKey), "ab");
    EXPECT_EQ(Aes::Decrypt(Aes::Encrypt("\0ab"s, kKey), kKey), "\0ab"s + std::string(13, '\0'));
}

TEST(Aes, RefusesWrongLengths) {
    EXPECT_THROW(Aes::Decrypt(std::string(15, 'x'), kKey), CodecError);
    EXPECT_THROW(Aes::Encrypt("text", {"short", kKey.vector}), CodecError);
    EXPECT_THROW(Aes::Encrypt("text", {kKey.key, "short"}), CodecError);
}

TEST(Base64, AgreesWithOpensslAndSkipsOnlyWhiteSpace) {
    for (const auto& [bytes, text] :
         {Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"\xfb\xff\xfe\0"s, "+//+AA=="}}) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    // Without the white space this is "Zm9vZg==", which is "foo" and "f".
    EXPECT_EQ(Base64::Decode(" Zm\r\n9v\tZg = =\n"), "foof");
    // Padding must be complete and come last, and the URL alphabet with its "-" and "_" is not
    // accepted.
    for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Z=g=", "Zm-_"}) {
        EXPECT_THROW(Base64::Decode(bad), CodecError) << bad;
    }
}

TEST(Digest, AgreesWithOpenssl) {
    EXPECT_EQ(Digest::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Des, AgreesWithOpensslAndChecksThePadding) {
    const CipherKey key{"abcdefgh", "ABCDEFGH"};
    const std::string bytes = Base64::Decode("tuDu+jQJNE6WzQ2v/86JRA==");
    // Ten letters and six bytes of padding make two blocks. The first block alone decrypts to
    // "market d", whose last byte is no valid padding.
    EXPECT_EQ(Des::Encrypt("market day", key), bytes);
    EXPECT_EQ(Des::Decrypt(bytes, key), "market day");
    EXPECT_THROW(Des::Decrypt(bytes.substr(0, 8), key), CodecError);
    EXPECT_THROW(Des::Encrypt("text", kKey), CodecError);
}

TEST(Utf8, ReplacesEachMalformedRun) {
    // A character cut short is replaced once as a whole. The byte C0 can begin nothing, and ED A0
    // begins a surrogate, which UTF-8 forbids, so there each byte is replaced by itself.
    for (const auto& [bytes, text] : {Case{"aé€😀", "aé€😀"}, Case{"a\xff-", "a\uFFFD-"}, Case{"\xe2\x82", "\uFFFD"},
                                      Case{"\xc0\x80", "\uFFFD\uFFFD"}, Case{"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"}}) {
        EXPECT_EQ(Utf8::Repair(bytes), text);
    }
}

TEST(Lz4, GivesNothingUnlessTheSizeIsExact) {
    const std::string bytes(300, 'x');
    const std::string block = Lz4::Compress(bytes).value();
    EXPECT_EQ(Lz4::Decompress(block, 300), bytes);
    // The caller has to know the size: one byte less or more gives nothing, not a shortened or
    // padded result.
    EXPECT_FALSE(Lz4::Decompress(block, 299));
    EXPECT_FALSE(Lz4::Decompress(block, 301));
    EXPECT_FALSE(Lz4::Decompress(block.substr(0, block.size() - 1), 300));
}

TEST(Zlib, RefusesCutHeaderlessAndOversizedStreams) {
    const std::string bytes(100'000, 'x');
    const std::string stream = Zlib::Compress(bytes);
    EXPECT_EQ(Zlib::Decompress(stream), bytes);
    EXPECT_THROW(Zlib::Decompress(stream.substr(0, stream.size() - 1)), CodecError);
    // This takes off the two bytes of the zlib header.
    EXPECT_THROW(Zlib::Decompress(stream.substr(2)), CodecError);
    EXPECT_THROW(Zlib::Decompress(""), CodecError);
    // The limit is on the bytes that come out, here half of what the stream holds. In Compress it
    // bounds the compressed size, and going past it throws too.
    EXPECT_THROW(Zlib::Decompress(stream, 50'000), CodecError);
    EXPECT_THROW(Zlib::Compress(bytes, 10), CodecError);
}

class CipherKeyTest : public testing::Test {
protected:
    // Cleared before each test as well as after, so that variables set outside the tests cannot
    // decide the result.
    void SetUp() override { TearDown(); }
    void TearDown() override {
        unsetenv("PEXA_AES_KEY");
        unsetenv("PEXA_AES_IV");
    }

    const std::filesystem::path file_ = Paths::Data() / "message.key";
};

TEST_F(CipherKeyTest, IsMadeOnceAndKeptPrivate) {
    using std::filesystem::perms;
    const CipherKey made = CipherKey::LoadOrCreate(Paths::Data());
    // Sixteen letters of key and sixteen of vector.
    EXPECT_THAT(made.key + made.vector, testing::MatchesRegex("[A-Za-z]{32}"));
    EXPECT_EQ(status(file_).permissions(), perms::owner_read | perms::owner_write);
    // The second call reads the file back. Another folder gets a key of its own.
    EXPECT_EQ(CipherKey::LoadOrCreate(Paths::Data()), made);
    EXPECT_NE(CipherKey::LoadOrCreate(Paths::Data() / "other"), made);
}

TEST_F(CipherKeyTest, ADamagedFileIsNeverReplaced) {
    Files::Replace(file_, "short");
    EXPECT_THROW(CipherKey::LoadOrCreate(Paths::Data()), std::runtime_error);
    // The file must survive the error: a new key in its place could not decrypt what the old one
    // had encrypted.
    EXPECT_EQ(Files::Read(file_), "short");
}

TEST_F(CipherKeyTest, TheEnvironmentMustGiveBoth) {
    setenv("PEXA_AES_KEY", kKey.key.c_str(), 1);
    // With only one of the two set, the call fails instead of taking the other half from a file.
    // With both set they are used as they are, and no file is written.
    EXPECT_THROW(CipherKey::LoadOrCreate(Paths::Data()), std::runtime_error);
    setenv("PEXA_AES_IV", kKey.vector.c_str(), 1);
    EXPECT_EQ(CipherKey::LoadOrCreate(Paths::Data()), kKey);
    EXPECT_FALSE(exists(file_));
}

}  // namespace
}  // namespace Runtime
