#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"

namespace FrameTest {

// The content folder built once for the whole program: packaged data and the server's packs.
class BuiltContent {
 public:
  static const BuiltContent& Get() {
    static BuiltContent built;
    return built;
  }
  std::filesystem::path Data() const { return _folder.Path() / "data"; }
  // The files the content server hands out for this version and platform.
  std::filesystem::path Server() const { return _folder.Path() / "server" / Version / "Windows"; }
  bool Ok() const { return _ok; }
  const std::string& Output() const { return _output; }

  static constexpr const char* Version = "0.1.0";

 private:
  BuiltContent() {
    const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
    const auto run = ContentBuilderTest::RunBuilder(content, Data());
    _output = run.Output;
    _ok = run.ExitCode == 0;
  }
  TempFolder _folder;
  bool _ok = false;
  std::string _output;
};

}  // namespace FrameTest
