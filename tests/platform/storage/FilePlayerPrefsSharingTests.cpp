// Two copies of the game on one save folder: the first owns it, the second plays without saving and
// leaves every file there alone, the temporary file of a save in progress included.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Storage::FilePlayerPrefs;

// One temporary folder and one log that captures what is written to it. Tests open several
// preferences on that folder, and the order of opening decides which of them owns it.
struct SharedFolder : testing::Test {
  SharedFolder() { Log.AddSink(Sink); }

  fs::path File() const { return Folder / FilePlayerPrefs::FileName; }
  // What the owner is writing when the second copy starts.
  fs::path SaveInProgress() const { return Folder / (std::string(FilePlayerPrefs::FileName) + ".tmp-a1B2c3"); }

  TempFolder Folder;
  std::shared_ptr<Engine::CapturingLogSink> Sink = std::make_shared<Engine::CapturingLogSink>();
  Engine::Log Log;
};

TEST_F(SharedFolder, ASecondCopyReadsButNeverWritesNorCleansUp) {
  // Held by pointer so that the test can end the owner midway with reset and see the folder become
  // free.
  auto owner = std::make_unique<FilePlayerPrefs>(Folder.Path(), Log);
  EXPECT_FALSE(owner->IsReadOnly());
  // Two saves, so that the second leaves a last good copy of "1" beside the file and there is a
  // backup to compare later.
  for (const char* value : {"1", "2"}) {
    owner->SetString("data", value);
    ASSERT_TRUE(owner->Save());
  }
  // Written after the owner has opened, since an owner clears such leftovers when it opens.
  TempFolder::WriteAll(SaveInProgress(), "half of the owner's save");
  const std::string saved = TempFolder::ReadAll(File());
  const std::string backup = TempFolder::ReadAll(File().string() + FilePlayerPrefs::BackupSuffix);
  // Drops whatever the owner logged, so that the count below is the second copy's alone.
  Sink->Clear();
  {
    FilePlayerPrefs second(Folder.Path(), Log);
    EXPECT_TRUE(second.IsReadOnly());
    // The second copy reads what was last saved, not a blank start.
    EXPECT_EQ(second.GetString("data"), "2");
    second.SetString("data", "the second copy's");
    EXPECT_FALSE(second.Save());
    // Counted after the refused save, so this also shows that the save adds no line of its own.
    ASSERT_EQ(Sink->Entries().size(), 1u) << "said once, when opened";
    EXPECT_EQ(Sink->Entries()[0].Level, Engine::LogLevel::Warning);
    EXPECT_NE(Sink->Entries()[0].Text.find("in use by another copy of the game"), std::string::npos);
    EXPECT_NE(Sink->Entries()[0].Text.find(Folder.Path().string()), std::string::npos) << Sink->Entries()[0].Text;
  }
  EXPECT_TRUE(fs::exists(SaveInProgress()));
  EXPECT_EQ(TempFolder::ReadAll(File()), saved);
  // Neither the file nor its backup may change, as a refused save must stop before it rotates the
  // backup.
  EXPECT_EQ(TempFolder::ReadAll(File().string() + FilePlayerPrefs::BackupSuffix), backup);

  owner->SetString("data", "3");
  EXPECT_TRUE(owner->Save()) << "the owner saves on";
  // The owner must be gone before the next one opens, or that one would be read-only as well.
  owner.reset();
  FilePlayerPrefs next(Folder.Path(), Log);
  EXPECT_FALSE(next.IsReadOnly()) << "the folder is free once its owner is gone";
  EXPECT_EQ(next.GetString("data"), "3");
  EXPECT_FALSE(fs::exists(SaveInProgress())) << "and the next owner cleans up";
}

TEST_F(SharedFolder, ASecondCopyLeavesAnUnreadableFileWhereItIs) {
  FilePlayerPrefs owner(Folder.Path(), Log);
  // Broken only after the owner opened, so the second copy is the first to find it unreadable.
  TempFolder::WriteAll(File(), "written by hand");
  Sink->Clear();
  FilePlayerPrefs second(Folder.Path(), Log);
  EXPECT_TRUE(second.Keys().empty());
  EXPECT_EQ(TempFolder::ReadAll(File()), "written by hand");
  // An owner would move the broken file to this name; a read-only copy must not.
  EXPECT_FALSE(fs::exists(File().string() + FilePlayerPrefs::UnreadableInfix + "1"));
  // The first entry tells that the folder is in use, the second that the file cannot be read.
  ASSERT_EQ(Sink->Entries().size(), 2u);
  EXPECT_NE(Sink->Entries()[1].Text.find("stays as it is"), std::string::npos) << Sink->Entries()[1].Text;
}

// The same between two processes, as two copies of the game are: the lock is the folder's, not the
// process's.
TEST_F(SharedFolder, AnotherProcessOnTheFolderPlaysWithoutSaving) {
  FilePlayerPrefs owner(Folder.Path(), Log);
  owner.SetString("data", "the owner's");
  ASSERT_TRUE(owner.Save());
  TempFolder::WriteAll(SaveInProgress(), "half of the owner's save");
  const std::string saved = TempFolder::ReadAll(File());

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // A failed expectation in the child would not reach the parent's test result, so the child
  // collects its faults as bits and hands them over as its exit code. Taking the folder and then
  // saving, for example, gives 1 + 4 = 5.
  if (child == 0) {
    FilePlayerPrefs second(Folder.Path(), Engine::NullLog());
    int faults = second.IsReadOnly() ? 0 : 1;
    faults |= second.GetString("data") == "the owner's" ? 0 : 2;
    second.SetString("data", "the second copy's");
    faults |= second.Save() ? 4 : 0;
    ::_exit(faults);
  }
  int status = 0;
  // Waiting for the child first means that the checks below see everything it did to the folder.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it took the folder, 2: it read something else, 4: it saved";
  EXPECT_TRUE(fs::exists(SaveInProgress()));
  EXPECT_EQ(TempFolder::ReadAll(File()), saved);
  // The child has come and gone by now, and that must not have cost the owner its hold on the
  // folder.
  owner.SetString("data", "the owner's, later");
  EXPECT_TRUE(owner.Save());
}

}  // namespace
