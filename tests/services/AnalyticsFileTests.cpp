// An analytics file against what a device can hold in its place: a pipe, a folder, links, a torn
// last line, and a disk that fills in the middle of a write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "services/Analytics/Sinks/AnalyticsSink.h"
#include "tests/platform/storage/FileSizeLimit.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Game::Analytics::AnalyticsSink;

// The path is relative: Files takes the temp folder as its root, while File() joins the two for
// the test's own direct access to the disk.
constexpr const char* FileName = "analytics/engine.jsonl";

// One data folder with its log. Run can be called again on the same Device: the file and the
// captured entries both carry over, which is how a second run over a failed one is tested.
struct Device {
  Device() {
    // The sink goes in before Files is built, so whatever Files logs from its constructor on is
    // captured too.
    log.AddSink(sink);
    files = std::make_unique<Storage::Files>(folder.Path(), log);
    // mkfifo and symlinks do not create parent folders, so the folder must stand before a case
    // puts anything at File().
    fs::create_directories(folder / "analytics");
  }
  fs::path File() const { return folder / FileName; }
  // One run of the game that writes `lines` and quits. A quit that has not ended after five seconds
  // fails the test, and a reader on the pipe in the way lets it end.
  void Run(const std::vector<std::string>& lines) {
    // The AnalyticsSink lives inside the task, so its destructor has run before the future is
    // ready and the wait covers opening, writing and quitting. The captures by reference hold
    // because both ways out of Run come after the task's end.
    auto quit = std::async(std::launch::async, [&] {
      AnalyticsSink analytics(files.get(), FileName, log);
      for (const std::string& line : lines) analytics.Write(line);
    });
    if (quit.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return;
    ADD_FAILURE() << "the quit waits on what stands at " << File();
    // O_NONBLOCK lets this open of a pipe return at once with no writer there. Having a reader
    // releases a writer stuck in its own open, and the descriptor stays open until the quit ends
    // so that the writer does not lose its reader halfway.
    const int reader = ::open(File().c_str(), O_RDONLY | O_NONBLOCK);
    quit.wait();
    if (reader >= 0) ::close(reader);
  }
  bool Warned(const std::string& part) const {
    for (const auto& entry : sink->Entries())
      if (entry.Level == Engine::LogLevel::Warning && entry.Text.find(part) != std::string::npos) return true;
    return false;
  }
  bool Failed() const {
    return sink->Contains(Engine::LogLevel::Error,
                          std::string("Analytics file ") + FileName + " cannot be written; its events are dropped for this run");
  }

  TempFolder folder;
  Engine::Log log;
  std::shared_ptr<Engine::CapturingLogSink> sink = std::make_shared<Engine::CapturingLogSink>();
  std::unique_ptr<Storage::Files> files;
};

// symlink_status looks at the path itself, so a link that leads to a pipe does not count as a pipe
// here.
bool IsFifo(const fs::path& path) { return fs::is_fifo(fs::symlink_status(path)); }

TEST(AnalyticsFile, WhatIsNotARegularFileIsSetAsideAndTheRunsLinesGoToAFreshFile) {
  struct Case {
    const char* Name;
    std::function<void(const Device&)> Place;
    std::function<bool(const fs::path&)> IsKeptAside;
  };
  // The link to a pipe has a relative target, so it still resolves after a rename within the same
  // folder. The last case is 2097152 bytes without a newline and must keep that exact size,
  // whereas the 10000-byte tail in the torn line test is cut off.
  const Case cases[] = {
      {"a pipe nobody reads", [](const Device& d) { ASSERT_EQ(::mkfifo(d.File().c_str(), 0644), 0); }, IsFifo},
      {"a folder", [](const Device& d) { fs::create_directories(d.File() / "inside"); },
       [](const fs::path& p) { return fs::is_directory(p / "inside"); }},
      {"a link to a pipe",
       [](const Device& d) {
         ASSERT_EQ(::mkfifo((d.folder / "analytics/pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", d.File());
       },
       [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)) && IsFifo(fs::canonical(p)); }},
      {"a link to nothing", [](const Device& d) { fs::create_symlink("gone.jsonl", d.File()); },
       [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); }},
      {"a torn last line longer than any of ours",
       [](const Device& d) { TempFolder::WriteAll(d.File(), std::string(2 * 1024 * 1024, 'x')); },
       [](const fs::path& p) { return fs::file_size(p) == 2u * 1024 * 1024; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Device device;
    c.Place(device);
    // An ASSERT inside Place returns only from that lambda, so the loop has to stop itself when
    // the setup failed.
    if (testing::Test::HasFatalFailure()) return;
    device.Run({R"({"event":"level_start"})"});
    // The suffix is added to the string because the path operator / would name a child. The number
    // is 1 since each case has its own empty folder.
    const fs::path aside = device.File().string() + ".unusable-1";
    EXPECT_TRUE(c.IsKeptAside(aside)) << "kept as it was beside the fresh file";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(device.File())));
    EXPECT_EQ(TempFolder::ReadAll(device.File()), "{\"event\":\"level_start\"}\n");
    EXPECT_TRUE(device.Warned("it is kept as " + aside.string() + " and new lines go to a fresh file"));
    EXPECT_FALSE(device.Failed());
  }
}

