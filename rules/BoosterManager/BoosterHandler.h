#pragma once
#include <functional>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::BoosterManager {

// The booster step of a level start: collects the boosters spent at this start (each once), tells
// the level to apply them, and calls back once the level is done.
class BoosterHandler final : public DI::IDisposable {
 public:
  explicit BoosterHandler(DI::SignalBus& signalBus);
  ~BoosterHandler() override;

  // Keeps the action, listens for the end of the applying and fires BoostersStartAppliedSignal
  // with the (still empty) list.
  void Start(std::function<void()> successAction);
  // Empties the list and drops the action.
  void Clear();
  // Between Start and the end of the applying (the action is about to run or has run once false).
  bool IsApplying() const { return _isApplying; }
  const std::vector<BoosterType>& BoostersList() const { return _boostersList; }
  void Dispose() override;

 private:
  void OnStopApplied();

  DI::SignalBus& _signalBus;
  std::vector<BoosterType> _boostersList;
  std::function<void()> _callbackAction;
  bool _isApplying = false;
  DI::Subscription _applied;
  DI::Subscription _stopApplied;
};

}  // namespace Game::Managers::BoosterManager
