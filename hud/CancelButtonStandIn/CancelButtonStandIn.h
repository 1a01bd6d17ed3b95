#pragma once
#include <vector>

#include "kernel/CancelButton/ICancelButtonManager.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ILog;
}  // namespace Engine

namespace Game::UI {

// The level's cancel buttons until the HUD draws them: it logs a button shown over a held object
// and its removal, taken away with the object's task or at the level's end.
class CancelButtonStandIn final : public ICancelButtonManager, public DI::IDisposable {
 public:
  CancelButtonStandIn(DI::SignalBus& signalBus, Engine::ILog& log);

  void Spawn(ITaskTarget& target) override;
  void Remove(ITaskTarget& target) override;
  void Dispose() override;

  // The objects with a button, in spawn order.
  std::vector<Engine::GameObject*> GetShown() const;

 private:
  struct Shown {
    ITaskTarget* Target = nullptr;
    Engine::Handle<Engine::GameObject> Object;
  };
  void RemoveAt(size_t index);

  Engine::ILog& _log;
  std::vector<Shown> _shown;
  DI::Subscription _taskRemoved;
  DI::Subscription _gameStateChanged;
};

}  // namespace Game::UI
