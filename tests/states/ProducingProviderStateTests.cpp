#include <algorithm>

#include "states/ProducingProviderState/ProducingProviderState.h"
#include "tests/states/PipelineWorld.h"

namespace PipelineTest {
namespace {

using Game::Entities::Interactable::States::ProducingProviderState;

IWorker* WorkerOn(PipelineWorld& w, StateController& target) {
  for (IWorker* worker : w.Workers())
    if (auto task = worker->GetCurrentTask(); task && task->GetTarget() == &target) return worker;
  return nullptr;
}

// The workshop: a worker goes in on a tap and a gold comes every 5 s until a second tap.
TEST(ProducingProviderState, AWorkerOrderedInYieldsEveryPeriodUntilASecondTapSendsItHome) {
  PipelineWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& workshop = w.Facade("Workshop");
  auto& state = w.StateOf<ProducingProviderState>("Workshop");
  EXPECT_TRUE(state.IsEmpty());
  w.Take();
  const int gold = w.Count(EResourceType::Gold);
  ASSERT_TRUE(w.Tasks().TryPushTask(workshop, false));
  IWorker* worker = nullptr;
  ASSERT_GE(w.Until([&] { return (worker = WorkerOn(w, workshop)) != nullptr; }), 0) << "no worker took the order";
  ASSERT_GE(w.Until([&] { return state.IsBusy(); }), 0) << "the worker never settled inside";
  EXPECT_TRUE(PipelineWorld::IsHidden(*worker));
  // Preparing, WaitingOthers, WaitingCancel; the bar starts only once the worker is inside, and
  // entering the state gave nothing.
  EXPECT_EQ(w.Take("Workshop"),
            (Journal{"task 1 Workshop", "task 2 Workshop", "task 6 Workshop", "worker producing start 5s x1 Workshop"}));
  EXPECT_EQ(w.Count(EResourceType::Gold), gold);
  w.Seconds(4.8);
  EXPECT_EQ(w.Count(EResourceType::Gold), gold) << "not before the period is over";
  w.Seconds(0.4);
  EXPECT_EQ(w.Count(EResourceType::Gold), gold + 1);
  EXPECT_EQ(w.Take("Workshop"), (Journal{"worker producing stop Workshop", "worker producing start 5s x1 Workshop"}));
  w.Seconds(5);
  EXPECT_EQ(w.Count(EResourceType::Gold), gold + 2) << "the order stands until it is cancelled";

  // The second tap calls it off: the worker comes out and walks home; nothing is given back.
  ASSERT_TRUE(w.Tasks().TryCancelTask(workshop, true));
  w.Frame();
  EXPECT_TRUE(state.IsEmpty());
  EXPECT_FALSE(PipelineWorld::IsHidden(*worker));
  const Journal heard = w.Take("Workshop");
  EXPECT_NE(std::find(heard.begin(), heard.end(), "worker producing stop Workshop"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "task 5 Workshop"), heard.end()) << "Cancelled";
  w.Seconds(10);
  EXPECT_EQ(w.Count(EResourceType::Gold), gold + 2);
  EXPECT_GE(w.Until([&] { return worker->IsWorkerInBuilding() || !worker->GetCurrentTask(); }, 30), 0);
}

// The quick-recovery rate halves the period, and the worker-producing bar hears of it.
TEST(ProducingProviderState, ARateChangeReachesTheWorkerProducingBar) {
  PipelineWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& state = w.StateOf<ProducingProviderState>("Workshop");
  w.Take();
  state.SetSpeedMultiplier(2);
  EXPECT_EQ(w.Take("Workshop"), (Journal{"worker producing speed x2 Workshop"}));
  EXPECT_EQ(state.GetLastTime(), 5.0f) << "the clock only runs while a worker is inside";
}

}  // namespace
}  // namespace PipelineTest
