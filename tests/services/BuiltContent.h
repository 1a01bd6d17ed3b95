#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/platform/storage/TempFolder.h"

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
    const std::filesystem::path builder = std::filesystem::path(GAME_BINARY_DIR) / "bin" / "content_builder";
    const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
    const std::string command =
        "'" + builder.string() + "' --content '" + content.string() + "' --out '" + Data().string() + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) _output += buffer;
    _ok = pclose(pipe) == 0;
  }
  TempFolder _folder;
  bool _ok = false;
  std::string _output;
};

}  // namespace FrameTest
