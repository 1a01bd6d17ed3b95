#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/platform/net/ChronyPeer.h"
#include "tests/platform/net/LoopbackUdpPeer.h"

using TestSupport::Chronyd;
using TestSupport::ChronyServer;

// Tests running side by side may take the port chronyd was about to bind. Here the port is held by a
// peer that answers like an NTP server, so a helper that only polls would take it for chronyd.
TEST(ChronyServer, StartsAgainOnAnotherPortWhenItsPortWasTakenMeanwhile) {
  if (access(Chronyd, X_OK) != 0) GTEST_SKIP() << Chronyd << " is not installed (package chrony)";
  TestSupport::LoopbackUdpPeer impostor([](std::span<const uint8_t>) -> std::optional<std::vector<uint8_t>> {
    std::vector<uint8_t> reply(48, 0);
    reply[0] = 0x24;  // version 4, server mode
    reply[1] = 1;     // stratum 1
    return reply;
  });
  ChronyServer server(impostor.Port());
  const std::string problem = server.WaitUntilAnswering();
  if (problem.rfind("chronyd exited", 0) == 0) GTEST_SKIP() << "chronyd cannot serve here: " << problem;
  ASSERT_EQ(problem, "");
  EXPECT_NE(server.Port(), impostor.Port());
  EXPECT_EQ(server.Starts(), 2);
  EXPECT_EQ(impostor.RequestCount(), 0);
}
