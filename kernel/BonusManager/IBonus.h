#pragma once
#include <string>

#include "kernel/BonusManager/BonusPlayerSettings.h"
#include "platform/di/ITickable.h"

namespace Game::Managers::BonusManager {

namespace Signals {
struct StartBonusSignal;
struct StopBonusSignal;
struct CancelBonusSignal;
}  // namespace Signals

// One bonus kind: the player's record and the authored rules, and its start, stop and cancel. The
// bonuses belong to the level rules; the bonus slots and the icon locator show them through this.
class IBonus : public DI::ITickable {
 public:
  // The live saved record.
  virtual BonusPlayerSettings& Settings() = 0;
  virtual const BonusBalanceSettings& BalanceSettings() const = 0;
  virtual void Start(const Signals::StartBonusSignal& signal) = 0;
  virtual void Stop(const Signals::StopBonusSignal& signal) = 0;
  virtual void Cancel(const Signals::CancelBonusSignal& signal) = 0;
  // The name of the bonus's icon: its BonusType name.
  virtual std::string GetBonusIcon() const = 0;
  // Above 0 while the bonus runs (1 while a hammer is armed).
  virtual float GetLastTime() const = 0;
  virtual float GetNormalLastTime() const = 0;
};

}  // namespace Game::Managers::BonusManager
