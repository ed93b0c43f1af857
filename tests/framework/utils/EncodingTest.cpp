/*
 * Pins down the encoding, encryption and compression helpers against fixed results, round trips
 * and bad input. Most calls are plain functions from bytes to bytes, where damage shows as a
 * CodecError; the archive functions work on files, and UnZip reports failure by returning false
 * and logging one error. The AES key and vector are static and shared, so the test that changes
 * them puts them back. The archive tests edit the bytes of a small archive to get names and damage
 * that ZipAll would not produce.
 */
#include "framework/utils/CompressUtil.h"
#include "framework/utils/EncryptUtil.h"
#include "runtime/io/Files.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(AESEncryptUtil, UsesTheApplicationsKey) {
    const auto restore = std::tuple(EncryptConst::AES_Key, EncryptConst::AES_IVector);
    EncryptConst::AES_Key = "abcdefghijklmnop";
    EncryptConst::AES_IVector = "ABCDEFGHIJKLMNOP";
    const std::string text = Base64EncodeUtil::Base64EncodeString(AESEncryptUtil::Encrypt("sixteen letters!"));
    // The 24 characters stand for 16 bytes: a text that fills one block gets no further block of
    // padding.
    EXPECT_EQ(text, "kBo+yUoEKVuW1e6XvXOsYg==");
    EXPECT_EQ(AESEncryptUtil::Decrypt(Base64EncodeUtil::Base64DecodeBytes(text)), "sixteen letters!");
    std::tie(EncryptConst::AES_Key, EncryptConst::AES_IVector) = restore;
}

TEST(BytesUtil, DescribesBytesAndReadsThemBack) {
    EXPECT_EQ(BytesUtil::GetHexDesc("\x0a\xff"), "0A FF");
    EXPECT_EQ(BytesUtil::GetByteDesc("\x0a\xff"), "10 255");
    // Only the low byte of a number is kept: 0x1FF becomes 0xFF here, and -1 becomes 255 below.
    EXPECT_EQ(BytesUtil::GetBytesByHexDesc("0A 1FF"), "\x0a\xff");
    EXPECT_EQ(BytesUtil::GetBytesByByteDesc("10 -1"), "\x0a\xff");
    // Two spaces enclose an empty number, which is an error and is not skipped.
    EXPECT_THROW(BytesUtil::GetBytesByHexDesc("0A  FF"), CodecError);
    EXPECT_THROW(BytesUtil::GetBytesByByteDesc("0A"), CodecError);
    // The last argument is how many bytes to take from the second text. Asking for more than it
    // has throws.
    EXPECT_EQ(BytesUtil::Combine("ab", "cde", 2), "abcd");
    EXPECT_THROW(BytesUtil::Combine("ab", "c", 2), CodecError);
}

