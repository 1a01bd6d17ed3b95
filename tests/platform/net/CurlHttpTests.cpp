#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/CurlHttp.h"
#include "platform/net/HttpPolling.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/net/LoopbackHttpServer.h"

namespace {

using Net::CurlHttp;
using Net::HttpRequest;
using TestSupport::LoopbackHttpServer;

// Polls until `done` holds, for at most ~10 s of a real peer's time. False when it never did.
bool PollUntil(Net::IHttp& http, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    http.Poll();
    // The second check skips the sleep when this Poll finished the work. It also means `done` can
    // run twice in a round, so a predicate with side effects must bear being called again with
    // nothing changed.
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One real server for the whole suite: starting Python costs more than all the requests.
class CurlHttpTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Server = new LoopbackHttpServer();
    // The constructor has already launched the server, which looks in its folder on each request,
    // so files may still be added while it runs.
    Server->AddFile("global/min_version.txt", "1.2.0");
    Server->AddFile("big.bin", std::string(4096, 'x'));
    Server->AddFile("levelpack2", std::string(LargeSize, 'p'));
    // Start only returns the result kept from the launch; an empty text means success. It is
    // stored so that every SetUp can check it.
    StartError = new std::string(Server->Start());
  }
  static void TearDownTestSuite() {
    // Deleting the server stops the Python process and removes its temp folder.
    delete Server;
    delete StartError;
    Server = nullptr;
    StartError = nullptr;
  }
  // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a server
  // without a port.
  void SetUp() override { ASSERT_EQ(*StartError, "") << "the test server did not start"; }

  // Large enough that libcurl takes it in over several Polls.
  static constexpr int64_t LargeSize = 8 * 1024 * 1024;
  // Static because gtest calls SetUpTestSuite before any fixture object exists.
  static LoopbackHttpServer* Server;
  static std::string* StartError;
  // Made anew for each test, so PendingCount starts from zero. Requests held in a test body are
  // destroyed before it.
  CurlHttp http;
};

LoopbackHttpServer* CurlHttpTest::Server = nullptr;
std::string* CurlHttpTest::StartError = nullptr;

