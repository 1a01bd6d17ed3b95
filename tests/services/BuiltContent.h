#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"

namespace FrameTest {

// The content folder built once for the whole program: packaged data and the server's packs, with
// the test worlds' levels (tests/content/levels, the bare levels of tests/rules/TestLevels.h) added to pack 1. The game
// itself ships without them.
//
// Building it takes seconds, and every test program would build the same thing again: the first
// test process that asks builds it into a cache of the build folder, under a lock, keyed by the
// builder and every content file it reads; every process then copies the cached folder into a
// temporary folder of its own, so no test sees what another one changed.
class BuiltContent {
 public:
  static const BuiltContent& Get() {
    static BuiltContent built(false);
    return built;
  }
  // The same content with every level pack on the device as well, as a player has it once the later
  // chapters were downloaded: the tests of those chapters' levels play them without a server.
  static const BuiltContent& WithAllPacks() {
    static BuiltContent built(true);
    return built;
  }
  std::filesystem::path Data() const { return _folder.Path() / "data"; }
  // The files the content server hands out for this version and platform.
  std::filesystem::path Server() const { return _folder.Path() / "server" / Version / "Windows"; }
  bool Ok() const { return _ok; }
  const std::string& Output() const { return _output; }

  static constexpr const char* Version = "0.1.0";
  // Where the test worlds' levels are authored: level packs laid out as content/levels.
  static std::filesystem::path TestLevels() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "content" / "levels";
  }

 private:
  explicit BuiltContent(bool allPacksOnDevice) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(GAME_SOURCE_DIR) / "content";
    const std::string arguments = allPacksOnDevice ? "--all-packs-on-device" : "";
    const fs::path cacheRoot = fs::path(GAME_BINARY_DIR) / "test-content-cache";
    const std::string variant = allPacksOnDevice ? "all-packs-" : "pack-one-";
    const fs::path cached = cacheRoot / (variant + Key(content, arguments));
    std::error_code ec;
    fs::create_directories(cacheRoot, ec);
    {
      Lock lock(cacheRoot / "lock");
      if (!fs::exists(cached / "exit-code")) {
        // Earlier keys of this variant are content that changed since: they are never read again.
        for (const auto& entry : fs::directory_iterator(cacheRoot, ec))
          if (entry.is_directory() && entry.path().filename().string().starts_with(variant))
            fs::remove_all(entry.path(), ec);
        const fs::path building = cacheRoot / ("building-" + variant);
        fs::remove_all(building, ec);
        fs::create_directories(building, ec);
        const auto run = ContentBuilderTest::RunBuilder(content, building / "data", TestLevels(), arguments);
        TempFolder::WriteAll(building / "output", run.Output);
        TempFolder::WriteAll(building / "exit-code", std::to_string(run.ExitCode));
        fs::rename(building, cached, ec);
      }
      _output = TempFolder::ReadAll(cached / "output");
      _ok = TempFolder::ReadAll(cached / "exit-code") == "0";
      ec.clear();
      for (const char* part : {"data", "server"})
        if (!ec && fs::exists(cached / part))
          fs::copy(cached / part, _folder.Path() / part, fs::copy_options::recursive, ec);
    }
    if (ec) {
      _ok = false;
      _output += "\ncopying the built content failed: " + ec.message();
    }
  }

  // Held while the cache is looked at or filled; other test processes wait.
  class Lock {
   public:
    explicit Lock(const std::filesystem::path& path) : _fd(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
      if (_fd >= 0) ::flock(_fd, LOCK_EX);
    }
    ~Lock() {
      if (_fd >= 0) ::close(_fd);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    int _fd;
  };

  // What the build depends on: the builder's program, its arguments, and the name, size and time of
  // every file under the content and test-level folders.
  static std::string Key(const std::filesystem::path& content, const std::string& arguments) {
    namespace fs = std::filesystem;
    std::string seen = arguments;
    auto add = [&seen](const fs::path& file) {
      std::error_code ec;
      seen += '\n' + file.string() + ' ' + std::to_string(fs::file_size(file, ec)) + ' ' +
              std::to_string(fs::last_write_time(file, ec).time_since_epoch().count());
    };
    add(fs::path(GAME_BINARY_DIR) / "bin" / "content_builder");
    for (const fs::path& root : {content, TestLevels()}) {
      std::vector<fs::path> files;
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
      std::sort(files.begin(), files.end());
      for (const auto& file : files) add(file);
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(seen));
    return name;
  }

  TempFolder _folder;
  bool _ok = false;
  std::string _output;
};

}  // namespace FrameTest
