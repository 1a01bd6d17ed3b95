// The undo stack of the level's orders and the cancel bonus.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>

#include "frame/GameManager/GamePauseManager.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "tests/platform/storage/TempFolder.h"
#include "workers/cancel/CancelCommandFactory.h"
#include "tests/workers/TaskWorld.h"

namespace TasksTest {
namespace {

using Game::Managers::BonusManager::BonusType;
using Game::Managers::CancelManager::CancelCommandFactory;
namespace BS = Game::Managers::BonusManager::Signals;

// Create finishes its work before it returns: no frame runs here, yet the command is already on
// the stack and both notes are written, the bonus update first.
TEST(CancelManager, ACommandIsAnnouncedCompleteAndStackedBeforeCreateReturnsAndAnOddTypeThrows) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Yard");
  auto& factory = w.world.InLevel<CancelCommandFactory>();
  // Starts as true so that the false expected below can come from the listener alone; without an
  // announcement the check would fail.
  bool possibleWhenAnnounced = true;
  auto seen = w.Bus().Subscribe<Game::Managers::CancelManager::Signals::CancelCommandCreatedSignal>(
      [&](const auto& s) { possibleWhenAnnounced = s.CancelCommand->IsPossible(); });
  // Take hands over the notes so far and empties the journal, so the next Take holds just what
  // Create wrote.
  w.Take();
  auto command = factory.Create(ECancelCommandType::Uncancel, ann);
  EXPECT_EQ(w.Take(), (Journal{"bonus update 3", "undo created"}));
  EXPECT_FALSE(possibleWhenAnnounced) << "announced as what it is, not half built";
  ASSERT_EQ(w.Undo().GetCommands().size(), 1u);
  EXPECT_EQ(w.Undo().GetCommands()[0], command);
  EXPECT_FALSE(w.Undo().IsAviability()) << "only an order that cannot be undone";
  factory.Create(ECancelCommandType::Move, ann);
  EXPECT_TRUE(w.Undo().IsAviability());
  try {
    // The cast forces in a value the factory has no command for. A normal return is caught by
    // ADD_FAILURE, and the exception's text is compared to the letter.
    factory.Create(static_cast<ECancelCommandType>(6), ann);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Code should not be reached");
  }
}

TEST(CancelManager, AHoldOrderExpiresTenSecondsOfRealTimeAfterItsTaskEvenWhileTheGameIsPaused) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bush = w.Target("Bush_1", "Bush_1");
  bush.Cancel = ECancelCommandType::Hold;
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  w.Frame();
  ASSERT_NE(ann.Current, nullptr);
  ASSERT_EQ(w.Undo().GetCommands().size(), 1u);
  // The pause begins once the order is running, so the expiry below has to come from real time and
  // not from game time.
  w.world.App<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  w.RealTimePasses(9.5);
  w.Frame();
  EXPECT_TRUE(w.Undo().IsAviability());
  w.Take();
  // 9.5 + 0.6 = 10.1 seconds since the order, just past the limit of ten, while 9.5 alone was
  // still inside it.
  w.RealTimePasses(0.6);
  w.Frame();
  EXPECT_EQ(w.Take(), Journal{"bonus update 3"});
  EXPECT_FALSE(w.Undo().IsAviability());
  w.Frame();
  EXPECT_EQ(w.Take(), Journal{}) << "announced once";
}

TEST(CancelManager, AFreeWorkerTakesItsOldestCommandOffTheStack) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Yard");
  auto& bob = w.Worker("Bob", "Yard");
  auto& factory = w.world.InLevel<CancelCommandFactory>();
  auto first = factory.Create(ECancelCommandType::Move, ann);
  auto other = factory.Create(ECancelCommandType::ManyWorker, bob);
  // The stack is now first, other, second, with Ann owning both ends. Freeing her removes just the
  // first, and the remaining two keep their order.
  auto second = factory.Create(ECancelCommandType::Uncancel, ann);
  w.Take();
  w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerFreeSignal{&ann});
  EXPECT_EQ(w.Take(), Journal{"bonus update 3"});
  EXPECT_EQ(w.Undo().GetCommands(), (std::vector{other, second}));
  w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerFreeSignal{nullptr});
  EXPECT_EQ(w.Take(), Journal{}) << "nobody's command";
}