TEST_F(CurlHttpTest, AnyStatusIsAFinishedAnswer) {
  auto found = http.Get(Server->Url("/global/min_version.txt"));
  auto missing = http.Get(Server->Url("/levelpack9.md5"));
  EXPECT_FALSE(found->IsDone()) << "nothing completes inside Get";
  EXPECT_EQ(http.PendingCount(), 2u);
  ASSERT_TRUE(PollUntil(http, [&] { return found->IsDone() && missing->IsDone(); }));

  EXPECT_EQ(found->GetState(), HttpRequest::State::Answered);
  EXPECT_EQ(found->Status(), 200);
  EXPECT_TRUE(found->IsSuccess());
  EXPECT_EQ(found->Body(), "1.2.0");

  EXPECT_EQ(missing->GetState(), HttpRequest::State::Answered);
  EXPECT_FALSE(missing->HasTransportError()) << "a 404 means the server was reached";
  EXPECT_EQ(missing->Status(), 404);
  EXPECT_FALSE(missing->IsSuccess());
  // Finished requests no longer count as pending, even though both handles are still held here.
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(CurlHttpTest, TransportFailuresAreTheirOwnEnd) {
  struct Case {
    const char* Name;
    std::string Url;
  };
  // The refused port comes from a socket that was bound and closed again, and 99999 lies above
  // 65535, the highest port. The file address names something readable on many Linux systems, so
  // an answer there would show that the scheme was let through.
  const Case cases[] = {
      {"a refused connection", "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackTcpPort()) + "/"},
      {"a protocol other than http and https", "file:///etc/hostname"},
      {"a malformed address", "http://127.0.0.1:99999/"},
  };
  for (const auto& c : cases) {
    auto request = http.Get(c.Url);
    // Even an address that can be rejected at once must fail through Poll, so callers have a
    // single path for handling the end.
    EXPECT_FALSE(request->IsDone()) << c.Name << ": nothing completes inside Get";
    ASSERT_TRUE(PollUntil(http, [&] { return request->IsDone(); })) << c.Name;
    EXPECT_TRUE(request->HasTransportError()) << c.Name;
    EXPECT_FALSE(request->TransportError().empty()) << c.Name;
    EXPECT_EQ(request->Status(), 0) << c.Name;
  }
}

TEST_F(CurlHttpTest, AServerThatNeverAnswersBlocksNeitherPollNorOtherRequests) {
  // With `true` the socket listens, so the system completes the connection and the request then
  // waits for an answer nobody sends.
  TestSupport::SilentHttpListener silent(true);
  auto stuck = http.Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/");
  auto other = http.Get(Server->Url("/global/min_version.txt"));
  ASSERT_TRUE(PollUntil(http, [&] { return other->IsDone(); }));
  EXPECT_EQ(other->Status(), 200);
  // The extra rounds would hang here if Poll waited for the silent peer.
  for (int i = 0; i < 20; ++i) http.Poll();
  EXPECT_FALSE(stuck->IsDone());

  stuck->Cancel();
  // No Poll comes between: Cancel itself must end the request and take it off the pending count.
  EXPECT_TRUE(stuck->IsDone());
  EXPECT_TRUE(stuck->WasCancelled());
  EXPECT_TRUE(stuck->HasTransportError()) << "a cancelled check must never read as an answer";
  EXPECT_EQ(stuck->TransportError(), HttpRequest::CancelledError);
  EXPECT_EQ(http.PendingCount(), 0u);
  // Neither a later Poll nor a second Cancel may change how the request ended.
  http.Poll();
  stuck->Cancel();
  EXPECT_EQ(stuck->TransportError(), HttpRequest::CancelledError);
}

TEST_F(CurlHttpTest, AnAnswerOverTheCapFails) {
  CurlHttp::Options options;
  // big.bin holds 4096 bytes, so the cap is passed while the body is being received.
  options.MaxBodyBytes = 1000;
  CurlHttp capped(options);
  auto request = capped.Get(Server->Url("/big.bin"));
  ASSERT_TRUE(PollUntil(capped, [&] { return request->IsDone(); }));
  EXPECT_TRUE(request->HasTransportError());
  EXPECT_NE(request->TransportError().find("larger than 1000"), std::string::npos) << request->TransportError();
  // The bytes that came in before the cap was hit are not handed out as a body.
  EXPECT_TRUE(request->Body().empty());
}

TEST_F(CurlHttpTest, RequestsAndClientMayGoInEitherOrder) {
  TestSupport::SilentHttpListener silent(true);
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/";
  // Declared outside the block so that it is still alive when its client is destroyed.
  std::unique_ptr<HttpRequest> outliving;
  {
    CurlHttp shortLived;
    auto dropped = shortLived.Get(url);
    outliving = shortLived.Get(url);
    shortLived.Poll();
    dropped.reset();  // a pending request dropped: its transfer goes with it
    EXPECT_EQ(shortLived.PendingCount(), 1u);
  }
  // The client's destructor has to finish the request, as nobody can poll it any more. The Cancel
  // below must then cope with a client that is gone.
  ASSERT_TRUE(outliving->IsDone());
  EXPECT_TRUE(outliving->HasTransportError());
  outliving->Cancel();
}

TEST_F(CurlHttpTest, ByteCountsRiseToTheAnnouncedLengthWhileTheAnswerComes) {
  auto request = http.Get(Server->Url("/levelpack2"));
  EXPECT_EQ(request->BytesReceived(), 0);
  EXPECT_EQ(request->BytesExpected(), -1) << "no length is known before the answer's headers";
  int64_t last = 0;
  bool partWay = false;
  // The predicate also samples the counters. It may run twice between two Polls, so an unchanged
  // count is fine and only a drop is an error.
  ASSERT_TRUE(PollUntil(http, [&] {
    if (request->IsDone()) return true;
    const int64_t received = request->BytesReceived();
    const int64_t expected = request->BytesExpected();
    EXPECT_GE(received, last) << "never goes back";
    EXPECT_LE(received, LargeSize);
    if (expected != -1) {
      EXPECT_EQ(expected, LargeSize) << "the Content-Length";
    }
    if (received > 0 && received < LargeSize) partWay = true;
    last = received;
    return false;
  }));
  EXPECT_TRUE(partWay) << "seen part way, not only at the end";
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->BytesReceived(), LargeSize);
  EXPECT_EQ(request->BytesExpected(), LargeSize);
  EXPECT_EQ(static_cast<int64_t>(request->Body().size()), LargeSize);
}

TEST_F(CurlHttpTest, TheEnginePollsInItsAsyncPhase) {
  EngineFixture world;
  Net::HttpPolling polling(*world.engine, http);
  auto request = http.Get(Server->Url("/global/min_version.txt"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Written out instead of using PollUntil, which calls http.Poll itself and would hide an engine
  // step that fails to poll.
  while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Body(), "1.2.0");
}

}  // namespace
