#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <charconv>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/storage/PrefsFileFormat.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using Storage::FilePlayerPrefs;

// One version of the preferences: its number under "version", and under "data" a large value
// that only that version has, so a mix of two saves or a cut one shows.
std::string Payload(int64_t version) {
  std::string text(64 * 1024, static_cast<char>('a' + version % 26));
  text += std::to_string(version);
  return text;
}

void WriteVersion(FilePlayerPrefs& prefs, int64_t version) {
  prefs.SetString("version", std::to_string(version));
  prefs.SetString("data", Payload(version));
}

int64_t VersionOf(const FilePlayerPrefs& prefs) {
  const std::string text = prefs.GetString("version", "-1");
  int64_t version = -1;
  std::from_chars(text.data(), text.data() + text.size(), version);
  return version;
}

[[noreturn]] void SaveForEver(const std::filesystem::path& folder) {
  FilePlayerPrefs prefs(folder, Engine::NullLog());
  for (int64_t version = VersionOf(prefs) + 1;; ++version) {
    WriteVersion(prefs, version);
    prefs.Save();
  }
}

TEST(FilePlayerPrefsCrash, AProcessKilledAnywhereInASaveLeavesTheOldOrTheNewFile) {
  TempFolder folder;
  // What a saver does before its first save and during one, timed here, sets the range of the
  // kill moments: from before the first save to a few saves in, whatever the machine's speed.
  const auto started = std::chrono::steady_clock::now();
  {
    FilePlayerPrefs prefs(folder.Path(), Engine::NullLog());
    WriteVersion(prefs, 0);
    ASSERT_TRUE(prefs.Save());
  }
  {
    FilePlayerPrefs prefs(folder.Path(), Engine::NullLog());
    WriteVersion(prefs, 0);
  }
  const auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 random(20240917);
  std::uniform_int_distribution<int64_t> waitMicroseconds(0, 4 * cycle.count() + 1000);
  int64_t last = 0;
  for (int kill = 0; kill < 50; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForEver(folder.Path());
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";

    auto sink = std::make_shared<Engine::CapturingLogSink>();
    Engine::Log log;
    log.AddSink(sink);
    FilePlayerPrefs prefs(folder.Path(), log);
    ASSERT_TRUE(sink->Entries().empty()) << "after kill " << kill << ": " << sink->Entries()[0].Text;
    const int64_t version = VersionOf(prefs);
    ASSERT_GE(version, last) << "a save went backwards";
    ASSERT_EQ(prefs.GetString("data"), Payload(version)) << "two saves mixed in version " << version;
    last = version;
  }
  EXPECT_GT(last, 0) << "the killed processes never finished a save, so nothing was tested";
}

// The last good copy is rotated in beside each save: killed anywhere, it is a whole file one save
// behind the file or level with it, never a mix and never ahead.
TEST(FilePlayerPrefsCrash, AProcessKilledAnywhereInASaveLeavesAWholeLastGoodCopy) {
  TempFolder folder;
  const std::filesystem::path backup =
      folder / (std::string(FilePlayerPrefs::FileName) + FilePlayerPrefs::BackupSuffix);
  const auto started = std::chrono::steady_clock::now();
  for (int64_t version : {0, 1}) {
    FilePlayerPrefs prefs(folder.Path(), Engine::NullLog());
    WriteVersion(prefs, version);
    ASSERT_TRUE(prefs.Save());
  }
  const auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 random(20240918);
  std::uniform_int_distribution<int64_t> waitMicroseconds(0, 4 * cycle.count() + 1000);
  for (int kill = 0; kill < 30; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForEver(folder.Path());
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const std::string bytes = TempFolder::ReadAll(backup);
    std::string error;
    auto kept = Storage::PrefsFileFormat::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
    ASSERT_TRUE(kept) << "after kill " << kill << ": " << error;
    const int64_t keptVersion = std::stoll(kept->at("version"));
    ASSERT_EQ(kept->at("data"), Payload(keptVersion));
    FilePlayerPrefs prefs(folder.Path(), Engine::NullLog());
    const int64_t version = VersionOf(prefs);
    ASSERT_TRUE(keptVersion == version || keptVersion == version - 1) << keptVersion << " beside " << version;
  }
}

}  // namespace
