#include "rules/BonusManager/BonusScope.h"

#include <stdexcept>

#include "kernel/BonusManager/IBonus.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Installer.h"

namespace Game::Managers::BonusManager {

// Bound first in the bonus's scope, so disposed last: by then the bonus has let go of its signals
// and its record is final, and the bonus itself is not yet destroyed.
class BonusScope::RecordKeeper final : public DI::IDisposable {
 public:
  explicit RecordKeeper(BonusScope& owner) : _owner(owner) {}
  void Dispose() override {
    if (_owner._bonus) _owner._lastRecord = _owner._bonus->Settings();
    _owner._bonus = nullptr;
  }

 private:
  BonusScope& _owner;
};

std::unique_ptr<BonusScope> BonusScope::Create(DI::Container& parent, DI::Installer& installer) {
  std::unique_ptr<BonusScope> scope(new BonusScope());
  scope->_scope = parent.CreateChild();
  DI::Container& container = *scope->_scope;
  BonusScope* owner = scope.get();
  container.Bind<RecordKeeper>()
      .FromMethod([owner](DI::Resolver&) { return std::make_unique<RecordKeeper>(*owner); })
      .AsSingle()
      .NonLazy();
  container.Install(installer);
  if (!container.HasLocalBinding<IBonus>()) throw std::logic_error("A bonus installer bound no bonus into its scope");
  container.Initialize();
  scope->_bonus = &container.Resolve<IBonus>();
  return scope;
}

BonusScope::~BonusScope() {
  // The scope's Dispose rethrows a failing Dispose; a destructor may not, so the container's own
  // destructor (which swallows) ends it.
  _scope.reset();
}

bool BonusScope::IsAlive() const { return _bonus != nullptr; }

IBonus& BonusScope::Bonus() const {
  if (!_bonus) throw std::logic_error("The bonus " + ToString(_lastRecord.Type) + " is gone with its scope");
  return *_bonus;
}

BonusPlayerSettings BonusScope::Record() const { return _bonus ? _bonus->Settings() : _lastRecord; }

void BonusScope::Tick() {
  if (_bonus) _scope->Tick();
}

}  // namespace Game::Managers::BonusManager
