#pragma once
#include <array>

#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "rules/TotemManager/ETotemType.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Entities::Workers {
class IWorker;
}
namespace Game::Managers::WorkerManager {
class IWorkerManager;
}
namespace Game::UI::InteractionBar {
class IInteractionBarManager;
}

namespace Game::Managers::TotemManager {

namespace Signals {
struct TotemEffectStartedSignal;
}

// Adds up what the level's totems grant, per totem type from 1, and hands the factors to every
// playing worker (walking for Speed, work for Interact), to workers that join later, and for
// Interact to the HUD's interaction bars. Nothing lowers a factor during a level.
class TotemManager final : public DI::IDisposable {
 public:
  TotemManager(DI::SignalBus& signalBus, WorkerManager::IWorkerManager& workerManager,
               UI::InteractionBar::IInteractionBarManager& interactionBarManager, Engine::ILog& log);

  void Dispose() override;

  float GetTotemValue(ETotemType type) const;

 private:
  void OnTotemEffectStarted(const Signals::TotemEffectStartedSignal& signal);
  void OnWorkerCreated(Entities::Workers::IWorker* worker);

  DI::SignalBus& _signalBus;
  WorkerManager::IWorkerManager& _workerManager;
  UI::InteractionBar::IInteractionBarManager& _interactionBarManager;
  Engine::ILog& _log;
  // By ETotemType value.
  std::array<float, 2> _dictionaryTotemValues{1, 1};
  DI::Subscription _totemEffectStarted;
  DI::Subscription _workerCreated;
};

}  // namespace Game::Managers::TotemManager
