#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Running Mono's BinaryFormatter from the tests: a shell helper and the oracle programs, built with
// mcs from a program of the test's own and the game's record classes.
namespace NrbfTest {

struct ShellRun {
  int Status = -1;
  std::string Output;
};

inline ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, got);
  int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline bool HaveMono() { return Shell("command -v mono >/dev/null && command -v mcs >/dev/null").Status == 0; }

// The program `program` (a source below the repository) compiled with the game's record classes
// into `folder` of the build tree, once per build folder and again when a source is newer. It is
// compiled beside and renamed into place, so tests running in parallel never see half an
// executable. The output is named GameData.exe: its assembly name is the library the tables carry.
inline std::string MonoOracle(const std::string& program, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path source = GAME_SOURCE_DIR;
  const fs::path sources[] = {source / program, source / "tests/platform/codec/mono/GameClasses.cs",
                              source / "tests/platform/codec/mono/Canonical.cs"};
  fs::path dir = fs::path(GAME_BINARY_DIR) / folder;
  fs::path exe = dir / "GameData.exe";
  bool fresh = fs::exists(exe);
  for (const fs::path& file : sources) {
    if (fresh && fs::last_write_time(file) > fs::last_write_time(exe)) fresh = false;
  }
  if (fresh) return exe.string();
  fs::path staging = dir / ("build-" + std::to_string(getpid()));
  fs::create_directories(staging);
  std::string command = "mcs -nologo -out:" + (staging / "GameData.exe").string();
  for (const fs::path& file : sources) command += " " + file.string();
  ShellRun compiled = Shell(command + " 2>&1");
  if (compiled.Status != 0) throw std::runtime_error("mcs failed: " + compiled.Output);
  fs::rename(staging / "GameData.exe", exe);
  fs::remove_all(staging);
  return exe.string();
}

// The programs `programs` (sources below the repository that hold their own record classes)
// compiled alone into `folder` of the build tree, as MonoOracle does; `main` names the class whose
// Main runs when more than one source has one.
inline std::string MonoProgram(const std::vector<std::string>& programs, const std::string& folder,
                               const std::string& main = {}) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(GAME_BINARY_DIR) / folder;
  const fs::path exe = dir / "GameData.exe";
  bool fresh = fs::exists(exe);
  std::string sources;
  for (const std::string& program : programs) {
    const fs::path source = fs::path(GAME_SOURCE_DIR) / program;
    if (fresh && fs::last_write_time(source) > fs::last_write_time(exe)) fresh = false;
    sources += " " + source.string();
  }
  if (fresh) return exe.string();
  // Compiled beside and renamed into place: a parallel test never sees half an executable.
  const fs::path staging = dir / ("build-" + std::to_string(getpid()));
  fs::create_directories(staging);
  const std::string entry = main.empty() ? std::string() : " -main:" + main;
  ShellRun compiled = Shell("mcs -nologo" + entry + " -out:" + (staging / "GameData.exe").string() + sources + " 2>&1");
  if (compiled.Status != 0) throw std::runtime_error("mcs failed: " + compiled.Output);
  fs::rename(staging / "GameData.exe", exe);
  fs::remove_all(staging);
  return exe.string();
}

}  // namespace NrbfTest
