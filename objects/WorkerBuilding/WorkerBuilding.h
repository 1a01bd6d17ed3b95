#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "kernel/GameManager/GameState.h"
#include "kernel/Settings/WorkerBuildingSettings.h"
#include "objects/Interactable/StateController.h"
#include "objects/WorkerBuilding/IWorkerIconProvider.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/Interfaces/IUpgradeProvider.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"

namespace Engine {
class FieldReader;
}
namespace Game::Managers::BuildingManager {
class BuildingManager;
}
namespace Game::Managers::GameManager {
class LevelRefusals;
}
namespace Game::Managers::WorkerManager {
class WorkerManager;
}

namespace Game::Entities::Interactable {

class IBuildingStateAccess;

// The house of one kind of worker. When the level starts it registers with the building registry
// (which may set its cap and start number), adopts the workers of its kind already standing in the
// scene and makes the rest, one per start state; it tells its counter and icons about every worker
// that comes, goes in, goes out or leaves it. Each finished upgrade shows its next stage and adds a
// worker, up to MaximumState.
class WorkerBuilding : public StateController,
                       public Managers::BuildingManager::Interfaces::IWorkerProviderBuilding,
                       public Interfaces::IWorkerIconProvider,
                       public Interfaces::IUpgradeProvider {
 public:
  using IWorker = Workers::IWorker;

  // Authored: the icon offsets and the workers' start positions.
  Settings::WorkerBuildingSettings WorkerBuildingSettings;
  // Authored: the kind of worker it makes and houses.
  Enums::EWorkerType WorkerType = Enums::EWorkerType::Worker;
  // Authored, possibly replaced by the level's building settings: the highest stage that upgrades
  // reach; 0 stands for the last stage.
  int MaximumState = 0;

  // The registries from the object's scope, beside the facade's collaborators.
  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  // For a building made by hand (and by the scope's Construct); either may be missing.
  void SetManagers(Managers::BuildingManager::BuildingManager* buildingManager,
                   Managers::WorkerManager::WorkerManager* workerManager) {
    _buildingManager = buildingManager;
    _workerManager = workerManager;
  }
  // The stage layer's view of the stages; without it the stages keep their "takes orders" flags
  // (the cap still holds: IsInteractable asks it).
  void SetStateAccess(const IBuildingStateAccess* stateAccess) { _stateAccess = stateAccess; }

  // Registers, caps the upgrades, initialises as the facade, mirrors the icons of a mirrored
  // building, adopts the placed workers and makes the missing ones. Without its four worker signals
  // on the object's bus the object is not built: an error names it and it is destroyed.
  void Initialize() override;
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  bool IsAvailableBonus() override;
  bool IsShowingHint() const override;
  // The upgrade: the facade's finish, the next stage, and a new worker that ends inside.
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractable() const override;
  bool IsLastState() const override;

  // IWorkerProviderBuilding
  bool IsProvideWorkers() const override { return true; }
  Enums::EWorkerType GetProvidedWorkerType() const override { return WorkerType; }
  int WorkerCount() const override { return static_cast<int>(_workers.size()); }
  int WorkerInBuildingCount() const override { return static_cast<int>(_workersInBuilding.size()); }
  // Stand positions: a start position's offset from the building; the building itself past them.
  std::vector<Engine::Vec3> GetWorkerPositions() const override;
  Engine::Vec3 GetWorkerPosition(int number) const override;
  Engine::Vec3 GetWorkerPosition(const IWorker& worker) const override;

  // IWorkerIconProvider
  std::vector<Engine::Vec3> GetPositionWorkerIcons() const override;
  Engine::Vec3 GetPositionWorkerIcon(int number) const override;
  bool IsReverseIcon() const override;

  // The upgrade cap: 0 or past the last stage becomes the last stage; the stages below it take
  // orders, the cap stage and any beyond do not.
  virtual void UpdateState();
  virtual int GetMaxState() const { return MaximumState; }
  // Stores the number only: the current stage was taken from StartState at construction; the number
  // decides how many workers the building starts with.
  void SetStartState(int number) override { StartState = number; }
  void SetMaxState(int number) override { MaximumState = number; }

  // The worker becomes the building's: named "Worker{n}", given the booster factor, told to the
  // counter and icons, and homed here.
  void RegisteredWorker(IWorker& worker) override;
  void UnregisteredWorker(IWorker& worker) override;
  // The worker goes in (once in the inside list), then the counter and icons hear of it.
  void WorkerEnter(IWorker& worker) override;
  // Called by the worker's own WorkerExit as it comes out.
  void WorkerExit(IWorker& worker) override;

  // IBuilding (the same object as every other contract's).
  Engine::GameObject& GetSceneObject() override { return StateController::GetSceneObject(); }
  std::string GetGoalTag() const override { return GoalTag; }

  // The building's workers in slot order, and those inside now.
  const std::vector<IWorker*>& GetWorkers() const { return _workers; }
  const std::vector<IWorker*>& GetWorkersInBuilding() const { return _workersInBuilding; }

  // "WorkerBuildingSettings", "WorkerType" and "MaximumState" beside the facade's fields.
  static void Load(WorkerBuilding& building, const Engine::FieldReader& fields);

 protected:
  using GameState = Managers::GameManager::GameState;

  // What a new worker goes through: registered, entered, and let out again at once when its start
  // position says Outside. A slot past the start positions counts as Inside, with a warning.
  virtual void CreatedWorker(IWorker& worker);
  // Makes one worker of WorkerType from the level's templates, registered with the worker registry
  // only in the given game states, stood on its future slot and passed to CreatedWorker. With
  // `firstOfHero`, a MainHeroZarozido building turns into a MainHero one as the worker is made.
  // Null when the level has no template of the type.
  IWorker* MakeWorker(std::initializer_list<GameState> registerIn, bool firstOfHero);
  // A worker made by a WorkerFacade gets the booster factor as its speed.
  void GiveBoosterMultiplier(IWorker& worker) const;
  void AddInside(IWorker& worker);
  // Whether the object's bus carries the four worker signals.
  bool HasWorkerSignals() const;
  // A house fires its worker signals strictly (it refuses to be built without them); a kind that
  // answers false here fires them only where they are declared.
  virtual bool IsWorkerSignalsRequired() const { return true; }
  template <typename S>
  void FireWorkerSignal(IWorker& worker) {
    if (!_signalBus) return;
    if (IsWorkerSignalsRequired())
      _signalBus->Fire(S{&worker});
    else
      _signalBus->FireIfDeclared(S{&worker});
  }
  // The start position of a slot; null past them.
  Engine::Vec3 BuildingPosition() const;
  // Hides every stage but the current one.
  void HideOtherStates();
  void SetStateInteractable(int index, bool interactable);
  Managers::GameManager::GameState CurrentGameState() const;

  std::vector<IWorker*> _workers;
  std::vector<IWorker*> _workersInBuilding;
  Managers::BuildingManager::BuildingManager* _buildingManager = nullptr;
  Managers::GameManager::LevelRefusals* _levelRefusals = nullptr;  // none outside the game's application scope
  Managers::WorkerManager::WorkerManager* _workerManager = nullptr;
  const IBuildingStateAccess* _stateAccess = nullptr;
  float _boosterMultiplier = 1;
};

}  // namespace Game::Entities::Interactable
