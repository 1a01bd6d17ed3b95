/*
 * Checks the scripted HTTP client that stands in for a real one. A script is set per address, Get
 * leaves a request pending, and Poll delivers the scripted answer, failure or byte counts. A held
 * address keeps its requests pending through Poll until they are released, cancelled or lose their
 * client.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/net/FakeHttp.h"

namespace {

using Net::FakeHttp;
using Net::HttpRequest;

TEST(FakeHttp, AnswersAsScriptedAtTheNextPoll) {
  FakeHttp http;
  http.Respond("http://pack/a", 200, "body");
  http.Respond("http://pack/missing", 404);
  http.FailWith("http://down/", "Connection refused");
  auto a = http.Get("http://pack/a");
  auto missing = http.Get("http://pack/missing");
  auto down = http.Get("http://down/");
  // Nothing is scripted for this address; the request must end with an error of its own instead of
  // staying pending for ever.
  auto unknown = http.Get("http://nobody/");
  EXPECT_FALSE(a->IsDone());
  EXPECT_EQ(http.PendingCount(), 4u);
  http.Poll();
  EXPECT_EQ(a->Status(), 200);
  EXPECT_EQ(a->Body(), "body");
  EXPECT_EQ(missing->Status(), 404);
  EXPECT_FALSE(missing->HasTransportError());
  EXPECT_TRUE(down->HasTransportError());
  EXPECT_EQ(down->TransportError(), "Connection refused");
  EXPECT_EQ(unknown->TransportError(), FakeHttp::UnscriptedError);
  EXPECT_EQ(http.Requested(), (std::vector<std::string>{"http://pack/a", "http://pack/missing", "http://down/",
                                                        "http://nobody/"}));
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(FakeHttp, HeldRequestsWaitAndCanBeCancelledOrOutliveTheClient) {
  auto http = std::make_unique<FakeHttp>();
  http->Hold("http://slow/");
  // Scripting an answer does not lift the hold: the Poll below still leaves the requests pending.
  http->Respond("http://slow/", 200, "late");
  auto first = http->Get("http://slow/");
  auto second = http->Get("http://slow/");
  auto third = http->Get("http://slow/");
  http->Poll();
  EXPECT_FALSE(first->IsDone());
  first->Cancel();
  EXPECT_TRUE(first->WasCancelled());
  EXPECT_TRUE(first->HasTransportError());
  // Release only allows the answer, which the next Poll delivers. The first request was cancelled
  // before that and keeps its error.
  http->Release("http://slow/");
  http->Poll();
  EXPECT_EQ(second->Body(), "late");
  EXPECT_EQ(first->TransportError(), HttpRequest::CancelledError);

  http->Hold("http://slow/");
  auto fourth = http->Get("http://slow/");
  auto fifth = http->Get("http://slow/");
  // The earlier requests are already done, so the fourth is the oldest still waiting.
  http->ReleaseOldest("http://slow/");
  http->Poll();
  EXPECT_TRUE(fourth->IsDone()) << "the oldest held one goes first";
  EXPECT_FALSE(fifth->IsDone());
  auto sixth = http->Get("http://slow/");
  // The fifth has been through a Poll while held and the sixth has not; both must fail when the
  // client goes.
  http.reset();
  EXPECT_TRUE(fifth->HasTransportError()) << "a request outliving its client fails";
  EXPECT_TRUE(sixth->HasTransportError());
}

TEST(FakeHttp, ScriptedByteCountsReachPendingRequestsAtPoll) {
  FakeHttp http;
  http.Hold("http://pack/a");
  http.Hold("http://pack/b");
  http.Respond("http://pack/a", 200, "0123456789");
  http.FailWith("http://pack/b", "Connection reset");
  auto a = http.Get("http://pack/a");
  auto b = http.Get("http://pack/b");
  http.Progress("http://pack/a", 4, 10);
  http.Progress("http://pack/b", 7, -1);
  EXPECT_EQ(a->BytesReceived(), 0) << "nothing moves outside Poll";
  EXPECT_EQ(a->BytesExpected(), -1);
  http.Poll();
  EXPECT_EQ(a->BytesReceived(), 4);
  EXPECT_EQ(a->BytesExpected(), 10);
  EXPECT_EQ(b->BytesReceived(), 7);
  EXPECT_EQ(b->BytesExpected(), -1) << "no length announced";

  http.Release("http://pack/a");
  http.Release("http://pack/b");
  http.Poll();
  // The body has ten bytes, so the count jumps from the scripted 4 to 10 when the answer is
  // delivered.
  EXPECT_EQ(a->BytesReceived(), 10) << "an answer arrives whole";
  EXPECT_EQ(a->BytesExpected(), 10);
  EXPECT_EQ(b->BytesReceived(), 7) << "a failure keeps what it had";
  http.Progress("http://pack/a", 1, 10);
  http.Poll();
  EXPECT_EQ(a->BytesReceived(), 10) << "a done request stays as it is";
}

}  // namespace
