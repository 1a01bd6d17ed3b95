/*
 * Keeps the running state of one bonus, driven by signals on a shared bus. Each bonus hears the
 * signals for all types and acts only on its own. Stop and cancel both end a running bonus, but
 * only stop calls the OnStop hook.
 */
#include "rules/BonusManager/Bonus.h"

#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::BonusManager {

Bonus::Bonus(BonusPlayerSettings settings, BonusBalanceSettings balanceSettings, DI::SignalBus& signalBus,
             Engine::ILog& log)
    : _signalBus(signalBus), _settings(settings), _balanceSettings(balanceSettings), _log(log) {
  _start = _signalBus.Subscribe<Signals::StartBonusSignal>([this](const Signals::StartBonusSignal& s) { Start(s); });
  _stop = _signalBus.Subscribe<Signals::StopBonusSignal>([this](const Signals::StopBonusSignal& s) { Stop(s); });
  _cancel = _signalBus.Subscribe<Signals::CancelBonusSignal>([this](const Signals::CancelBonusSignal& s) { Cancel(s); });
}

Bonus::~Bonus() = default;

void Bonus::Dispose() {
  _start = {};
  _stop = {};
  _cancel = {};
}

// Logs every call, even when the state was already the same.
void Bonus::ChangeState(BonusState state) {
  _settings.State = state;
  _log.Info("Bonus " + ToString(_settings.Type) + (state == BonusState::Start ? " start" : " stop"));
}

void Bonus::Start(const Signals::StartBonusSignal& signal) {
  if (signal.BonusType != _settings.Type) return;
  ChangeState(BonusState::Start);
}

void Bonus::Stop(const Signals::StopBonusSignal& signal) {
  if (signal.BonusType != _settings.Type || _settings.State != BonusState::Start) return;
  // Runs before the state changes, so a derived bonus still sees itself as started.
  OnStop();
  ChangeState(BonusState::Stop);
}

void Bonus::Cancel(const Signals::CancelBonusSignal& signal) {
  if (signal.BonusType != _settings.Type || _settings.State != BonusState::Start) return;
  // OnStop is left out, so a cancelled bonus does not count as used.
  ChangeState(BonusState::Stop);
}

}  // namespace Game::Managers::BonusManager
