#pragma once
#include <vector>

#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::BuildingManager {
class BuildingManager;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}
namespace Game::Managers::WorkerManager {
class IWorkerManager;
}
namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::UI::Windows {
class IWindowManager;
class ILoadingLevelWindow;
}
namespace Game::UI::InteractionBar {
class IInteractionBarManager;
}
namespace Game::FX {
class IFXAdditionalWorkerManager;
class IFXStartPack;
class IFXUpgradeBuilding;
}  // namespace Game::FX

namespace Game::Managers::BoosterManager {

// Applies the boosters spent at a level start to the level, one kind after the other, once the
// scene is ready and the loading window is gone: acceleration (objects, workers, the HUD's bars)
// and the start pack (the objects' yields), each after its icon has popped; the building upgrade
// (each building once its upgrade effect ends; 4 s in all); then tells the level start to go on.
// One per level scene. The level's registries and effects are optional: what is missing is
// passed by, and a booster without its effect applies at once.
class BoosterSceneHandler final : public DI::IDisposable {
 public:
  struct Settings {
    std::vector<Entities::ResourceStack> StartPack;
    float AccelerationMultiplier = 1.5f;
  };
  struct Collaborators {
    AsyncManager::AsyncManager& Async;
    SceneManager::SceneManager& Scenes;
    UI::Windows::IWindowManager& Windows;
    DI::SignalBus& SignalBus;
    Engine::ILog& Log;
    BuildingManager::BuildingManager* Buildings = nullptr;
    InteractableManager::IInteractableManager* Interactables = nullptr;
    WorkerManager::IWorkerManager* Workers = nullptr;
    UI::InteractionBar::IInteractionBarManager* Bars = nullptr;
    FX::IFXStartPack* StartPack = nullptr;
    FX::IFXAdditionalWorkerManager* AdditionalWorkers = nullptr;
    FX::IFXUpgradeBuilding* UpgradeBuilding = nullptr;
  };

  BoosterSceneHandler(Collaborators collaborators, Settings settings);
  ~BoosterSceneHandler() override;
  void Dispose() override;

 private:
  Engine::Routine Apply(const std::vector<BoosterType>* list);
  bool IsWaiting() const;
  void ApplyToObjects(BoosterType type, const std::vector<BoosterArgument>& args);

  Collaborators _c;
  Settings _settings;
  // The level's loading window, looked up once; null when the scene has none.
  mutable UI::Windows::ILoadingLevelWindow* _loading = nullptr;
  mutable bool _loadingLookedUp = false;
  Engine::RoutineHandle _coroutine;
  // The building upgrades started by the last applying.
  std::vector<Engine::RoutineHandle> _upgrades;
  DI::Subscription _startApplied;
};

}  // namespace Game::Managers::BoosterManager
