/*
 * Checks which outline a worker house and another building show, by running one table of
 * situations through both handlers. Each row sets up the target, the stage and a new handler,
 * fires the signals that describe the situation, and compares the outline seen with the column for
 * that handler. The buses, the stock and the target are shared by all rows of a run, so what a row
 * adds it must take away again. Stage and Stages stand in for the building's own states.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "objects/OutlineHandler/BuildingOutlineHandler.h"
#include "objects/OutlineHandler/WorkerBuildingOutlineHandler.h"
#include "tests/objects/OutlineWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::Handlers::BuildingOutlineHandler;
using Game::Entities::Interactable::Handlers::WorkerBuildingOutlineHandler;

// A building's stage: only its place in the list matters here.
class Stage final : public Game::Entities::Interactable::IState {
 public:
  // A stage has no object here, so nothing under test may rely on one.
  Engine::GameObject* GetGameObject() const override { return nullptr; }
};

// The building as a state controller, in its first stage or a later one.
class Stages final : public Game::Entities::Interactable::IStateController {
 public:
  // The single switch behind all the answers below. With two stages the first is both the spot and
  // the one before the last, and the second is the last.
  bool IsFirst = true;
  Game::Entities::Interactable::IState* GetCurrentState() const override { return IsFirst ? &_first : &_second; }
  std::vector<Game::Entities::Interactable::IState*> GetStates() const override { return {&_first, &_second}; }
  bool IsLastState() const override { return !IsFirst; }
  bool IsSpotState() const override { return IsFirst; }
  bool IsPreLastState() const override { return IsFirst; }

 private:
  // Mutable because GetCurrentState and GetStates are const yet hand out pointers to stages that
  // may be changed.
  mutable Stage _first;
  mutable Stage _second;
};

// The defaults describe a building in its first stage that is lit, reachable, wanted and paid for,
// so a row names just what differs from that.
struct Row {
  std::string Case;
  bool Lit = true;
  bool Reachable = true;
  bool Wanted = true;
  bool StockCovers = true;
  bool Dragging = false;
  bool ToolBox = false;
  bool FirstStage = true;
  std::optional<EOutlineType> House;     // the worker house's outline; none: hidden
  std::optional<EOutlineType> Building;  // another building's
};

class BuildingOutlineWorld : public OutlineHandlerTest {
 protected:
  // Each row over a new handler: the world set up through the signals the handlers hear, the outline
  // read, and the world put back.
  void Run(bool isHouse) {
    for (const Row& row : Rows()) {
      SCOPED_TRACE(row.Case);
      // The handler of the row before is ended first, since the new one is started on the same
      // buses and target.
      if (handler) handler->Dispose();
      target->Lit = row.Lit;
      target->ShowsOutline = row.Wanted;
      stages.IsFirst = row.FirstStage;
      if (isHouse)
        Start<WorkerBuildingOutlineHandler>();
      else
        Start<BuildingOutlineHandler>(nullptr, std::ref(stages));
      objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{row.Reachable});
      // Nothing is sent when the stock falls short, so a new handler has to assume an unpaid cost
      // until it is told otherwise. The "not paid" row relies on this for its red outline.
      if (row.StockCovers) objectBus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
      if (row.ToolBox) w.Stock().Push({TasksTest::Stack(EResourceType::ToolBox, 1)});
      if (row.Dragging) w.Bus().Fire(Game::Managers::InputManager::Signals::WorkerDragedSignal{});
      // Fired last, when all the row's conditions are in place, so the outline read next comes
      // from the complete situation.
      objectBus.Fire(ObjectSignals::StateChangedSignal{});
      EXPECT_EQ(Seen(), isHouse ? row.House : row.Building);
      if (row.Dragging) w.Bus().Fire(Game::Managers::InputManager::Signals::WorkerDropedSignal{});
      // A tool box left behind would turn the rows after it gold.
      if (row.ToolBox) w.Stock().Pop({TasksTest::Stack(EResourceType::ToolBox, 1)});
    }
  }
  std::optional<EOutlineType> Seen() {
    const auto* outline = Shown();
    return outline ? std::optional<EOutlineType>(outline->Type) : std::nullopt;
  }
  static const std::vector<Row>& Rows() {
    // The columns part in two places. In the first stage a paid order is gold for the house and
    // green for another building, and an unpaid one is hidden for the house but red for the other.
    // In the later stage both are gold.
    static const std::vector<Row> rows = {
        {.Case = "orderable and paid", .House = EOutlineType::Gold, .Building = EOutlineType::Green},
        {.Case = "an upgrade, paid", .FirstStage = false, .House = EOutlineType::Gold, .Building = EOutlineType::Gold},
        {.Case = "not paid", .StockCovers = false, .House = std::nullopt, .Building = EOutlineType::Red},
        {.Case = "in the dark", .Lit = false, .House = EOutlineType::Gold, .Building = EOutlineType::Green},
        {.Case = "unreachable", .Reachable = false, .House = std::nullopt, .Building = std::nullopt},
        {.Case = "not wanted", .Wanted = false, .House = std::nullopt, .Building = std::nullopt},
        {.Case = "a worker dragged", .Dragging = true, .House = std::nullopt, .Building = std::nullopt},
        // A tool box in the stock pays for anything: gold whatever else holds.
        {.Case = "a tool box, unreachable", .Reachable = false, .ToolBox = true, .House = EOutlineType::Gold,
         .Building = EOutlineType::Gold},
        {.Case = "a tool box, not paid", .StockCovers = false, .ToolBox = true, .House = EOutlineType::Gold,
         .Building = EOutlineType::Gold},
    };
    return rows;
  }

  Stages stages;
};

using WorkerBuildingOutlineHandlerTest = BuildingOutlineWorld;
using BuildingOutlineHandlerTest = BuildingOutlineWorld;

TEST_F(WorkerBuildingOutlineHandlerTest, AWorkerHouseShowsGoldWhenAnUpgradeCanBeOrderedAndPaidOrAToolBoxIsInStock) {
  Run(true);
}

TEST_F(BuildingOutlineHandlerTest, ABuildingShowsGreenToBuildGoldToUpgradeRedUnpaidAndGoldForAToolBox) { Run(false); }

}  // namespace
}  // namespace ObjectsTest
