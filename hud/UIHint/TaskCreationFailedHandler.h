#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/UIHint/IUIHintManager.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}
namespace Game::UI {

// Answers each refused order with an error bubble over the object, which fades out once it has
// stood a second of unpaused play, unless it was replaced or cleared meanwhile.
class TaskCreationFailedHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  TaskCreationFailedHandler(Managers::AsyncManager::AsyncManager& asyncManager, DI::SignalBus& signalBus, IUIHintManager& hintManager,
                            Managers::ResourceManager::ResourceManager* resourceManager,
                            Managers::GameManager::GamePauseManager* gamePauseManager)
      : _asyncManager(asyncManager),
        _signalBus(signalBus),
        _hintManager(hintManager),
        _resourceManager(resourceManager),
        _gamePauseManager(gamePauseManager) {}

  void Initialize() override;
  void Dispose() override;

 private:
  // The bubble for `target`, with the shortfall row when `missing` is given; then its end.
  void Show(Managers::TaskManager::ITaskTarget* target, UIHintType type,
            const std::vector<Entities::ResourceStack>* missing = nullptr);
  // The provider is taken when the bubble is shown: the object may be gone when the routine ends,
  // and the manager only compares it.
  Engine::Routine HideHint(UIHintRef hint, const IHintProvider* provider);

  Managers::AsyncManager::AsyncManager& _asyncManager;
  DI::SignalBus& _signalBus;
  IUIHintManager& _hintManager;
  Managers::ResourceManager::ResourceManager* _resourceManager;
  Managers::GameManager::GamePauseManager* _gamePauseManager;
  std::vector<DI::Subscription> _subscriptions;
  std::vector<Engine::RoutineHandle> _routines;
};

}  // namespace Game::UI
