/*
 * Binds a socket, then runs a thread that waits on both that socket and a pipe. The destructor
 * writes to the pipe to end the wait, joins the thread and only then closes the descriptors.
 * Handlers run on that thread, so state they share with the test needs its own synchronisation.
 */
#pragma once
// A UDP peer on 127.0.0.1 for tests: a socket on a free port served by its own thread. Each
// datagram goes to the handler; what the handler returns is sent back, nothing means silence.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

namespace TestSupport {

class LoopbackUdpPeer {
 public:
  using Handler = std::function<std::optional<std::vector<uint8_t>>(std::span<const uint8_t> request)>;
  // Every datagram sent back to one request, in order.
  using MultiHandler = std::function<std::vector<std::vector<uint8_t>>(std::span<const uint8_t> request)>;

  // Wraps a handler of at most one reply as one that returns a list: an empty optional becomes an
  // empty list, and nothing is sent.
  explicit LoopbackUdpPeer(Handler handler)
      : LoopbackUdpPeer(MultiHandler([single = std::move(handler)](std::span<const uint8_t> request) {
          std::vector<std::vector<uint8_t>> replies;
          if (auto reply = single(request)) replies.push_back(std::move(*reply));
          return replies;
        })) {}

  explicit LoopbackUdpPeer(MultiHandler handler) : _handler(std::move(handler)) {
    _fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (_fd < 0 || pipe(_wake) != 0) throw std::runtime_error("LoopbackUdpPeer: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads back the port it gave.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("LoopbackUdpPeer: cannot bind 127.0.0.1");
    _port = ntohs(address.sin_port);
    // Started last, because Serve uses the socket, the pipe and the handler from its first round.
    _thread = std::thread([this] { Serve(); });
  }

  ~LoopbackUdpPeer() {
    char stop = 1;
    [[maybe_unused]] auto written = write(_wake[1], &stop, 1);
    // Joining comes before the closes, or the thread could still be using a descriptor whose
    // number has been given to something else.
    _thread.join();
    close(_fd);
    close(_wake[0]);
    close(_wake[1]);
  }

  LoopbackUdpPeer(const LoopbackUdpPeer&) = delete;
  LoopbackUdpPeer& operator=(const LoopbackUdpPeer&) = delete;

  uint16_t Port() const { return _port; }
  int RequestCount() const { return _requests.load(); }

 private:
  void Serve() {
    // More than the largest UDP payload over IPv4, 65507 bytes, so no request is cut short.
    std::vector<uint8_t> buffer(65536);
    for (;;) {
      pollfd fds[2] = {{_fd, POLLIN, 0}, {_wake[0], POLLIN, 0}};
      // A signal can interrupt the wait; it is simply started again.
      if (poll(fds, 2, -1) < 0) continue;
      // Looked at before the socket, so a stop takes effect even when datagrams are still queued.
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      sockaddr_in from{};
      socklen_t length = sizeof from;
      ssize_t n = recvfrom(_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (n < 0) continue;
      // Counted before the handler runs, so a test that already holds its reply finds the request
      // included. An empty datagram gives n = 0 and counts too.
      ++_requests;
      for (const auto& reply : _handler(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n))))
        sendto(_fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  MultiHandler _handler;
  int _fd = -1;
  // The read end, which Serve polls, comes first; the destructor writes to the second.
  int _wake[2] = {-1, -1};
  uint16_t _port = 0;
  std::atomic<int> _requests{0};
  std::thread _thread;
};

// A UDP port on 127.0.0.1 that was free a moment ago, for a server the test starts itself.
inline uint16_t FreeLoopbackUdpPort() {
  // The socket is closed again before returning, which frees the port for the caller. The result
  // is 0 if any step failed.
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace TestSupport
