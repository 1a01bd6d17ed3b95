/*
 * Imitates a UDP network from scripted hosts, replies and failures. ResolveIpv4 looks names up in
 * the added table and Connect hands out a Socket. Send passes each datagram to the responder and
 * queues the replies on that same socket, where Receive takes them in order. Sockets keep the
 * shared records and the open count in the FakeUdp they refer to.
 */
#include "platform/net/FakeUdp.h"

#include <algorithm>

namespace Net {

class FakeUdp::Socket final : public IUdpSocket {
 public:
  Socket(FakeUdp& owner, Ipv4Address address, uint16_t port) : _owner(owner), _address(address), _port(port) {
    ++_owner._openSockets;
  }
  ~Socket() override { Close(); }

  bool SetReceiveTimeout(int milliseconds, std::string& error) override {
    // Usable is asked first, so a closed socket says so even when this step is scripted to fail.
    if (!Usable(error) || _owner.Fails(Step::SetReceiveTimeout, error)) return false;
    _owner._lastReceiveTimeoutMs = milliseconds;
    return true;
  }

  bool Send(std::span<const uint8_t> datagram, std::string& error) override {
    if (!Usable(error) || _owner.Fails(Step::Send, error)) return false;
    // Recorded after the failure check and before the responder runs: a scripted failure leaves no
    // record, a silent peer does.
    _owner._sent.push_back({_address, _port, {datagram.begin(), datagram.end()}});
    if (_owner._responder) {
      for (auto& reply : _owner._responder(datagram)) _replies.push_back(std::move(reply));
    }
    return true;
  }

  std::optional<size_t> Receive(std::span<uint8_t> buffer, std::string& error) override {
    if (!Usable(error) || _owner.Fails(Step::Receive, error)) return std::nullopt;
    if (_replies.empty()) {
      error = "recv: timed out";
      return std::nullopt;
    }
    std::vector<uint8_t> reply = std::move(_replies.front());
    _replies.pop_front();
    // A 10-byte reply read into a 4-byte buffer returns 4; the other 6 bytes are lost, as the
    // reply has already left the queue.
    size_t n = std::min(reply.size(), buffer.size());
    std::copy_n(reply.begin(), n, buffer.begin());
    return n;
  }

  void Close() override {
    // The flag makes Close followed by the destructor lower the open count just once.
    if (_open) {
      _open = false;
      --_owner._openSockets;
    }
  }

 private:
  bool Usable(std::string& error) const {
    if (!_open) error = "socket is closed";
    return _open;
  }

  FakeUdp& _owner;
  Ipv4Address _address;
  uint16_t _port;
  std::deque<std::vector<uint8_t>> _replies;
  bool _open = true;
};

void FakeUdp::AddHost(std::string host, Ipv4Address address) { _hosts[std::move(host)] = address; }

void FakeUdp::SetResponder(Responder responder) {
  // An empty Responder must be caught here: wrapped in the lambda below it would look set, and
  // calling it in Send would throw.
  if (!responder) {
    _responder = nullptr;
    return;
  }
  _responder = [single = std::move(responder)](std::span<const uint8_t> request) {
    std::vector<std::vector<uint8_t>> replies;
    if (auto reply = single(request)) replies.push_back(std::move(*reply));
    return replies;
  };
}

void FakeUdp::SetResponder(MultiResponder responder) { _responder = std::move(responder); }

void FakeUdp::FailAt(Step step) { _failAt = step; }

void FakeUdp::SetLookupHook(std::function<void(std::string_view host)> hook) { _lookupHook = std::move(hook); }

bool FakeUdp::Fails(Step step, std::string& error) const {
  if (_failAt != step) return false;
  error = "scripted failure";
  return true;
}

std::optional<Ipv4Address> FakeUdp::ResolveIpv4(std::string_view host, std::string& error) {
  if (_lookupHook) _lookupHook(host);
  // Recorded before any failure check, so failed lookups are listed too.
  _lookups.emplace_back(host);
  if (Fails(Step::Resolve, error)) return std::nullopt;
  auto it = _hosts.find(host);
  if (it == _hosts.end()) {
    error = "getaddrinfo: unknown host";
    return std::nullopt;
  }
  return it->second;
}

std::unique_ptr<IUdpSocket> FakeUdp::Connect(const Ipv4Address& address, uint16_t port, std::string& error) {
  ++_connectCount;
  if (Fails(Step::Connect, error)) return nullptr;
  return std::make_unique<Socket>(*this, address, port);
}

}  // namespace Net
