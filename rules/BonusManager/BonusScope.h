#pragma once
#include <memory>

#include "kernel/BonusManager/BonusPlayerSettings.h"

namespace DI {
class Container;
class Installer;
}  // namespace DI

namespace Game::Managers::BonusManager {

class IBonus;

// One bonus in a scope of its own, under the scope that asked for it: the bonus's installer binds it
// there, and the bonus goes when the scope does. Dropping this disposes the scope.
//
// The parent disposes its sub-scopes before its own services, so the manager that keeps the bonuses
// may outlive them by a moment (its last save runs then): the record the bonus held when its scope
// went is kept here for that.
class BonusScope {
 public:
  // A sub-scope of `parent` with the bindings of `installer`, initialised. The installer must bind an
  // IBonus into the sub-scope itself (std::logic_error otherwise).
  static std::unique_ptr<BonusScope> Create(DI::Container& parent, DI::Installer& installer);
  ~BonusScope();
  BonusScope(const BonusScope&) = delete;
  BonusScope& operator=(const BonusScope&) = delete;

  bool IsAlive() const;
  // The bonus; std::logic_error once its scope is gone.
  IBonus& Bonus() const;
  // The bonus's live record, or the one it held when its scope went.
  BonusPlayerSettings Record() const;
  // The frame step of the scope's services (the bonus's among them), while it lives.
  void Tick();

 private:
  class RecordKeeper;
  BonusScope() = default;

  std::unique_ptr<DI::Container> _scope;
  IBonus* _bonus = nullptr;
  BonusPlayerSettings _lastRecord;
};

}  // namespace Game::Managers::BonusManager
