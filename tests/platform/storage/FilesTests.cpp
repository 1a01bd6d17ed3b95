/*
 * Runs a Storage::Files rooted in one temporary folder against names, links, reads, writes and
 * deletes, while a second folder outside holds a file that must survive. The fixture rebuilds both
 * folders and a capturing log for each test, so a refusal can be seen as a log entry as well as in
 * the returned value. Links are planted with direct filesystem calls, and the outside file is read
 * back directly, so those steps do not depend on the class under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  FilesTest() {
    _log.AddSink(Sink);
    fs::create_directories(Outside.Path() / "secret");
    TempFolder::WriteAll(Outside / "secret/keep.txt", "outside");
    files = std::make_unique<Storage::Files>(Base.Path() / "persistent", _log);
  }

  TempFolder Base;
  TempFolder Outside;
  std::shared_ptr<Engine::CapturingLogSink> Sink = std::make_shared<Engine::CapturingLogSink>();
  std::unique_ptr<Storage::Files> files;

 private:
  Engine::Log _log;
};

TEST_F(FilesTest, NamesThatCouldLeaveTheFolderAreRefused) {
  fs::create_directories(files->PersistentFolder() / "Windows");
  fs::create_symlink(Outside.Path() / "secret", files->PersistentFolder() / "link");
  for (const char* name : {"/etc/passwd", "../x", "Windows/../../x", "Windows/./levelpack1", "Windows//levelpack1",
                           "Windows/", "..", ".", "link", "link/keep.txt"}) {
    // Clearing for each name ties the one expected log entry to that name alone.
    Sink->Clear();
    EXPECT_FALSE(files->Resolve(name)) << name;
    EXPECT_EQ(Sink->Entries().size(), 1u) << name;
  }
  // The explicit length 3 keeps the zero byte and the b; built from the literal alone, the string
  // would end at the zero and test the plain name "a".
  EXPECT_FALSE(files->Resolve(std::string("a\0b", 3)));
  EXPECT_FALSE(files->WriteText("link/keep.txt", "overwritten"));
  EXPECT_FALSE(files->DeleteRecursive("link"));
  EXPECT_EQ(TempFolder::ReadAll(Outside / "secret/keep.txt"), "outside");

  // Dots are refused only as whole components, so "..hidden" and "name.." pass. The empty name
  // means the folder itself, whose path relative to itself is ".".
  for (const char* name : {"", "patch_level.json", "Windows/levelpack1", "a/b/c.d", "..hidden", "name.."}) {
    auto path = files->Resolve(name);
    ASSERT_TRUE(path) << name;
    EXPECT_EQ(path->lexically_relative(files->PersistentFolder()), fs::path(*name ? name : "."));
  }
}

TEST_F(FilesTest, FoldersAndFilesAreMadeReadAndDeleted) {
  EXPECT_TRUE(files->IsFolder(""));
  EXPECT_FALSE(files->Exists("Windows"));
  ASSERT_TRUE(files->CreateFolder("Windows/levels"));
  EXPECT_TRUE(files->IsFolder("Windows/levels"));
  EXPECT_TRUE(files->CreateFolder("Windows/levels")) << "an existing folder is fine";

  ASSERT_TRUE(files->WriteText("Windows/levels/a.json", "{\"a\":1}"));
  EXPECT_EQ(files->ReadText("Windows/levels/a.json"), "{\"a\":1}");
  const std::vector<uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(files->WriteBytes("Windows/b.bin", bytes));
  EXPECT_EQ(files->ReadBytes("Windows/b.bin"), bytes);
  ASSERT_TRUE(files->WriteText("Windows/levels/a.json", "short"));
  EXPECT_EQ(files->ReadText("Windows/levels/a.json"), "short") << "a write replaces the whole file";
  // The file holds four bytes, so a cap of 3 must give no result at all, not the first three
  // bytes.
  EXPECT_FALSE(files->ReadBytes("Windows/b.bin", 3)) << "the read cap holds";

  Sink->Clear();
  EXPECT_FALSE(files->WriteText("Nowhere/c.txt", "x")) << "a write does not make folders";
  EXPECT_FALSE(files->ReadText("missing.txt"));
  EXPECT_EQ(Sink->Entries().size(), 2u);

  EXPECT_TRUE(files->Delete("Windows/b.bin"));
  EXPECT_FALSE(files->Exists("Windows/b.bin"));
  EXPECT_TRUE(files->Delete("Windows/b.bin")) << "deleting what is not there leaves nothing there";
  // Windows still contains levels/a.json here, which is what makes the plain delete fail.
  EXPECT_FALSE(files->Delete("Windows")) << "a folder with files needs the recursive delete";
  EXPECT_TRUE(files->DeleteRecursive("Windows"));
  EXPECT_FALSE(files->Exists("Windows"));
  EXPECT_FALSE(files->DeleteRecursive("")) << "never the persistent folder itself";
  EXPECT_TRUE(files->IsFolder(""));
}

TEST_F(FilesTest, ARecursiveDeleteRemovesLinksButNotWhatTheyPointAt) {
  ASSERT_TRUE(files->CreateFolder("Windows/inner"));
  ASSERT_TRUE(files->WriteText("Windows/inner/x.txt", "x"));
  // The link sits two levels down, so the recursive delete meets it during its walk and not as the
  // name it was given.
  fs::create_symlink(Outside.Path() / "secret", files->PersistentFolder() / "Windows/inner/out");
  EXPECT_TRUE(files->DeleteRecursive("Windows"));
  EXPECT_FALSE(files->Exists("Windows"));
  EXPECT_EQ(TempFolder::ReadAll(Outside / "secret/keep.txt"), "outside");
}

}  // namespace
