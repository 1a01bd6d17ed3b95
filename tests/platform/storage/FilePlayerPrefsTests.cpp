/*
 * Runs the preferences store against real files in a temporary folder and reads the outcome back
 * from disk. Most tests save with one instance, damage or replace something in the folder, then
 * open another instance as the next run of the game would. What they hold the store to is that an
 * unreadable file is moved aside under a numbered name, that each save keeps the file it replaces
 * as a last good copy, and that a failed save loses neither the old file nor the pending changes.
 * An instance owns the folder while it lives, so the order of closing and opening matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/storage/PrefsFileFormat.h"
#include "tests/platform/storage/FileSizeLimit.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Storage::FilePlayerPrefs;

// Gives each test a folder of its own and a log whose entries can be inspected. The sink exists
// before the constructor body adds it, because members are initialised first.
class FilePlayerPrefsTest : public testing::Test {
 protected:
  FilePlayerPrefsTest() { _log.AddSink(Sink); }

  // Each call is a new start of the game on the same folder. Where a test still holds an earlier
  // instance, the new one only reads, and it logs a warning about that; check Warned before such a
  // call, not after.
  std::unique_ptr<FilePlayerPrefs> Open() { return std::make_unique<FilePlayerPrefs>(Folder.Path(), _log); }
  fs::path File() const { return Folder / FilePlayerPrefs::FileName; }
  // Where an unreadable file is moved to, counted from 1. This is not the last good copy, which
  // has the suffix BackupSuffix.
  fs::path Backup(int n) const { return Folder / (std::string(FilePlayerPrefs::FileName) + ".unreadable-" + std::to_string(n)); }
  // True for an entry of any level other than Info, so errors count as well.
  bool Warned() const {
    for (const auto& e : Sink->Entries())
      if (e.Level != Engine::LogLevel::Info) return true;
    return false;
  }

  TempFolder Folder;
  std::shared_ptr<Engine::CapturingLogSink> Sink = std::make_shared<Engine::CapturingLogSink>();

 private:
  Engine::Log _log;
};

TEST_F(FilePlayerPrefsTest, WhatIsSavedIsWhatTheNextRunReads) {
  {
    // The inner scope ends this instance before the next one opens, so the second reads from disk
    // as the folder's new owner.
    auto prefs = Open();
    EXPECT_FALSE(prefs->Has("data"));
    EXPECT_EQ(prefs->GetString("data", "fallback"), "fallback");
    prefs->SetString("data", "common");
    prefs->SetString("c", "latin");
    // The UTF-8 bytes of a Cyrillic letter that looks just like the Latin c. The two must stay
    // separate keys, so names are compared by their bytes.
    prefs->SetString("\xD1\x81", "cyrillic");
    prefs->SetString("Player", "profile");
    prefs->SetString("gone", "soon");
    prefs->DeleteKey("gone");
    // Deleting a key that does not exist is allowed and does nothing.
    prefs->DeleteKey("never there");
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Open();
  EXPECT_EQ(prefs->GetString("data"), "common");
  EXPECT_EQ(prefs->GetString("c"), "latin");
  EXPECT_EQ(prefs->GetString("\xD1\x81"), "cyrillic");
  EXPECT_FALSE(prefs->Has("gone"));
  // Keys come in byte order: P is 0x50, c is 0x63, d is 0x64 and the Cyrillic letter begins with
  // 0xD1.
  EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"Player", "c", "data", "\xD1\x81"}));
  EXPECT_FALSE(Warned());
}

TEST_F(FilePlayerPrefsTest, ChangesAreLostWithoutSaveAndNothingIsWrittenWithoutChanges) {
  {
    auto prefs = Open();
    // Having nothing to write counts as success, so true does not prove that a file exists.
    EXPECT_TRUE(prefs->Save());
    EXPECT_FALSE(fs::exists(File())) << "a save without changes writes nothing";
    prefs->SetString("data", "unsaved");
  }
  // The instance above ended with a change pending; closing does not save it.
  EXPECT_FALSE(Open()->Has("data"));
}

TEST_F(FilePlayerPrefsTest, AMissingFolderIsMadeAndAKeyNeverBecomesAPath) {
  fs::path nested = Folder / "a" / "b";
  Engine::Log log;
  FilePlayerPrefs prefs(nested, log);
  // Taken as a path from a/b, this key would land in the temporary folder itself, which is why the
  // search below covers the whole folder and not just the nested one.
  prefs.SetString("../../escape", "x");
  prefs.SetString("data/sub", "y");
  ASSERT_TRUE(prefs.Save());
  EXPECT_TRUE(fs::exists(nested / FilePlayerPrefs::FileName));
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(Folder.Path()))
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(Folder.Path()));
  std::sort(files.begin(), files.end());
  // Only the file and its lock: a first save has no earlier file to keep as a backup.
  EXPECT_EQ(files, (std::vector<fs::path>{"a/b/prefs.bin", "a/b/prefs.lock"}));
}

TEST_F(FilePlayerPrefsTest, AnUnreadableFileIsKeptAsideNeverLost) {
  const std::string garbage = "this is not a preferences file";
  TempFolder::WriteAll(File(), garbage);
  {
    auto prefs = Open();
    EXPECT_TRUE(prefs->Keys().empty());
    EXPECT_TRUE(Warned());
    // One warning has to do for both facts: which file was unreadable and where it went.
    ASSERT_EQ(Sink->Entries().size(), 1u);
    EXPECT_NE(Sink->Entries()[0].Text.find(File().string()), std::string::npos) << Sink->Entries()[0].Text;
    EXPECT_NE(Sink->Entries()[0].Text.find(Backup(1).string()), std::string::npos) << Sink->Entries()[0].Text;
    prefs->SetString("data", "fresh");
    ASSERT_TRUE(prefs->Save());
  }
  // Compared after a save, so the new file has not overwritten the one put aside.
  EXPECT_EQ(TempFolder::ReadAll(Backup(1)), garbage);
  EXPECT_EQ(Open()->GetString("data"), "fresh");

  // A second broken file finds the first backup taken and goes beside it, and the game goes on
  // from the last good copy that the save before it kept.
  {
    auto prefs = Open();
    // This save turns the file with "fresh" into the last good copy, which the damage below makes
    // the store fall back on.
    prefs->SetString("data", "fresher");
    ASSERT_TRUE(prefs->Save());
  }
  auto saved = TempFolder::ReadAll(File());
  // One flipped bit in the middle leaves the size as it was, so the damage can be found only by
  // checking the content.
  saved[saved.size() / 2] ^= 0x01;
  TempFolder::WriteAll(File(), saved);
  // The value comes from the last good copy, one save behind: "fresh" and not "fresher".
  EXPECT_EQ(Open()->GetString("data"), "fresh");
  EXPECT_EQ(TempFolder::ReadAll(Backup(1)), garbage);
  EXPECT_EQ(TempFolder::ReadAll(Backup(2)), saved);
}

TEST_F(FilePlayerPrefsTest, AFailedSaveKeepsTheChangesForTheNextTry) {
  auto prefs = Open();
  prefs->SetString("data", "1");
  ASSERT_TRUE(prefs->Save());
  prefs->SetString("data", "2");
  // Takes the folder away under the open instance, so the next save has nowhere to write.
  fs::remove_all(Folder.Path());
  EXPECT_FALSE(prefs->Save());
  EXPECT_TRUE(Warned());
  fs::create_directories(Folder.Path());
  // No value was set again. If the failed save had dropped its pending changes, this one would
  // still return true but write nothing, so the check that follows reads the value from disk.
  EXPECT_TRUE(prefs->Save());
  EXPECT_EQ(Open()->GetString("data"), "2");
}

TEST_F(FilePlayerPrefsTest, SavesThatFailOnAFullDiskLeaveNothingBehindButTheLastGoodFile) {
  // Several failures in a row show that temporary files do not pile up and that a repeated try
  // does not spoil the backup.
  for (int failures : {1, 3, 6}) {
    SCOPED_TRACE(failures);
    fs::remove_all(Folder.Path());
    fs::create_directories(Folder.Path());
    auto prefs = Open();
    prefs->SetString("data", "1");
    ASSERT_TRUE(prefs->Save());
    const std::string saved = TempFolder::ReadAll(File());
    // Far larger than the limit set below, so writing the new file has to fail.
    prefs->SetString("data", std::string(4096, '2'));
    {
      // The limit leaves room for a file as large as the saved one, so the backup can still be
      // written while the new file of more than 4096 bytes cannot. It ends with this scope.
      FileSizeLimit full(saved.size() + 100);
      for (int i = 0; i < failures; ++i) EXPECT_FALSE(prefs->Save());
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The backup is there although no second save succeeded: it is made before the new file is
    // written. No temporary file may be left.
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.bin", "prefs.bin.bak", "prefs.lock"}));
    EXPECT_EQ(TempFolder::ReadAll(File()), saved);
    EXPECT_TRUE(prefs->Save()) << "room again";
    EXPECT_EQ(Open()->GetString("data"), std::string(4096, '2'));
    // After the failed tries and the good one, the backup still holds the file that was replaced,
    // byte for byte.
    EXPECT_EQ(TempFolder::ReadAll(Folder / "prefs.bin.bak"), saved);
  }
}

TEST_F(FilePlayerPrefsTest, TemporaryFilesOfAKilledSaveAreCleanedUp) {
  // Named as a save in progress would be: the preferences file's name, then .tmp- and some
  // letters. The other file shares only the ending and must stay.
  TempFolder::WriteAll(Folder / (std::string(FilePlayerPrefs::FileName) + ".tmp-a1B2c3"), "half a save");
  TempFolder::WriteAll(Folder / "unrelated.tmp-a1B2c3", "someone else's");
  // Opening alone has to do the cleaning; the instance is dropped at once and nothing is saved.
  Open();
  EXPECT_FALSE(fs::exists(Folder / (std::string(FilePlayerPrefs::FileName) + ".tmp-a1B2c3")));
  EXPECT_TRUE(fs::exists(Folder / "unrelated.tmp-a1B2c3"));
}

TEST_F(FilePlayerPrefsTest, EverySaveKeepsTheFileItReplacesAsTheLastGoodCopy) {
  const fs::path backup = Folder / (std::string(FilePlayerPrefs::FileName) + FilePlayerPrefs::BackupSuffix);
  auto prefs = Open();
  // Empty only in the first round, when there is no earlier file and so no backup to expect.
  std::string previous;
  for (const char* value : {"1", "2", "3"}) {
    prefs->SetString("data", value);
    ASSERT_TRUE(prefs->Save());
    if (previous.empty())
      EXPECT_FALSE(fs::exists(backup)) << "the first save has nothing to keep";
    else
      EXPECT_EQ(TempFolder::ReadAll(backup), previous) << "after saving " << value;
    // Read after each save, as these bytes are what the next round must find in the backup.
    previous = TempFolder::ReadAll(File());
  }
  std::string error;
  const std::string kept = TempFolder::ReadAll(backup);
  auto entries = Storage::PrefsFileFormat::Decode(std::vector<uint8_t>(kept.begin(), kept.end()), error);
  ASSERT_TRUE(entries) << error;
  // The file holds "3" by now, so the copy is exactly one save behind.
  EXPECT_EQ(entries->at("data"), "2");
  EXPECT_FALSE(Warned());
}

TEST_F(FilePlayerPrefsTest, AnUnreadableFileFallsBackToTheLastGoodCopyWhileThatIsReadable) {
  // Two names are easily mixed up here: the last good copy itself, and the place where that copy
  // goes when it turns out to be unreadable.
  const fs::path backup = Folder / (std::string(FilePlayerPrefs::FileName) + FilePlayerPrefs::BackupSuffix);
  const fs::path backupAside = fs::path(backup.string() + FilePlayerPrefs::UnreadableInfix + "1");
  struct Case {
    const char* Name;
    bool BreakFile;
    bool BreakBackup;
    const char* Loaded;  // the value of "data" after the next start; empty: none
  };
  // The last good copy stands in for a file that is broken, not for one that is missing; otherwise
  // deleted preferences would come back on the next start.
  const Case cases[] = {
      {"a broken file and a good copy", true, false, "older"},
      {"a broken file and a broken copy", true, true, ""},
      {"no file and a good copy (the file was deleted on purpose)", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder.Path());
    {
      // Two saves put "older" into the last good copy and "newer" into the file, so the loaded
      // value tells which of them was read.
      auto prefs = Open();
      prefs->SetString("data", "older");
      ASSERT_TRUE(prefs->Save());
      prefs->SetString("data", "newer");
      ASSERT_TRUE(prefs->Save());
    }
    const std::string garbage = "flipped bits";
    if (c.BreakFile) TempFolder::WriteAll(File(), garbage);
    else fs::remove(File());
    if (c.BreakBackup) TempFolder::WriteAll(backup, garbage);
    // Taken after any damage, to show later that a good copy was neither moved nor rewritten.
    const std::string copy = TempFolder::ReadAll(backup);
    Sink->Clear();

    auto prefs = Open();
    // A missing key reads as an empty string, which is why an empty Loaded stands for none.
    EXPECT_EQ(prefs->GetString("data"), c.Loaded);
    if (c.BreakFile) {
      EXPECT_EQ(TempFolder::ReadAll(Backup(1)), garbage) << "the broken file is kept aside";
      const std::string warning = Sink->Entries().at(0).Text;
      EXPECT_NE(warning.find(File().string()), std::string::npos) << warning;
      EXPECT_NE(warning.find(Backup(1).string()), std::string::npos) << warning;
      // The first character of Loaded is zero when the string is empty, and that picks which of
      // the two endings the warning must have.
      EXPECT_NE(warning.find(*c.Loaded ? "loading their last good copy " + backup.string() : "starting with none"),
                std::string::npos)
          << warning;
    } else {
      EXPECT_FALSE(Warned());
    }
    if (c.BreakBackup) {
      EXPECT_EQ(TempFolder::ReadAll(backupAside), garbage) << "a broken copy is kept aside too";
      // The file's warning comes first and the copy's second, as the copy is tried only after the
      // file has failed.
      ASSERT_EQ(Sink->Entries().size(), 2u);
      EXPECT_NE(Sink->Entries()[1].Text.find(backupAside.string()), std::string::npos) << Sink->Entries()[1].Text;
    } else {
      EXPECT_EQ(TempFolder::ReadAll(backup), copy) << "a good copy stays where it is";
    }
    // Whatever was found at the start, the store must be able to save again afterwards.
    prefs->SetString("data", "next");
    EXPECT_TRUE(prefs->Save());
    EXPECT_EQ(Open()->GetString("data"), "next");
  }
}

// A save file that is no regular file (made by hand, or by another program) must neither block
// the start, as reading a pipe without a writer does, nor be lost.
TEST_F(FilePlayerPrefsTest, AFileThatIsNoRegularFileIsKeptAsideWithoutWaitingForIt) {
  // Holds what the links point to. It lies outside the folder under test, so clearing that folder
  // between cases leaves the targets alone.
  TempFolder elsewhere;
  struct Case {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    // The same kind is expected under both names, since the thing is renamed and not read or
    // copied. For a link that means the link itself, not its target.
    fs::file_type Kind;  // what stands at the file's name, and then at its name aside
  };
  const Case cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
      {"a link to a pipe",
       [&](const fs::path& p) {
         ::mkfifo((elsewhere / "pipe").c_str(), 0644);
         fs::create_symlink(elsewhere / "pipe", p);
       },
       fs::file_type::symlink},
      {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(elsewhere / "none", p); },
       fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder.Path());
    fs::create_directories(Folder.Path());
    c.Make(File());
    // Opened in a child process that an alarm ends if the open blocks.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // When the alarm goes off its signal ends the child, so the parent sees a process that did not
    // exit by itself and the test fails instead of hanging.
    if (child == 0) {
      ::alarm(20);
      // This open, in the child, is the one that moves the odd file aside; the parent then looks
      // at the result on disk.
      FilePlayerPrefs prefs(Folder.Path(), Engine::NullLog());
      ::_exit(prefs.Keys().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the open waited on the file";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // symlink_status does not follow links, so a link reports itself even when its target is a
    // pipe or does not exist.
    EXPECT_EQ(fs::symlink_status(Backup(1)).type(), c.Kind) << "kept aside as it was";

    Sink->Clear();
    auto prefs = Open();
    // The child has already cleared the name, so this open finds no file, which is a normal first
    // start and no reason to warn.
    EXPECT_FALSE(Warned()) << "the name is free again";
    prefs->SetString("data", "saved");
    ASSERT_TRUE(prefs->Save());
    // Asked without following links, so a link left at the name would not pass for a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
  }
  // The warning says why.
  fs::remove_all(Folder.Path());
  fs::create_directories(Folder.Path());
  // A folder stands in for the other kinds here, as opening it does not block and needs no child
  // process.
  fs::create_directory(File());
  Sink->Clear();
  Open();
  ASSERT_EQ(Sink->Entries().size(), 1u);
  EXPECT_NE(Sink->Entries()[0].Text.find("not a regular file"), std::string::npos) << Sink->Entries()[0].Text;
}

// A player who keeps the save in a folder of their own (a synced one, say) and links it here: the
// save goes through the link, which stays, and the last good copy goes beside the real file.
TEST_F(FilePlayerPrefsTest, ALinkedFileIsSavedWhereTheLinkPoints) {
  TempFolder elsewhere;
  const fs::path target = elsewhere / "hearthvale-prefs.bin";
  // Encoded directly rather than saved by an instance, so the target is a valid file before the
  // store has ever opened it.
  const auto first = Storage::PrefsFileFormat::Encode({{"data", "linked"}});
  TempFolder::WriteAll(target, std::string(first.begin(), first.end()));
  fs::create_symlink(target, File());
  {
    auto prefs = Open();
    EXPECT_EQ(prefs->GetString("data"), "linked");
    prefs->SetString("data", "saved");
    ASSERT_TRUE(prefs->Save());
  }
  // Renaming a new file onto the link's own name would replace the link and leave the player's
  // real file behind with old data.
  ASSERT_TRUE(fs::is_symlink(File())) << "the link was replaced";
  EXPECT_EQ(fs::read_symlink(File()), target);
  // The backup takes its name from the target, so it lies in the player's own folder and holds the
  // bytes from before the save.
  EXPECT_EQ(TempFolder::ReadAll(fs::path(target.string() + FilePlayerPrefs::BackupSuffix)),
            std::string(first.begin(), first.end()));
  EXPECT_EQ(Open()->GetString("data"), "saved");
  EXPECT_FALSE(Warned());
}

TEST(FilePlayerPrefsFolder, TheEnvironmentVariableWinsWhenSet) {
  const char* before = std::getenv(FilePlayerPrefs::FolderVariable);
  // Copied at once, because the pointer from getenv may no longer be valid after the variable is
  // changed.
  std::string saved = before ? before : "";
  ::setenv(FilePlayerPrefs::FolderVariable, "/tmp/elsewhere", 1);
  EXPECT_EQ(FilePlayerPrefs::ChooseFolder("/home/u/.local/share/x"), fs::path("/tmp/elsewhere"));
  ::setenv(FilePlayerPrefs::FolderVariable, "", 1);
  // A variable that is set but empty counts as not set, so the default folder is used.
  EXPECT_EQ(FilePlayerPrefs::ChooseFolder("/home/u/.local/share/x"), fs::path("/home/u/.local/share/x"));
  ::unsetenv(FilePlayerPrefs::FolderVariable);
  EXPECT_EQ(FilePlayerPrefs::ChooseFolder("/home/u/.local/share/x"), fs::path("/home/u/.local/share/x"));
  // Puts the variable back for the tests that follow. If it was not set before, the unsetenv above
  // has already restored that.
  if (before) ::setenv(FilePlayerPrefs::FolderVariable, saved.c_str(), 1);
}

}  // namespace
