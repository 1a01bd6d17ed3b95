/*
 * Asks a chronyd started on this machine for the time through real sockets, and skips rather than
 * fails where that server is not installed or cannot run.
 */
#include "kernel/Helpers/NtpTime.h"

#include "platform/net/Clock.h"
#include "platform/net/PosixUdp.h"
#include "tests/platform/net/LoopbackUdpPeer.h"

#include "tests/platform/net/ChronyPeer.h"

#include <gtest/gtest.h>

using Game::Helpers::NtpTime;
using TestSupport::Chronyd;
using TestSupport::ChronyServer;

TEST(NtpTimeChrony, TakesTheTimeFromARealNtpServer) {
  if (access(Chronyd, X_OK) != 0) GTEST_SKIP() << Chronyd << " is not installed (package chrony)";
  ChronyServer server;
  const std::string problem = server.WaitUntilAnswering();
  if (!problem.empty()) GTEST_SKIP() << "chronyd cannot serve here: " << problem;

  Net::PosixUdp udp;
  // The port is read after the wait, from the server that is now answering.
  NtpTime ntp(udp, NtpTime::Settings{"127.0.0.1", server.Port()});
  auto [trusted, seconds] = ntp.GetNtpTime();
  EXPECT_TRUE(trusted);
  // The server serves this machine's clock.
  EXPECT_NEAR(seconds, Net::Clock::UtcSecondsSince1900(), 5.0);
}
