#pragma once
// Level 0 in play with the real worker kinds: the houses of WorkerBuildingTestsWorld.h make their
// clouds and dinosaurs from the shipped templates, and the level's own building and worker
// registries know them, so the level's task manager gives them their orders. Shared by the cloud's
// round with its geyser and the dinosaurs' round with their feeding building.
#include <memory>
#include <string>

#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "platform/core/Assets.h"
#include "tests/objects/WorkerBuildingTestsWorld.h"
#include "workers/tasks/WorkerFactory.h"
#include "workers/tasks/WorkerManager.h"

namespace HouseTest {

// Whether the worker is drawn at all.
inline bool Hidden(WorkerFacade& worker) {
  auto* view = dynamic_cast<Game::Entities::Workers::WorkerView*>(&worker.GetWorkerView());
  return view && view->IsInvisible();
}

class ShippedKindsWorld : public HouseWorld {
 public:
  ShippedKindsWorld() {
    if (testing::Test::HasFatalFailure()) return;
    auto& assets = GameEngine().GetAssets();
    _shipped = {{assets.LoadPrefab("prefabs/workers/Cloud.json"), EWorkerType::Cloud},
                {assets.LoadPrefab("prefabs/workers/Dinosaur.json"), EWorkerType::DinosaurHungry}};
    _shippedFactory = std::make_unique<Game::Managers::WorkerManager::WorkerFactory>(GameEngine(), SceneId(), _shipped);
    Workers = std::make_unique<Game::Managers::WorkerManager::WorkerManager>(_shippedFactory.get(), Graph(), Bus());
  }

  // A house of the kind on the level's building registry; its workers come from the shipped templates.
  template <typename B>
  TestHouse<B> MakeHome(const HouseShape& shape) {
    TestHouse<B> house = MakeHouse<B>(shape);
    house.Building->SetManagers(&Buildings(), Workers.get());
    return house;
  }
  // The level's registry takes the worker, as its game-start handler has it do once the way home is
  // known.
  void Join(IWorker& worker) {
    if (!IsRegistered(worker)) Registry().RegisterWorker(worker);
  }

  // An object of `type` on the waypoint, on the level's object registry; its work lasts `seconds` and
  // gives nothing.
  WorkerLevelTest::YieldingTarget& Object(const std::string& name, const std::string& wayPoint, EWorkerType type,
                                          float seconds) {
    auto& target = Target<WorkerLevelTest::YieldingTarget>(name, wayPoint);
    target.Type = type;
    target.Balance.WorkerType = type;
    target.Balance.InteractionTime = seconds;
    target.Balance.Give.clear();
    Bus().Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{&target});
    return target;
  }

 private:
  Game::Managers::WorkerManager::WorkerTemplates _shipped;
  std::unique_ptr<Game::Managers::WorkerManager::WorkerFactory> _shippedFactory;
};

}  // namespace HouseTest
