#include "kernel/Helpers/NtpTime.h"

#include "platform/core/FieldTable.h"
#include "platform/net/Clock.h"
#include "platform/net/IUdp.h"

#include <array>
#include <chrono>
#include <optional>
#include <span>

namespace Game::Helpers {

const Engine::FieldTable<NtpTime::Settings>& NtpTime::Settings::Fields() {
  // The port is read as a number and checked before it narrows.
  static const Engine::FieldTable<Settings> table{
      {{"TimeServerHost", &Settings::Host}}, [](Settings& settings, const Engine::FieldReader& fields) {
        const int port = fields.Int("TimeServerPort", settings.Port);
        if (port < 1 || port > 65535) fields.Fail("TimeServerPort", "must be a port number from 1 to 65535");
        settings.Port = static_cast<uint16_t>(port);
      }};
  return table;
}

namespace {

constexpr size_t OriginateOffset = 24;
constexpr size_t TransmitOffset = 40;
constexpr uint8_t ServerMode = 4;
// Leap indicator 3: the server's own clock is not synchronised, so its time is no better than ours.
constexpr uint8_t LeapUnsynchronised = 3;

uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t offset) {
  return (uint32_t{bytes[offset]} << 24) | (uint32_t{bytes[offset + 1]} << 16) | (uint32_t{bytes[offset + 2]} << 8) |
         uint32_t{bytes[offset + 3]};
}

uint64_t ReadBigEndian64(std::span<const uint8_t> bytes, size_t offset) {
  return (uint64_t{ReadBigEndian32(bytes, offset)} << 32) | ReadBigEndian32(bytes, offset + 4);
}

void WriteBigEndian64(std::span<uint8_t> bytes, size_t offset, uint64_t value) {
  for (size_t i = 0; i < 8; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (56 - 8 * i));
}

// Whether a datagram answers this very request: the server echoes our transmit time as its
// originate time. Anything else (a late answer to an earlier query, a stray or forged datagram) is
// passed over while the wait goes on.
bool IsAnswerTo(std::span<const uint8_t> datagram, uint64_t sentTransmit) {
  return datagram.size() == NtpTime::PacketSize && ReadBigEndian64(datagram, OriginateOffset) == sentTransmit;
}

// An answer counts only when it comes from a synchronised server: a "kiss" from a server that
// refuses us, or a server that has lost its own time, must not move the game's clock.
bool IsSoundReply(std::span<const uint8_t> reply) {
  if ((reply[0] >> 6) == LeapUnsynchronised) return false;
  if ((reply[0] & 0x07) != ServerMode) return false;
  const uint8_t stratum = reply[1];
  if (stratum < 1 || stratum > 15) return false;
  return ReadBigEndian64(reply, TransmitOffset) != 0;
}

// The day the build was configured (YYYYMMDD, UTC), given by the build system.
#ifndef GAME_BUILD_DATE
#error "GAME_BUILD_DATE (YYYYMMDD) must be defined by the build"
#endif
constexpr std::chrono::sys_days BuildDay() {
  constexpr int date = GAME_BUILD_DATE;
  return std::chrono::year{date / 10000} / std::chrono::month{static_cast<unsigned>(date / 100 % 100)} /
         std::chrono::day{static_cast<unsigned>(date % 100)};
}

double SecondsSince1900(std::chrono::sys_days day) {
  return static_cast<double>(day.time_since_epoch() / std::chrono::seconds(1)) +
         static_cast<double>(Net::Clock::SecondsFrom1900To1970);
}

}  // namespace

NtpTime::TrustWindow NtpTime::TrustWindow::OfThisBuild() {
  using namespace std::chrono;
  constexpr sys_days built = BuildDay();
  const year_month_day ymd{built};
  // A 29 February that has no twin years later falls to 1 March.
  const sys_days latest{(ymd.year() + years{TrustedYearsAfterBuild}) / ymd.month() / ymd.day()};
  return {SecondsSince1900(built), SecondsSince1900(latest)};
}

NtpTime::NtpTime(Net::IUdp& udp) : NtpTime(udp, Settings()) {}

NtpTime::NtpTime(Net::IUdp& udp, Settings settings) : NtpTime(udp, std::move(settings), TrustWindow::OfThisBuild()) {}

NtpTime::NtpTime(Net::IUdp& udp, Settings settings, TrustWindow window)
    : _udp(udp), _settings(std::move(settings)), _window(window) {}

double NtpTime::LocalTime() { return Net::Clock::UtcSecondsSince1900(); }

std::pair<bool, double> NtpTime::GetNtpTime() {
  // Leap indicator 0, version 3, mode 3 (client); our own transmit time goes out so that the
  // server's echo of it in the originate field ties the answer to this request.
  std::array<uint8_t, PacketSize> request{};
  request[0] = 0x1B;
  uint64_t transmit = Net::Clock::NtpTimestampNow();
  if (transmit == 0) transmit = 1;
  WriteBigEndian64(request, TransmitOffset, transmit);

  auto reply = _udp.Exchange(_settings.Host, _settings.Port, request, ReceiveTimeoutMs, nullptr,
                             [transmit](std::span<const uint8_t> datagram) { return IsAnswerTo(datagram, transmit); });
  if (!reply || !IsSoundReply(*reply)) return {false, LocalTime()};

  uint64_t seconds = ReadBigEndian32(*reply, TransmitOffset);
  const uint64_t fraction = ReadBigEndian32(*reply, TransmitOffset + 4);
  // The seconds field wraps in February 2036; with its top bit clear the time is in the next era.
  if ((seconds & 0x80000000u) == 0) seconds += uint64_t{1} << 32;
  const uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
  const double answer = static_cast<double>(milliseconds) / 1000.0;
  if (answer < _window.EarliestSeconds || answer > _window.LatestSeconds) return {false, LocalTime()};
  return {true, answer};
}

}  // namespace Game::Helpers
