#pragma once
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ContentBuilderTest {

// A content folder of the test's own under the system's temporary folder, removed at the end.
struct Folder {
  std::filesystem::path Path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "content-builder-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((Path / name).parent_path());
    std::ofstream(Path / name, std::ios::binary) << text;
  }
};

struct BuildRun {
  int ExitCode = -1;
  std::string Output;
};

// Runs a shell command: its exit code and all it printed, standard error included.
inline BuildRun RunCommand(const std::string& command) {
  BuildRun run;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
  const int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs the built content builder on `content` into `out`, with the level packs of `extraLevels`
// added when given: its exit code and all it printed.
inline BuildRun RunBuilder(const std::filesystem::path& content, const std::filesystem::path& out,
                           const std::filesystem::path& extraLevels = {}, const std::string& moreArguments = {}) {
  const std::filesystem::path builder = std::filesystem::path(GAME_BINARY_DIR) / "bin" / "content_builder";
  // Appended piece by piece: GCC 12's -Wrestrict misreads "literal" + std::string in Release builds.
  std::string command = "'";
  command += builder.string();
  command += "' --content '";
  command += content.string();
  command += "' --out '";
  command += out.string();
  command += "'";
  if (!extraLevels.empty()) command += " --extra-levels '" + extraLevels.string() + "'";
  if (!moreArguments.empty()) command += " " + moreArguments;
  return RunCommand(command);
}

}  // namespace ContentBuilderTest