TEST(CancelManager, TheBonusDropsWhatCannotBeUndoneUndoesTheNewestAndStopsAfterEveryStartListener) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bob = w.Worker("Bob", "House");
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& bush = w.Target("Bush_1", "Bush_1");
  bush.Cost = {Stack(EResourceType::Wood, 2)};
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  w.Frame();
  ASSERT_NE(ann.Current, nullptr);
  auto move = w.world.InLevel<CancelCommandFactory>().Create(ECancelCommandType::Move, bob);
  // Eleven seconds serve two ends: Bob's move order, the newest, can no longer be undone, and
  // Ann's order gets past the time in which the checked cancel refuses it.
  w.RealTimePasses(11);
  w.Frame();
  ASSERT_FALSE(move->IsPossible());
  // A listener of the start that subscribed after the undo stack: the stop still comes after it.
  auto started = w.Bus().Subscribe<BS::StartBonusSignal>([&] { w.Notes.push_back("start heard"); });
  w.Take();
  // The newest command is dropped as dead and the one under it, for the bush, is undone, so a
  // single start leaves the stack empty.
  w.Bus().Fire(BS::StartBonusSignal{BonusType::CancelTask});
  const Journal heard = w.Take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "bonus stop 3");
  EXPECT_EQ(heard[heard.size() - 2], "start heard");
  EXPECT_NE(std::find(heard.begin(), heard.end(), "status Bush_1 5"), heard.end()) << "the task was cancelled";
  EXPECT_TRUE(w.Undo().GetCommands().empty());
  // The bush cost 2 of the 5 wood; a count of 5 again means the cancel gave the price back.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);

  // Nothing left to undo: it still ends the bonus.
  w.Bus().Fire(BS::StartBonusSignal{BonusType::CancelTask});
  EXPECT_EQ(w.Take(), (Journal{"start heard", "bonus stop 3"}));
  // Another bonus's start is heard but brings no stop: the undo stack answers to its own bonus
  // type.
  w.Bus().Fire(BS::StartBonusSignal{BonusType::MultifunctionalHammer});
  EXPECT_EQ(w.Take(), Journal{"start heard"});
}

TEST(CancelManager, UndoingAnOrderIsReportedToTheAnalyticsWhateverTheTaskManagerAnswers) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bush = w.Target("Bush_1", "Bush_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  w.Frame();
  ASSERT_NE(ann.Current, nullptr);
  // Real time has not moved since the order: the checked cancel refuses it inside its lock.
  w.Bus().Fire(BS::StartBonusSignal{BonusType::CancelTask});
  // Still pending, so the cancel was refused; the report counted below therefore cannot depend on
  // its success.
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush)->GetStatus(), ETaskStatus::Pending);
  EXPECT_TRUE(w.Undo().GetCommands().empty()) << "popped all the same";

  // The analytics files are written when the game goes to the background.
  w.world.Game->Backend->QueueApplicationPause(true);
  w.Frame();
  std::istringstream in(
      TempFolder::ReadAll(w.world.Game->persistentFolder.Path() / "analytics/engine.jsonl"));
  int reported = 0;
  const int level = w.world.App<Game::Analytics::AnalyticsGlobalContext>().GetCurrentLevel();
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line);
    // The file has one JSON object per line and other events share it; a line without an event
    // name reads as empty and is skipped too.
    if (event.value("event", "") != "task_canceled") continue;
    ++reported;
    EXPECT_EQ(event["parameters"]["level_number"], level);
  }
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace TasksTest
