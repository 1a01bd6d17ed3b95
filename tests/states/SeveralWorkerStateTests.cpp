#include <algorithm>

#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "objects/SeveralWorker/SeveralWorkerStateController.h"
#include "states/SeveralWorkerState/SeveralWorkerState.h"
#include "tests/states/PipelineWorld.h"

namespace PipelineTest {
namespace {

using Game::Entities::Interactable::SeveralWorkerStateController;
using Game::Entities::Interactable::States::SeveralWorkerState;

// The big log: 6 s of one worker's work, each further worker adding half the first one's speed.
// Fed the words the workers' progress steps send, n workers finish in 6 / (1 + (n - 1) * 0.5) s.
TEST(SeveralWorkerState, EachFurtherWorkerAddsItsShareOfTheFirstOnesSpeed) {
  PipelineWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& log = w.StateOf<SeveralWorkerState>("BigLog");
  struct Case {
    int Workers;
    double Seconds;
  };
  for (const Case& c : {Case{1, 6.0}, Case{2, 4.0}, Case{3, 3.0}}) {
    SCOPED_TRACE(c.Workers);
    log.Enter();
    int frames = 0;
    while (log.ProgressLeft() > 0 && frames < 1000) {
      w.Frame();
      log.OnInteractionProcessed("primary");
      for (int other = 1; other < c.Workers; ++other) log.OnInteractionProcessed("other");
      ++frames;
    }
    EXPECT_NEAR(frames * FrameDelta, c.Seconds, 0.06);
    EXPECT_FLOAT_EQ(log.GetCurrentProgress(), 1 - log.ProgressLeft() / 6);
  }
}

// Real workers on the big log: they arrive one by one at their own stands, a tap takes the last
// one in out first, losing the first one starts the work over, and the site steps on when done.
TEST(SeveralWorkerState, WorkersJoinOneByOneAndATapTakesTheLastOneOutFirst) {
  PipelineWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& site = w.Facade<SeveralWorkerStateController>("BigLog");
  auto& log = w.StateOf<SeveralWorkerState>("BigLog");
  w.Take();
  ASSERT_TRUE(w.Tasks().TryPushTask(site, false));
  ASSERT_GE(w.Until([&] { return log.WorkingCount() >= 2; }, 30), 0) << "a second worker never joined";
  const Journal joined = w.Take("BigLog");
  ASSERT_FALSE(joined.empty());
  EXPECT_NE(std::find(joined.begin(), joined.end(), "several start 1 6s x1 k1.5 BigLog"), joined.end());
  EXPECT_NE(std::find(joined.begin(), joined.end(), "several changed 2 BigLog"), joined.end());
  // Each worker stands at its own place, and the spawn place follows the count.
  const int held = log.GetCurrentWorkerCount();
  ASSERT_GE(held, 2);
  IWorker* last = log.GetWorker();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(log.GetWorkerPosition(*last), log.GetWorkerPosition(held - 1));
  EXPECT_EQ(log.GetCurrentWorkerCount(), held) << "asking for the last worker leaves it in the list";

  // A tap takes the last worker out; the work goes on without starting over.
  const float before = log.ProgressLeft();
  ASSERT_TRUE(w.Tasks().TryCancelTask(site, true));
  w.Frame(2);
  EXPECT_EQ(log.GetCurrentWorkerCount(), held - 1);
  EXPECT_LT(log.ProgressLeft(), before) << "taking one of two out does not restart the work";

  // Taking out every worker: the first one's loss starts the work over and cancels the task.
  while (log.GetCurrentWorkerCount() > 0) {
    ASSERT_TRUE(w.Tasks().TryCancelTask(site, true));
    w.Frame(2);
  }
  EXPECT_FLOAT_EQ(log.ProgressLeft(), 6.0f);
  const Journal out = w.Take("BigLog");
  EXPECT_NE(std::find(out.begin(), out.end(), "several stop BigLog"), out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), "task 5 BigLog"), out.end()) << "Cancelled";
  EXPECT_EQ(site.GetCurrentStateIndex(), 0) << "the log is still there";

  // Ordered again and left alone, the log is cleared and gives its wood.
  const int wood = w.Count(EResourceType::Wood);
  ASSERT_GE(w.Until([&] { return w.Tasks().CheckTaskNotDuplicated(site) && w.Tasks().TryPushTask(site, false); }, 10), 0);
  ASSERT_GE(w.Until([&] { return site.GetCurrentStateIndex() == 1; }, 30), 0) << "the log was never cleared";
  EXPECT_GE(w.Until([&] { return w.Count(EResourceType::Wood) >= wood + 3; }, 30), 0) << "its wood never came home";
}

}  // namespace
}  // namespace PipelineTest