// A link to a regular file inside the data folder is neither replaced nor set aside: the line
// lands in the target, the link stays, and nothing at all is logged.
TEST(AnalyticsFile, ALinkToARegularFileIsWrittenThrough) {
  Device device;
  TempFolder::WriteAll(device.folder / "analytics/real.jsonl", "{\"n\":1}\n");
  fs::create_symlink("real.jsonl", device.File());
  device.Run({R"({"n":2})"});
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(device.File())));
  EXPECT_EQ(TempFolder::ReadAll(device.folder / "analytics/real.jsonl"), "{\"n\":1}\n{\"n\":2}\n");
  EXPECT_TRUE(device.sink->Entries().empty());
}

TEST(AnalyticsFile, AFileThatEndsInATornLineIsCutBackToItsLastWholeLineWhenOpened) {
  struct Case {
    const char* Name;
    std::string Before;
    std::string After;  // once the run has added its line
    int Dropped;        // bytes of torn line; 0: no warning
  };
  const std::string next = "{\"n\":3}\n";
  // Dropped counts the bytes after the last newline: the tail {"n" is 4 bytes and {"n":1 is 6.
  // With no newline in the file, the whole content goes and only the new line remains.
  const Case cases[] = {
      {"whole lines", "{\"n\":1}\n{\"n\":2}\n", "{\"n\":1}\n{\"n\":2}\n" + next, 0},
      {"an empty file", "", next, 0},
      {"a torn line after whole ones", "{\"n\":1}\n{\"n\":2}\n{\"n\"", "{\"n\":1}\n{\"n\":2}\n" + next, 4},
      {"a torn first line", "{\"n\":1", next, 6},
      {"a torn line longer than a read", "{\"n\":1}\n" + std::string(10000, 'y'), "{\"n\":1}\n" + next, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Device device;
    TempFolder::WriteAll(device.File(), c.Before);
    device.Run({R"({"n":3})"});
    EXPECT_EQ(TempFolder::ReadAll(device.File()), c.After);
    EXPECT_EQ(device.Warned("ended in a torn line; it is cut back to its last whole line (" +
                            std::to_string(c.Dropped) + " bytes dropped)"),
              c.Dropped > 0);
    EXPECT_FALSE(device.Failed());
  }
}

TEST(AnalyticsFile, ADiskThatFillsDuringAWriteKeepsOnlyWholeLinesAndTheNextRunAppendsCleanly) {
  const std::string before = "{\"n\":0}\n";
  const std::vector<std::string> lines = {R"({"n":1})", R"({"n":2})", R"({"n":3})"};
  struct Case {
    const char* Name;
    size_t Room;       // bytes the disk still takes
    std::string Kept;  // what the failed run leaves after `before`
  };
  // Each line is 8 bytes with its newline, so the three need 24. Room for 12 takes one line and 4
  // bytes of the next, and those 4 must not stay; room for 23 still loses the whole third line.
  const Case cases[] = {
      {"no room at all", 0, ""},
      {"room for half a line", 4, ""},
      {"room for a line and a half", 12, "{\"n\":1}\n"},
      {"room for all but the last byte", 23, "{\"n\":1}\n{\"n\":2}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Device device;
    TempFolder::WriteAll(device.File(), before);
    {
      // The limit counts the whole file, hence the size of what is already there. The braces lift
      // it before the second run, which needs room to append.
      FileSizeLimit full(before.size() + c.Room);
      device.Run(lines);
    }
    EXPECT_TRUE(device.Failed());
    EXPECT_EQ(TempFolder::ReadAll(device.File()), before + c.Kept);
    // Giving up lasts for one run only, so a new AnalyticsSink on the same file writes again.
    // Failed() is checked before this, as the log keeps the first run's error.
    device.Run({R"({"n":9})"});
    EXPECT_EQ(TempFolder::ReadAll(device.File()), before + c.Kept + "{\"n\":9}\n");
  }
}

}  // namespace
