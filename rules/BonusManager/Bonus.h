#pragma once
#include <string>

#include "kernel/BonusManager/IBonus.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}

namespace Game::Managers::BonusManager {

// What the hammer and the cancel bonus share: the two records, and the start, stop and cancel
// signals of their own type, heard from the moment they are built until they are disposed.
class Bonus : public IBonus, public DI::IDisposable {
 public:
  Bonus(BonusPlayerSettings settings, BonusBalanceSettings balanceSettings, DI::SignalBus& signalBus,
        Engine::ILog& log);
  ~Bonus() override;

  BonusPlayerSettings& Settings() override { return _settings; }
  const BonusBalanceSettings& BalanceSettings() const override { return _balanceSettings; }
  void Start(const Signals::StartBonusSignal& signal) override;
  void Stop(const Signals::StopBonusSignal& signal) override;
  void Cancel(const Signals::CancelBonusSignal& signal) override;
  std::string GetBonusIcon() const override { return _settings.Icon(); }
  float GetLastTime() const override { return 0; }
  float GetNormalLastTime() const override { return 0; }
  void Tick() override {}
  void Dispose() override;

 protected:
  // The stop of a bonus that was running: what using it means for this kind.
  virtual void OnStop() {}
  void ChangeState(BonusState state);
  const BonusPlayerSettings& Record() const { return _settings; }
  DI::SignalBus& _signalBus;

 private:
  BonusPlayerSettings _settings;
  BonusBalanceSettings _balanceSettings;
  Engine::ILog& _log;
  DI::Subscription _start;
  DI::Subscription _stop;
  DI::Subscription _cancel;
};

}  // namespace Game::Managers::BonusManager
