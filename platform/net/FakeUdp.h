#pragma once
#include "platform/net/IUdp.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Net {

// A scripted IUdp for tests: names resolve only when added, every datagram sent is recorded and
// answered by the responder, and any one step can be made to fail. Nothing touches the network and
// nothing waits: a missing answer is an immediate time-out. Sockets must not outlive it. It may be
// used from one other thread at a time; read its records only once that thread is done with it.
class FakeUdp final : public IUdp {
 public:
  enum class Step : int32_t { None = 0, Resolve = 1, Connect = 2, SetReceiveTimeout = 3, Send = 4, Receive = 5 };

  // The answer to one request; nothing means the peer stays silent.
  using Responder = std::function<std::optional<std::vector<uint8_t>>(std::span<const uint8_t> request)>;
  // Every datagram the peer sends back to one request, in order of arrival.
  using MultiResponder = std::function<std::vector<std::vector<uint8_t>>(std::span<const uint8_t> request)>;

  struct Datagram {
    Ipv4Address Address;
    uint16_t Port = 0;
    std::vector<uint8_t> Bytes;
  };

  void AddHost(std::string host, Ipv4Address address);
  // Replaces the responder; without one every request goes unanswered.
  void SetResponder(Responder responder);
  // Replaces the responder with one that may send several datagrams (or none) per request.
  void SetResponder(MultiResponder responder);
  // Makes `step` fail from now on (Step::None: nothing fails).
  void FailAt(Step step);
  // Called at the start of every lookup, on the caller's thread: a test may hold a slow name
  // server there.
  void SetLookupHook(std::function<void(std::string_view host)> hook);

  const std::vector<std::string>& Lookups() const { return _lookups; }
  const std::vector<Datagram>& Sent() const { return _sent; }
  // The time-out the last socket was given, or nothing when none was set.
  std::optional<int> LastReceiveTimeoutMs() const { return _lastReceiveTimeoutMs; }
  int ConnectCount() const { return _connectCount; }
  // Sockets connected and not yet closed.
  int OpenSocketCount() const { return _openSockets; }

  std::optional<Ipv4Address> ResolveIpv4(std::string_view host, std::string& error) override;
  std::unique_ptr<IUdpSocket> Connect(const Ipv4Address& address, uint16_t port, std::string& error) override;

 private:
  class Socket;

  bool Fails(Step step, std::string& error) const;

  std::map<std::string, Ipv4Address, std::less<>> _hosts;
  MultiResponder _responder;
  std::function<void(std::string_view)> _lookupHook;
  Step _failAt = Step::None;
  std::vector<std::string> _lookups;
  std::vector<Datagram> _sent;
  std::optional<int> _lastReceiveTimeoutMs;
  int _connectCount = 0;
  int _openSockets = 0;
};

}  // namespace Net
