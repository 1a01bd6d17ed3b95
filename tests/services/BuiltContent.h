#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"

namespace FrameTest {

// The content folder built once for the whole program: packaged data and the server's packs, with
// the test worlds' levels (tests/content/levels, the bare levels of tests/rules/TestLevels.h) added to pack 1. The game
// itself ships without them.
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
    const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
    const auto run =
        ContentBuilderTest::RunBuilder(content, Data(), TestLevels(), allPacksOnDevice ? "--all-packs-on-device" : "");
    _output = run.Output;
    _ok = run.ExitCode == 0;
  }
  TempFolder _folder;
  bool _ok = false;
  std::string _output;
};

}  // namespace FrameTest
