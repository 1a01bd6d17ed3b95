/*
 * Installs and launches the s3rver Node program for one test, reads from its log which port it
 * took, and stops it at the end. Start must have returned an empty text before Endpoint or
 * ObjectUrl is used, because the port is 0 until then. The destructor ends the process first and
 * deletes its folder afterwards.
 */
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A real S3-compatible server (s3rver) on 127.0.0.1 with one bucket, started for one test and
// stopped after it. It takes a free port itself and tells it in its log.
class S3rverPeer {
 public:
  static constexpr const char* Bucket = "content";
  static constexpr const char* AccessKey = "S3RVER";  // s3rver's built-in account
  static constexpr const char* SecretKey = "S3RVER";

  // Empty when the server is up; otherwise why the test cannot run.
  std::string Start() {
    std::string prefix = std::string(GAME_BINARY_DIR) + "/node";
    std::string script = std::string(GAME_SOURCE_DIR) + "/tests/services/s3rver/install.sh";
    int rc = std::system(("bash '" + script + "' '" + prefix + "'").c_str());
    // A script ended by a signal has no exit code; it becomes -1 and is reported as a failed
    // install. Code 77 is the script's way to say that the tools are absent.
    int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    if (code == 77) return "node and npm are needed for the S3-compatible test server (s3rver)";
    if (code != 0) return "npm could not install s3rver; see " + prefix + "/npm-install.log";

    char pattern[] = "/tmp/s3rver-XXXXXX";
    if (!mkdtemp(pattern)) return "no temp folder";
    _dir = pattern;
    std::filesystem::create_directories(_dir + "/data");
    _log = _dir + "/server.log";
    std::vector<std::string> args = {"node", prefix + "/node_modules/s3rver/bin/s3rver.js", "-d", _dir + "/data",
                                     "-a", "127.0.0.1", "-p", "0", "--configure-bucket", Bucket};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay alive and unchanged until
    // posix_spawnp has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, _log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The order matters: output goes to the log first, then errors are pointed at the same place.
    // Both must land there, since the log is the source of the port and of the failure text.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    int spawned = posix_spawnp(&_pid, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return "cannot start node";

    // Node takes a moment to start; wait for "listening on 127.0.0.1:PORT", 30 s at most.
    std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
    for (int i = 0; i < 600; ++i) {
      std::ifstream in(_log);
      std::stringstream text;
      text << in.rdbuf();
      std::smatch m;
      std::string s = text.str();
      if (std::regex_search(s, m, listening)) {
        _port = std::stoi(m[1]);
        return {};
      }
      int status = 0;
      // With WNOHANG the call returns 0 while the server runs. Its pid means the server has ended
      // and been reaped, so _pid is reset to keep the destructor from signalling a number that may
      // by then belong to another process.
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        return "s3rver stopped at start: " + s;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "s3rver did not start within 30 s";
  }

  ~S3rverPeer() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      int status = 0;
      // Waits until the server is really gone, so that it does not write into the folder while it
      // is being removed.
      waitpid(_pid, &status, 0);
    }
    if (!_dir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(_dir, ec);
    }
  }

  std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::string ObjectUrl(const std::string& key) const { return Endpoint() + "/" + Bucket + "/" + key; }

 private:
  pid_t _pid = -1;
  int _port = 0;
  std::string _dir;
  std::string _log;
};
