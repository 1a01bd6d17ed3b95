#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Net {
class IUdp;
}

namespace Game::Helpers {

// A blocking SNTP client: one query to a time server, with the device clock as its fallback.
class NtpTime {
 public:
  struct Settings {
    std::string Host = "pool.ntp.org";
    uint16_t Port = 123;
    // Authored as "TimeServerHost" and "TimeServerPort" (1 to 65535).
    static const Engine::FieldTable<Settings>& Fields();
  };

  // The times a server's answer may give, in seconds since 1900-01-01 00:00 UTC. No real answer is
  // older than the build that asks, and one decades ahead of it is a broken or lying server.
  struct TrustWindow {
    double EarliestSeconds = 0;
    double LatestSeconds = 0;
    // From the day this game was built to TrustedYearsAfterBuild after it.
    static TrustWindow OfThisBuild();
  };

  static constexpr int ReceiveTimeoutMs = 1000;
  static constexpr size_t PacketSize = 48;
  static constexpr int TrustedYearsAfterBuild = 10;

  // `udp` must outlive this object.
  explicit NtpTime(Net::IUdp& udp);
  NtpTime(Net::IUdp& udp, Settings settings);
  NtpTime(Net::IUdp& udp, Settings settings, TrustWindow window);

  // (true, the server's transmit time in seconds since 1900-01-01 00:00 UTC) from a sound answer
  // inside the trust window; (false, LocalTime()) when the lookup, the socket or the answer fails.
  // A datagram that does not answer this very request is passed over and the wait goes on. Blocks
  // for the name lookup plus at most ReceiveTimeoutMs. Logs nothing.
  std::pair<bool, double> GetNtpTime();
  // The device clock's UTC time in seconds since 1900-01-01 00:00 UTC.
  static double LocalTime();

 private:
  Net::IUdp& _udp;
  Settings _settings;
  TrustWindow _window;
};

}  // namespace Game::Helpers
