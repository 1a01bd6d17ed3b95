#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/Interactable/IBounds.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Path/ITeleport.h"
#include "objects/Teleporter/TeleporterPart.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "workers/AlignManager/MapEntity.h"

namespace DI {
class SignalBus;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace Game::Entities::Interactable {
class IState;
}
namespace Game::Managers::PathService {
class IPathGraph;
}
namespace Game::Managers::WorkerManager {
class IWorkerManager;
}

namespace Game::Entities::Teleporter {

// A teleporter: two or more pads on waypoints of the graph, linked through it. It takes no orders;
// it watches the workers that walk through it, hiding a worker from the moment it steps onto a pad
// from outside (and, moving instantly, speeding it up) until it comes out on a pad again. It is open
// while every pad reaches every other one through the graph, closed otherwise.
class TeleporterMapEntity : public MapEntity,
                            public Interactable::Interfaces::IPathController,
                            public Managers::PathService::ITeleport,
                            public Interactable::Interfaces::IBounds {
 public:
  enum class EState : int32_t { Outer = 0, Enter = 1, Inner = 2 };
  // How much faster a worker inside an instantly moving teleporter walks.
  static constexpr float InstantMultiplier = 150;

  // Authored: workers inside move InstantMultiplier times as fast.
  bool IsInstantMoving = false;

  TeleporterMapEntity() { Layer = Components::EVirtualLayer::Layer5; }

  // "IsInstantMoving" beside MapEntity's fields.
  static const Engine::FieldTable<TeleporterMapEntity>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // Finds its pads, leaves their waypoints free, works out each pad's inner and outer neighbour
  // and gives each pad's part to the state nearest to it. `workers`, when given, is the registry
  // whose workers alone it tracks.
  void Construct(std::vector<Interactable::IState*> states, Managers::PathService::IPathGraph& pathGraph,
                 DI::SignalBus* signalBus, Managers::WorkerManager::IWorkerManager* workers = nullptr);
  // Depth sorting, then path changes.
  void Initialize() override;
  void OnDestroyed() override;

  // IPathController
  void AttachToPath() override;
  void DetachFromPath() override;
  bool CheckWayPoint(const Managers::PathService::WayPoint* point) const override;
  std::vector<Managers::PathService::WayPoint*> GetWayPoints() const override;

  // ITeleport: a worker heads for or reached one of its waypoints.
  void Teleported(Workers::IAIFacade& aiFacade) override;
  // Encloses every pad's box, starting from the world origin.
  Interactable::Interfaces::Bounds GetBounds() const override;
  // Open when every pair of pads is linked free, else closed.
  void OnPathChanged();

  // Where the teleporter has the worker, none when it does not track it.
  std::optional<EState> GetTracked(const Workers::IAIFacade& aiFacade) const;
  const std::vector<std::unique_ptr<TeleporterPart>>& GetParts() const { return _parts; }
  // The problems found while building (a pad without two links, a pad far from any pad state).
  const std::vector<std::string>& GetProblems() const { return _problems; }

 private:
  struct Tracked {
    Workers::IAIFacade* Facade = nullptr;
    // The worker's component: a destroyed worker, or another made at its address, is told apart.
    Engine::Handle<Engine::Component> Alive;
    EState State = EState::Outer;
  };
  // Drops the workers that are gone or no longer registered.
  void Forget();
  Tracked* Find(const Workers::IAIFacade& aiFacade);
  void Track(Workers::IAIFacade& aiFacade, EState state);
  void Untrack(const Workers::IAIFacade& aiFacade);
  bool IsRegistered(Workers::IAIFacade& aiFacade) const;
  void Hide(Workers::IAIFacade& aiFacade);
  void Show(Workers::IAIFacade& aiFacade);

  Managers::PathService::IPathGraph* _pathGraph = nullptr;
  std::vector<Interactable::IState*> _states;
  std::vector<Engine::Handle<Managers::PathService::WayPoint>> _wayPoints;
  DI::SignalBus* _signalBus = nullptr;
  Managers::WorkerManager::IWorkerManager* _workers = nullptr;
  std::vector<std::unique_ptr<TeleporterPart>> _parts;
  std::vector<Tracked> _teleport;
  std::vector<std::string> _problems;
  DI::Subscription _pathChanged;
};

}  // namespace Game::Entities::Teleporter
