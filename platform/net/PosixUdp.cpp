/*
 * Does name lookup and datagram exchange with blocking POSIX calls. ResolveIpv4 turns a name into
 * four octets, Connect opens a descriptor and ties it to one peer, and the PosixUdpSocket it
 * returns owns that descriptor until Close. Failures put the name of the call and the system's
 * reason into the error text.
 */
#include "platform/net/PosixUdp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Net {

namespace {

// Reads errno, so it has to run before any other call that may change it.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

class PosixUdpSocket final : public IUdpSocket {
 public:
  explicit PosixUdpSocket(int fd) : _fd(fd) {}
  ~PosixUdpSocket() override { Close(); }
  PosixUdpSocket(const PosixUdpSocket&) = delete;
  PosixUdpSocket& operator=(const PosixUdpSocket&) = delete;

  bool SetReceiveTimeout(int milliseconds, std::string& error) override {
    if (_fd < 0) return Closed(error);
    if (milliseconds < 0) {
      error = "negative receive time-out";
      return false;
    }
    // 1500 ms becomes 1 second and 500000 microseconds; 0 leaves both fields zero, which switches
    // the time-out off.
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    if (setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) {
      error = ErrnoText("setsockopt(SO_RCVTIMEO)");
      return false;
    }
    return true;
  }

  bool Send(std::span<const uint8_t> datagram, std::string& error) override {
    if (_fd < 0) return Closed(error);
    ssize_t sent;
    // A signal arriving during the call is no failure, so the send is made again.
    do {
      sent = send(_fd, datagram.data(), datagram.size(), 0);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
      error = ErrnoText("send");
      return false;
    }
    if (static_cast<size_t>(sent) != datagram.size()) {
      error = "send: datagram cut short";
      return false;
    }
    return true;
  }

  std::optional<size_t> Receive(std::span<uint8_t> buffer, std::string& error) override {
    if (_fd < 0) {
      Closed(error);
      return std::nullopt;
    }
    ssize_t received;
    do {
      received = recv(_fd, buffer.data(), buffer.size(), 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
      // When SO_RCVTIMEO runs out, recv reports it as EAGAIN or EWOULDBLOCK, which would read
      // poorly as plain errno text.
      error = (errno == EAGAIN || errno == EWOULDBLOCK) ? std::string("recv: timed out") : ErrnoText("recv");
      return std::nullopt;
    }
    // A count of 0 is an empty datagram, not the end of a stream.
    return static_cast<size_t>(received);
  }

  void Close() override {
    if (_fd >= 0) {
      ::close(_fd);
      // Marks the socket closed, so a second Close or the destructor cannot close a descriptor
      // number the system has since given to something else.
      _fd = -1;
    }
  }

 private:
  static bool Closed(std::string& error) {
    error = "socket is closed";
    return false;
  }

  int _fd;
};

}  // namespace

std::optional<Ipv4Address> PosixUdp::ResolveIpv4(std::string_view host, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found);
  if (rc != 0) {
    error = std::string("getaddrinfo: ") + gai_strerror(rc);
    return std::nullopt;
  }
  std::optional<Ipv4Address> result;
  for (addrinfo* entry = found; entry; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || !entry->ai_addr) continue;
    sockaddr_in in{};
    std::memcpy(&in, entry->ai_addr, sizeof in);
    Ipv4Address address;
    // s_addr is already in network order, so its bytes are the octets from first to last and need
    // no swapping.
    std::memcpy(address.Octets.data(), &in.sin_addr.s_addr, 4);
    result = address;
    break;
  }
  freeaddrinfo(found);
  if (!result) error = "getaddrinfo: no IPv4 address";
  return result;
}

std::unique_ptr<IUdpSocket> PosixUdp::Connect(const Ipv4Address& address, uint16_t port, std::string& error) {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = ErrnoText("socket");
    return nullptr;
  }
  // Takes ownership before connect, so the failure return below closes the descriptor; the error
  // text is built before that close can change errno.
  auto socket = std::make_unique<PosixUdpSocket>(fd);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  std::memcpy(&peer.sin_addr.s_addr, address.Octets.data(), 4);
  // Connecting a datagram socket sends nothing: it fixes the peer, so send needs no address and
  // recv gets datagrams from that peer alone.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
    error = ErrnoText("connect");
    return nullptr;
  }
  return socket;
}

}  // namespace Net
