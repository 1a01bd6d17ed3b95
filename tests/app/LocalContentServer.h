#pragma once
// The content build's server folder served by a local HTTP server on a free port, and packaged data
// whose boot scene points the game at it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/services/BuiltContent.h"

namespace LevelPlay {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file of the content build's server folder, at its path below that folder.
inline void ServeContentBuild(TestSupport::LoopbackHttpServer& server, const FrameTest::BuiltContent& built) {
  namespace fs = std::filesystem;
  const fs::path serverFolder = built.Server().parent_path().parent_path();
  for (const auto& entry : fs::recursive_directory_iterator(serverFolder))
    if (entry.is_regular_file())
      server.AddFile(fs::relative(entry.path(), serverFolder).generic_string(), ReadWholeFile(entry.path()));
}

// Every "http://127.0.0.1:8642/" of the boot scene (the content server, the feed, the store page) of
// the packaged data in `data` points at `url` instead.
inline void PointBootSceneAt(const std::filesystem::path& data, const std::string& url) {
  const std::filesystem::path scene = data / "scenes" / "empty.json";
  std::string text = ReadWholeFile(scene);
  const std::string shipped = "http://127.0.0.1:8642/";
  for (size_t at = text.find(shipped); at != std::string::npos; at = text.find(shipped, at + url.size()))
    text.replace(at, shipped.size(), url);
  std::ofstream(scene, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace LevelPlay
