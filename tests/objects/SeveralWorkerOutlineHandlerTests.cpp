/*
 * Checks when the outline of a site for several workers is shown, and in which colour. Each row
 * starts a fresh handler on a site that reports a set number of workers, sends it the path, worker
 * and stock signals and perhaps an order, then compares the outline shown. The target and the
 * buses are shared by the rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "objects/SeveralWorker/SeveralWorkerOutlineHandler.h"
#include "tests/objects/OutlineWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::Handlers::SeveralWorkerOutlineHandler;

// The site's count of workers at work, as a test sets it.
class WorkingSite final : public Game::Entities::Interactable::Interfaces::IWorkerHandlerProvider {
 public:
  int Working = 0;
  int GetCurrentWorkerCount() const override { return Working; }
  Game::Entities::Workers::IWorker* GetWorker() const override { return nullptr; }
  Engine::Vec3 GetWorkerSpawnPosition() const override { return {}; }
};

using SeveralWorkerOutlineHandlerTest = OutlineHandlerTest;

TEST_F(SeveralWorkerOutlineHandlerTest, ShowsWhileMoreWorkersCanJoinGreenOnceSomeoneWorksEvenWithItsOrderUnderWay) {
  struct Row {
    int Working;
    bool StockCovers;
    bool OrderUnderWay;
    std::optional<EOutlineType> Expected;  // none: hidden
  };
  // The target takes three workers. With 1 at work the outline is green although the stock does
  // not cover the cost; with 0 the stock decides between red and green; with 3 nobody more can
  // join, so it is hidden even when paid.
  const std::vector<Row> rows = {
      {1, false, true, EOutlineType::Green},
      {1, false, false, EOutlineType::Green},
      {0, false, false, EOutlineType::Red},
      {0, true, false, EOutlineType::Green},
      {3, true, true, std::nullopt},
  };
  std::vector<std::unique_ptr<WorkingSite>> sites;  // outlive their handlers
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Working << " at work" << (row.StockCovers ? ", paid" : "")
                                    << (row.OrderUnderWay ? ", ordered" : ""));
    // The earlier handler must let go before the next one starts on the same target. The first row
    // has none yet.
    if (handler) handler->Dispose();
    WorkingSite& site = *sites.emplace_back(std::make_unique<WorkingSite>());
    site.Working = row.Working;
    target->SetWorkers(EWorkerType::Worker, 3);
    auto& outline = Start<SeveralWorkerOutlineHandler>(nullptr, std::ref(site));
    objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
    // One free worker of the site's type is enough, though the site wants three.
    w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerBusySignal{walker});
    // Only true is fired: an unpaid row relies on the state a new handler starts in.
    if (row.StockCovers) objectBus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
    if (row.OrderUnderWay) outline.OnTaskCreated(target);
    if (!row.Expected) {
      EXPECT_EQ(Shown(), nullptr);
      continue;
    }
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Type, *row.Expected);
  }
  // The handler belongs to the fixture but refers to a site that dies with this function, so it
  // has to go first.
  handler->Dispose();
  handler.reset();
}

}  // namespace
}  // namespace ObjectsTest
