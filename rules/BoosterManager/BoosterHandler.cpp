/*
 * Gathers the kinds of the boosters applied and runs a stored action once the applying is reported
 * as finished.
 */
#include "rules/BoosterManager/BoosterHandler.h"

#include <algorithm>

#include "platform/di/SignalBus.h"
#include "rules/BoosterManager/Signals/BoosterAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoostersStartAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoostersStopAppliedSignal.h"

namespace Game::Managers::BoosterManager {

BoosterHandler::BoosterHandler(DI::SignalBus& signalBus) : _signalBus(signalBus) {
  // Stays subscribed from construction until Dispose; Clear only empties the list.
  _applied = _signalBus.Subscribe<Signals::BoosterAppliedSignal>([this](const Signals::BoosterAppliedSignal& signal) {
    if (std::find(_boostersList.begin(), _boostersList.end(), signal.BoosterType) == _boostersList.end())
      _boostersList.push_back(signal.BoosterType);
  });
}

BoosterHandler::~BoosterHandler() = default;

void BoosterHandler::Start(std::function<void()> successAction) {
  _callbackAction = std::move(successAction);
  _isApplying = true;
  // Subscribed before the start signal is fired, so a stop fired in answer to it is not missed.
  _stopApplied = _signalBus.Subscribe<Signals::BoostersStopAppliedSignal>([this] { OnStopApplied(); });
  // Listeners get a pointer to the live list, so kinds added later show up in it too.
  _signalBus.Fire(Signals::BoostersStartAppliedSignal{&_boostersList});
}

void BoosterHandler::OnStopApplied() {
  _stopApplied = {};
  // Done before the action runs: the action leaves the booster state, which only then may be left.
  _isApplying = false;
  // Moved to a local first, so an action that calls Start again does not lose its new callback.
  auto action = std::move(_callbackAction);
  _callbackAction = nullptr;
  if (action) action();
}

void BoosterHandler::Clear() {
  _boostersList.clear();
  _callbackAction = nullptr;
  _stopApplied = {};
  _isApplying = false;
}

void BoosterHandler::Dispose() {
  Clear();
  _applied = {};
}

}  // namespace Game::Managers::BoosterManager