TEST(MD5EncryptUtil, TextsGiveUpperCaseAndFilesLower) {
    const std::string path = Paths::Data() / "file";
    EXPECT_THAT([&] { MD5EncryptUtil::GetFileMD5(path); },
                ThrowsMessage<CodecError>(StartsWith("GetFileMD5 fail error: ")));
    Files::Replace(path, "abc");
    EXPECT_EQ(MD5EncryptUtil::GetFileMD5(path), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5EncryptUtil::GetStringMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // An empty text gives no digest at all, not the digest of zero bytes.
    EXPECT_FALSE(MD5EncryptUtil::GetStringMD5(""));
}

TEST(RSAEncryptUtil, OnlyTheMatchingPrivateKeyDecrypts) {
    std::string privateKey, publicKey, otherKey, unused;
    RSAEncryptUtil::GenerateKey(privateKey, publicKey);
    RSAEncryptUtil::GenerateKey(otherKey, unused);
    // 172 Base64 characters hold 128 bytes, a modulus of 1024 bits.
    EXPECT_THAT(publicKey,
                testing::MatchesRegex("<RSAKeyValue><Modulus>.{172}</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"));

    // The padding takes 11 of the 128 bytes, which leaves 117 for the text. One more character
    // must throw.
    const std::string longest(117, 'x');
    const std::string bytes = RSAEncryptUtil::Encrypt(longest, publicKey);
    EXPECT_EQ(RSAEncryptUtil::Decrypt(bytes, privateKey), longest);
    EXPECT_THROW(RSAEncryptUtil::Decrypt(bytes, publicKey), CodecError);
    EXPECT_THROW(RSAEncryptUtil::Decrypt(bytes, otherKey), CodecError);
    EXPECT_THROW(RSAEncryptUtil::Encrypt(longest + "x", publicKey), CodecError);
    EXPECT_THROW(RSAEncryptUtil::Encrypt("x", "<RSAKeyValue><Modulus></Modulus><Exponent></Exponent></RSAKeyValue>"),
                 CodecError);
}

TEST(XorEncryptUtil, WorksInPlaceWithAKeyOfTwelveBytes) {
    // Two key lengths of the same letter, so equal halves in the result show that the key starts
    // over after 12 bytes.
    std::string bytes(24, 'x');
    XorEncryptUtil::Encrypt(bytes);
    EXPECT_NE(bytes, std::string(24, 'x'));
    EXPECT_EQ(bytes.substr(0, 12), bytes.substr(12));
    EXPECT_EQ(XorEncryptUtil::DecryptString(bytes), std::string(24, 'x'));
}

TEST(ZlibHelper, ReadsAForeignStreamAndItsOwn) {
    EXPECT_EQ(ZlibHelper::DecompressString("eJyrVspLzE1VslJKTkw7vFKpFgAvUQXy"), R"({"name":"café"})");
    EXPECT_EQ(ZlibHelper::DecompressString(ZlibHelper::CompressString("", 9)), "");

    // One byte more than the buffer holds, so the copy needs a second round and must write only
    // what that round read.
    const std::string bytes(ZlibHelper::Zlib_Buffer_Size + 1, 'x');
    std::istringstream input(bytes);
    std::ostringstream output;
    ZlibHelper::CopyStream(input, output);
    EXPECT_EQ(output.str(), bytes);
}

class GZipHelperTest : public testing::Test {
protected:
    // Unpacks an archive of one stored file, "hello", after replacing text in it. The file is named "0123456789".
    bool UnZipEdited(const std::string& from, const std::string& to) {
        std::string bytes = Base64::Decode(
            "UEsDBBQAAAAAALhpml2GphA2BQAAAAUAAAAKAAAAMDEyMzQ1Njc4OWhlbGxvUEsBAhQDFAAAAAAAuGmaXYamEDYFAAAABQAAAAoAAAAA"
            "AAAAAAAAAIABAAAAADAxMjM0NTY3ODlQSwUGAAAAAAEAAQA4AAAALQAAAAAA");
        // The name stands in the archive twice, before the data and in the directory at the end,
        // so all occurrences are replaced. The new text must be as long as the old, because the
        // lengths and offsets stored in the archive are not adjusted, and must not contain it, or
        // the loop would not end.
        for (std::size_t at; (at = bytes.find(from)) != std::string::npos;) bytes.replace(at, from.size(), to);
        Files::Replace(archive_, bytes);
        return GZipHelper::UnZip(archive_, out_);
    }

    const std::filesystem::path archive_ = Paths::Data() / "archive.zip";
    const std::filesystem::path out_ = Paths::Data() / "out";
    // Gathers errors over all calls in a test, so the counts below cover each failed UnZip.
    Testing::LogCapture log_;
};

TEST_F(GZipHelperTest, PacksAFolderWithoutItsMetaFiles) {
    const std::filesystem::path root = Paths::Data() / "www";
    // A missing source gives false and leaves nothing behind, whereas a missing target folder,
    // further down, throws.
    EXPECT_FALSE(GZipHelper::ZipAll(root, archive_));
    EXPECT_FALSE(GZipHelper::UnZip(archive_, out_));
    EXPECT_FALSE(exists(archive_) || exists(out_));

    for (const char* name : {"z.txt", "z.txt.meta", "sub/é.txt"})
        Files::Replace(root / name, std::string(5000, name[0]));
    EXPECT_THROW(GZipHelper::ZipAll(root, out_ / "missing" / "a.zip"), CodecError);
    // The trailing separator must not cost the entries their leading www/.
    ASSERT_TRUE(GZipHelper::ZipAll(root / "", archive_));
    const std::string bytes = Files::Read(archive_).value();
    // Entry names are stored uncompressed, so they can be searched for in the raw bytes. A
    // folder's own files come before its subfolders.
    EXPECT_LT(bytes.find("www/z.txt"), bytes.find("www/sub/"));
    EXPECT_THAT(bytes, Not(HasSubstr(".meta")));

    ASSERT_TRUE(GZipHelper::UnZip(archive_, out_));
    EXPECT_EQ(Files::Read(out_ / "www/z.txt"), std::string(5000, 'z'));
    EXPECT_EQ(Files::Read(out_ / "www/sub/é.txt"), std::string(5000, 's'));
}

TEST_F(GZipHelperTest, NoEntryLandsOutsideTheFolder) {
    // The folder a has to exist, so that a/../../ed could be followed on disk to a place beside
    // the output folder.
    std::filesystem::create_directories(out_ / "a");
    // A backslash separates folders just as a slash does. All four names have ten characters, like
    // the one they replace.
    for (const char* name : {"../escaped", "..\\escaped", "a/../../ed", "/tmp/x.txt"}) {
        EXPECT_FALSE(UnZipEdited("0123456789", name)) << name;
    }
    EXPECT_THAT(log_.errors, testing::AllOf(testing::SizeIs(4), testing::Each(HasSubstr("outside"))));
    EXPECT_FALSE(exists(Paths::Data() / "escaped") || exists(Paths::Data() / "ed"));
}

TEST_F(GZipHelperTest, FailsForAMissingParentOrDamagedBytes) {
    // UnZip does not create the parent folder of an entry that has no folder entry of its own, so
    // the same archive works only once x exists.
    EXPECT_FALSE(UnZipEdited("0123456789", "x\\file.txt"));
    std::filesystem::create_directories(out_ / "x");
    EXPECT_TRUE(UnZipEdited("0123456789", "x\\file.txt"));
    EXPECT_EQ(Files::Read(out_ / "x/file.txt"), "hello");

    // The changed letter no longer fits the checksum stored for the file. In the next call the
    // archive's own signatures are gone.
    EXPECT_FALSE(UnZipEdited("hello", "jello"));
    EXPECT_FALSE(UnZipEdited("PK", "no"));
    EXPECT_EQ(log_.errors.size(), 3u);
}

TEST_F(GZipHelperTest, OpensAnArchiveMadeWithAPassword) {
    Files::Replace(
        archive_,
        Base64::Decode(
            "UEsDBAoACQAAALhpml3sGiEiFwAAAAsAAAAFAAAAcy50eHQgqqowT1Fr9890UwJyF8nF2p9IpWYZQFBLBwjsGiEiFwAAAAsAAABQSwEC"
            "HgMKAAkAAAC4aZpd7BohIhcAAAALAAAABQAAAAAAAAABAAAApIEAAAAAcy50eHRQSwUGAAAAAAEAAQAzAAAASgAAAAAA"));
    // Without the right password the result is false, and the failed tries must not hinder the one
    // that follows.
    EXPECT_FALSE(GZipHelper::UnZip(archive_, out_));
    EXPECT_FALSE(GZipHelper::UnZip(archive_, out_, "wrong"));
    EXPECT_TRUE(GZipHelper::UnZip(archive_, out_, "pass"));
    EXPECT_EQ(Files::Read(out_ / "s.txt"), "secret text");
}

}  // namespace
}  // namespace Corvel
