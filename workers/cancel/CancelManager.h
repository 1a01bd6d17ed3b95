#pragma once
#include <memory>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "workers/cancel/ICancelAviability.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::CancelManager {

class CancelCommand;

// The undo stack of the level's orders, newest last. The cancel bonus undoes the newest order that
// can still be undone; a worker's oldest command leaves when the worker is free again. Every change
// of what can be undone is announced with UpdateBonusSignal for the cancel bonus.
class CancelManager final : public DI::ITickable, public ICancelAviability, public DI::IDisposable {
 public:
  explicit CancelManager(DI::SignalBus& signalBus);

  // Ticks every command, oldest first.
  void Tick() override;
  bool IsAviability() const override;
  void Dispose() override;

  const std::vector<std::shared_ptr<CancelCommand>>& GetCommands() const { return _stackCommands; }

 private:
  void OnCancelCommandCreated(const std::shared_ptr<CancelCommand>& command);
  void OnWorkerFree(const void* worker);
  void OnStartBonus();
  void AnnounceChange();

  DI::SignalBus& _signalBus;
  std::vector<std::shared_ptr<CancelCommand>> _stackCommands;
  DI::Subscription _created;
  DI::Subscription _workerFree;
  DI::Subscription _startBonus;
};

}  // namespace Game::Managers::CancelManager
