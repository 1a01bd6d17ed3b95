#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/PosixUdp.h"
#include "tests/platform/net/LoopbackUdpPeer.h"

extern char** environ;

namespace TestSupport {

inline constexpr const char* Chronyd = "/usr/sbin/chronyd";

// A real NTP server: chronyd on 127.0.0.1 serving its local clock, in a temp folder of its own.
// Stopped (and the folder removed) when the object goes.
//
// chronyd cannot bind port 0 and tell which port it got, so it is started on a port that was free a
// moment ago; when another test took that port meanwhile, chronyd says so in its log and keeps
// running without serving. It is then stopped and started again on another port, a few times at most.
class ChronyServer {
 public:
  static constexpr int MaxStarts = 5;

  // `firstPort`: the port of the first start instead of a free one (for tests of the restart).
  explicit ChronyServer(uint16_t firstPort = 0) : _firstPort(firstPort) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ntp-chrony-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    _folder = pattern;
    // chronyd started as root drops to its own user; it still has to write its files here.
    chmod(_folder.c_str(), 0777);
    Start();
  }

  ~ChronyServer() {
    Stop();
    std::error_code ec;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
  }

  uint16_t Port() const { return _port; }
  // How many times chronyd was started (more than once when a port was taken under it).
  int Starts() const { return _starts; }

  // Polls with SNTP requests of our own until a server answer comes back, for at most ~10 s a start.
  // Gives the reason when the server never answers.
  std::string WaitUntilAnswering() {
    if (_folder.empty()) return "no temp folder";
    for (;;) {
      if (_port == 0) return "no free port";
      if (_pid <= 0) return "chronyd could not be started";
      const std::string problem = WaitForThisStart();
      if (problem != PortTaken) return problem;
      if (_starts >= MaxStarts) return "the port was taken on each of " + std::to_string(_starts) + " starts: " + Log();
      Stop();
      Start();
    }
  }

 private:
  static constexpr const char* PortTaken = "port taken";

  void Start() {
    ++_starts;
    _exited = false;
    _port = _starts == 1 && _firstPort != 0 ? _firstPort : TestSupport::FreeLoopbackUdpPort();
    if (_port == 0) return;
    const std::string conf = (_folder / "chrony.conf").string();
    std::ofstream(conf) << "port " << _port << "\n"
                        << "bindaddress 127.0.0.1\n"
                        << "allow 127.0.0.1\n"
                        << "local stratum 8\n"
                        << "cmdport 0\n"
                        << "driftfile " << (_folder / "drift").string() << "\n"
                        << "pidfile " << (_folder / "chronyd.pid").string() << "\n";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (_folder / "chronyd.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string a0 = Chronyd, a1 = "-f", a3 = "-d", a4 = "-x";
    std::string a2 = conf;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    if (posix_spawn(&_pid, Chronyd, &actions, nullptr, argv, environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  void Stop() {
    if (_pid > 0 && !_exited) {
      kill(_pid, SIGTERM);
      int status;
      for (int i = 0; i < 100 && waitpid(_pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (waitpid(_pid, &status, WNOHANG) == 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &status, 0);
      }
    }
    _pid = -1;
  }

  // Empty once the server answers; PortTaken when chronyd could not bind its port.
  std::string WaitForThisStart() {
    Net::PosixUdp udp;
    std::vector<uint8_t> request(48, 0);
    request[0] = 0x1B;
    request[47] = 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _exited = true;
        return "chronyd exited: " + Log();
      }
      if (Log().find("Could not open NTP socket") != std::string::npos) return PortTaken;
      // Whatever holds the port instead may answer too: ask only once the port is chronyd's.
      if (!HoldsPort()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      auto reply = udp.Exchange("127.0.0.1", _port, request, 250);
      if (reply && reply->size() == 48 && ((*reply)[0] & 7) == 4 && (*reply)[1] >= 1 && (*reply)[1] <= 15) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "chronyd did not answer within 10 s: " + Log();
  }

  // Whether chronyd has a socket bound to 127.0.0.1 on the port: the kernel's table of UDP sockets
  // names the socket bound there, and chronyd's open files name its own sockets.
  bool HoldsPort() const {
    char local[32];
    std::snprintf(local, sizeof local, "0100007F:%04X", static_cast<unsigned>(_port));
    std::string inode;
    std::ifstream table("/proc/net/udp");
    for (std::string line; std::getline(table, line);) {
      std::istringstream fields(line);
      std::string slot, address, remote, state, queues, timer, retransmits, uid, timeout;
      fields >> slot >> address >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      if (address == local) break;
      inode.clear();
    }
    if (inode.empty()) return false;
    const std::string socket = "socket:[" + inode + "]";
    std::error_code ec;
    std::filesystem::directory_iterator files("/proc/" + std::to_string(_pid) + "/fd", ec);
    // Not ours to read (chronyd run by another user): asking is all that is left.
    if (ec) return true;
    for (const auto& fd : files) {
      std::error_code linkError;
      if (std::filesystem::read_symlink(fd.path(), linkError).string() == socket) return true;
    }
    return false;
  }

  std::string Log() const {
    std::ifstream in(_folder / "chronyd.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path _folder;
  uint16_t _firstPort = 0;
  uint16_t _port = 0;
  pid_t _pid = -1;
  bool _exited = false;
  int _starts = 0;
};

}  // namespace TestSupport
