#pragma once
// HTTP peers on 127.0.0.1 for tests: a real server (Python's http.server over a temp folder, which
// can be told to drop the connection of chosen paths without an answer), a listener that never
// answers, and a port where nothing listens. All stop with their objects.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace TestSupport {

// A TCP socket bound to 127.0.0.1 on a free port; listening when asked.
class LoopbackTcpSocket {
 public:
  explicit LoopbackTcpSocket(bool listen) {
    _fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_fd >= 0 && bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      _port = ntohs(address.sin_port);
    if (listen && _port) ::listen(_fd, 8);
  }
  ~LoopbackTcpSocket() { Close(); }
  LoopbackTcpSocket(const LoopbackTcpSocket&) = delete;
  LoopbackTcpSocket& operator=(const LoopbackTcpSocket&) = delete;

  uint16_t Port() const { return _port; }
  void Close() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
  }

 private:
  int _fd = -1;
  uint16_t _port = 0;
};

// A port on 127.0.0.1 that was free a moment ago: nothing listens there, connections are refused.
inline uint16_t FreeLoopbackTcpPort() {
  LoopbackTcpSocket socket(false);
  return socket.Port();
}

// Takes connections into its backlog and never reads or answers: a request to it stays pending.
using SilentHttpListener = LoopbackTcpSocket;

// Python's http.server serving a fresh temp folder on 127.0.0.1. It is started at once and takes
// a port of the system's choosing, which it writes to its log: a port picked beforehand could be
// taken by a test running beside this one before Python got to it.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "http-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      _startError = "no temp folder";
      return;
    }
    _root = pattern;
    std::filesystem::create_directories(_root / "www");
    std::ofstream(_root / "drops.txt");
    _startError = Launch();
  }

  ~LoopbackHttpServer() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      int status;
      for (int i = 0; i < 100 && waitpid(_pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (waitpid(_pid, &status, WNOHANG) == 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &status, 0);
      }
    }
    std::error_code ec;
    if (!_root.empty()) std::filesystem::remove_all(_root, ec);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // A file the server will serve as "/<relative>".
  void AddFile(const std::string& relative, const std::string& content) {
    auto path = _root / "www" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  // A request for "/<relative>" gets its connection closed without a byte of answer (from the next
  // request on: the server reads the list for each one).
  void DropConnectionsTo(const std::string& relative) {
    std::ofstream(_root / "drops.txt", std::ios::app) << "/" << relative << "\n";
  }

  // How many requests for "/<relative>" the server has seen so far (answered or dropped).
  int RequestCount(const std::string& relative) const {
    std::istringstream lines(Log());
    const std::string get = "\"GET /" + relative + " ", dropped = "dropped /" + relative;
    int count = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.find(get) != std::string::npos || line == dropped) ++count;
    return count;
  }

  // How many requests of any path the server has seen so far.
  int RequestCount() const {
    std::istringstream lines(Log());
    int count = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.find("\"GET /") != std::string::npos || line.rfind("dropped /", 0) == 0) ++count;
    return count;
  }

  // Whether the server came up (within ~10 s of being made): empty, or the reason it did not.
  std::string Start() const { return _startError; }

  uint16_t Port() const { return _port; }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

 private:
  // http.server's file handler, except that the paths listed in the drops file are dropped; it
  // binds port 0 and writes the port it got before it serves.
  static constexpr const char* ServerScript = R"(
import functools, http.server, sys
drops_file = sys.argv[2]
class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        with open(drops_file) as f:
            drops = set(f.read().split("\n"))
        if self.path in drops:
            sys.stderr.write("dropped " + self.path + "\n")
            self.close_connection = True
            return
        super().do_GET()
handler = functools.partial(Handler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
sys.stderr.write("port %d\n" % server.server_address[1])
server.serve_forever()
)";

  // Starts Python and waits, for at most ~10 s, until it names its port and takes connections.
  // Gives the reason when it does not.
  std::string Launch() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (_root / "server.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> args = {"python3", "-u", "-c", ServerScript, (_root / "www").string(),
                                     (_root / "drops.txt").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&_pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      _pid = -1;
      return "python3 could not be started";
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        return "the server exited: " + Log();
      }
      if (_port == 0) _port = PortFromLog();
      if (_port != 0 && Accepts()) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "the server did not listen within 10 s: " + Log();
  }
  // The port the server wrote on its first line, or 0 while that line is not complete.
  uint16_t PortFromLog() const {
    const std::string text = Log();
    const std::size_t end = text.find('\n');
    if (end == std::string::npos || text.rfind("port ", 0) != 0) return 0;
    const int port = std::atoi(text.substr(5, end - 5).c_str());
    return port > 0 && port < 65536 ? static_cast<uint16_t>(port) : 0;
  }

  bool Accepts() const {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(_port);
    const bool connected = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    return connected;
  }
  std::string Log() const {
    std::ifstream in(_root / "server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path _root;
  uint16_t _port = 0;
  pid_t _pid = -1;
  std::string _startError;
};

}  // namespace TestSupport
