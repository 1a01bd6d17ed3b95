/*
 * Checks the Md5 class against the system's md5sum tool and against known digests. File digests,
 * one-shot digests and incremental ones must agree, and the two hex forms differ only in case,
 * which Lower evens out where they are compared. The file test needs md5sum on the path and fails
 * if it gives no digest.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "platform/codec/Md5.h"
#include "tests/platform/bundle/BundleTestSupport.h"

using Codec::Md5;
using namespace BundleTest;

namespace {

// The digest `md5sum` prints for the file, in its own lower-case form.
std::string Md5sum(const std::string& path) {
  std::string command = "md5sum '" + path + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  char buffer[128] = {};
  std::string out;
  // The digest comes first on the line, so a long path cut off by the buffer does no harm. With no
  // output the result is empty, which the caller's length check catches.
  if (std::fgets(buffer, sizeof buffer, pipe)) out = buffer;
  pclose(pipe);
  return out.substr(0, out.find(' '));
}

std::string Lower(std::string text) {
  // The cast matters because tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<uint8_t> Noise(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(size);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

}  // namespace

// Sizes around the 64 KiB read buffer, and a real bundle file, agree with md5sum.
TEST(Md5, FileDigestsAgreeWithMd5sum) {
  TempDir dir;
  std::vector<std::vector<uint8_t>> contents = {{},          Bytes("abc"),       Noise(65535, 1), Noise(65536, 2),
                                                Noise(65537, 3), Noise(300000, 4), SampleWriter().ToBytes()};
  for (size_t i = 0; i < contents.size(); ++i) {
    std::string path = dir.File("file" + std::to_string(i));
    WriteFile(path, contents[i]);
    std::string expected = Md5sum(path);
    ASSERT_EQ(expected.size(), 32u) << "md5sum gave no digest";
    auto hex = Md5::FileHexUpper(path);
    ASSERT_TRUE(hex);
    EXPECT_EQ(Lower(*hex), expected) << "size " << contents[i].size();
    EXPECT_EQ(*hex, Md5::HexUpper(contents[i]));
  }
}

TEST(Md5, FilesAreUpperCaseAndTextsLowerCase) {
  EXPECT_EQ(Md5::HexUpper(Bytes("")), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5::TextHexLower(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5::TextHexLower("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // UTF-8 bytes as given.
  EXPECT_EQ(Md5::TextHexLower("\xc3\xa9"), Lower(Md5::HexUpper(Bytes("\xc3\xa9"))));
}

TEST(Md5, IncrementalUpdatesEqualOneShotAndStartOver) {
  auto data = Noise(1000, 9);
  Md5 md5;
  md5.Update(std::span<const uint8_t>(data.data(), 10));
  md5.Update(std::span<const uint8_t>(data.data() + 10, 990));
  EXPECT_EQ(md5.Finish(), Md5::Of(data));
  // Finish must have reset the object: the result below is the digest of "abc" alone, with nothing
  // left of the 1000 bytes before it.
  md5.Update(std::string_view("abc"));
  EXPECT_EQ(Md5::ToHexLower(md5.Finish()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, AFileThatCannotBeReadHasNoDigest) {
  TempDir dir;
  EXPECT_FALSE(Md5::FileHexUpper(dir.File("missing")));
  // On Linux a folder can be opened for reading but not read, so this covers a failing read where
  // the line above covers a failing open.
  EXPECT_FALSE(Md5::FileHexUpper(dir.Path.string()));  // a folder
}
