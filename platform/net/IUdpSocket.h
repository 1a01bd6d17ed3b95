#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Net {

// One UDP socket connected to a single peer. Destroying it closes it.
class IUdpSocket {
 public:
  virtual ~IUdpSocket() = default;
  // How long Receive waits for a datagram; 0 waits for ever.
  virtual bool SetReceiveTimeout(int milliseconds, std::string& error) = 0;
  // Sends one datagram to the peer.
  virtual bool Send(std::span<const uint8_t> datagram, std::string& error) = 0;
  // Waits for one datagram from the peer and copies it into `buffer`; returns the number of bytes
  // copied (a longer datagram is cut to the buffer), or nothing on time-out or error.
  virtual std::optional<size_t> Receive(std::span<uint8_t> buffer, std::string& error) = 0;
  // Closes now; later calls fail. Safe to call twice.
  virtual void Close() = 0;
};

}  // namespace Net
