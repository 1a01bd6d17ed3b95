/*
 * Reads the authored bonus settings and turns them into bindings. ReadSettings makes one pair of
 * player and balance records per list entry; InstallBindings splits those pairs into two vectors
 * that BonusManager receives whole. The signals are declared before the services that use them are
 * bound. Two factories, differing only in installer and id, let BonusManager ask for each bonus in
 * a scope of its own. The bindings hold the log by reference, so it has to outlive the container.
 */
#include "rules/BonusManager/BonusManagerInstaller.h"

#include "kernel/BonusManager/ICancelAviability.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/BonusAviabilityHandler.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BonusManager/BonusScope.h"
#include "rules/BonusManager/CancelBonusInstaller.h"
#include "rules/BonusManager/HammerBonusInstaller.h"
#include "rules/BonusManager/Signals/BonusAcquireSignal.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "rules/BonusManager/Signals/BonusSpentSignal.h"
#include "rules/BonusManager/Signals/HammerBonusApplied.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/Helpers/ListFields.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::BonusManager {

namespace {
// The authored spelling of each kind, used to read the "Type" field: "CancelTask" gives
// BonusType::CancelTask. Changing a string here changes what the settings data has to say.
const std::initializer_list<std::pair<std::string_view, BonusType>> TypeNames{
    {"Acceleration", BonusType::Acceleration},
    {"QuickResourceRecovery", BonusType::QuickResourceRecovery},
    {"MultifunctionalHammer", BonusType::MultifunctionalHammer},
    {"CancelTask", BonusType::CancelTask}};
}  // namespace

BonusManagerInstaller::InstallerSettings BonusManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  InstallerSettings settings;
  Helpers::ReadList(fields, "Settings", [&](const Engine::FieldReader& pair) {
    BonusSettings bonus;
    // An entry without this section still counts: its player record keeps the defaults of
    // BonusPlayerSettings, and the pair is added to the list all the same.
    if (pair.Has("PlayerSettings")) {
      Engine::FieldReader player = pair.Nested("PlayerSettings");
      bonus.PlayerSettings.CountBonus = player.Int("CountBonus", 0);
      bonus.PlayerSettings.Type = player.Enum("Type", BonusType::Acceleration, TypeNames);
      bonus.PlayerSettings.State =
          player.Enum("State", BonusState::Stop, {{"Stop", BonusState::Stop}, {"Start", BonusState::Start}});
    }
    if (pair.Has("BalanceSettings")) {
      Engine::FieldReader balance = pair.Nested("BalanceSettings");
      bonus.BalanceSettings.UnlockLevel = balance.Int("UnlockLevel", 0);
      bonus.BalanceSettings.Time = balance.Float("Time", 0);
      // Falls back to 1, which is neutral in a multiplication, where the count, level and time
      // fall back to 0.
      bonus.BalanceSettings.Multiplier = balance.Float("Multiplier", 1);
    }
    settings.Settings.push_back(bonus);
  });
  return settings;
}

void BonusManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::StartBonusSignal>();
  bus.DeclareSignal<Signals::StopBonusSignal>();
  bus.DeclareSignal<Signals::CancelBonusSignal>();
  // Checked first because this signal may already be declared on the bus when the installer runs;
  // the others are declared here without asking.
  if (!bus.IsDeclared<Signals::UpdateBonusSignal>()) bus.DeclareSignal<Signals::UpdateBonusSignal>();
  bus.DeclareSignal<Signals::BonusCountChangedSignal>();
  bus.DeclareSignal<Signals::BonusAcquireSignal>();
  bus.DeclareSignal<Signals::BonusSpentSignal>();
  bus.DeclareSignal<Signals::HammerBonusApplied>();

  std::vector<BonusPlayerSettings> defaults;
  std::vector<BonusBalanceSettings> balances;
  // Taken by value because AssociateType writes to the pair, so _settings stays as it was read.
  // The balance section has no type field and borrows the player's: a pair read as CancelTask puts
  // a CancelTask record at the same index of both vectors.
  for (BonusSettings pair : _settings.Settings) {
    pair.AssociateType();
    defaults.push_back(pair.PlayerSettings);
    balances.push_back(pair.BalanceSettings);
  }
  Engine::ILog& log = _context.Engine.Log();
  // Each bonus gets a scope of its own under this one, built by its installer.
  container
      .BindFactory<BonusScope, BonusPlayerSettings, BonusBalanceSettings>(
          [&log](DI::Resolver& r, BonusPlayerSettings player, BonusBalanceSettings balance) {
            // This local installer may end with the call, because the binding it makes captures
            // copies of both records.
            HammerBonusInstaller installer(player, balance, log);
            return BonusScope::Create(r.Scope(), installer);
          })
      .WithId(BonusManager::HammerFactoryId);
  container
      .BindFactory<BonusScope, BonusPlayerSettings, BonusBalanceSettings>(
          [&log](DI::Resolver& r, BonusPlayerSettings player, BonusBalanceSettings balance) {
            CancelBonusInstaller installer(player, balance, log);
            return BonusScope::Create(r.Scope(), installer);
          })
      .WithId(BonusManager::CancelFactoryId);
  container.BindInterfacesAndSelfTo<BonusManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([defaults, balances, &log](DI::Resolver& r) {
        // Both factories have the same C++ type, so a swap would still compile: the ids must
        // follow the constructor's order, the hammer's first and the cancel bonus's second.
        return std::make_unique<BonusManager>(
            r.Resolve<SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(), defaults, balances,
            r.Resolve<BonusManager::BonusScopeFactory>(BonusManager::HammerFactoryId),
            r.Resolve<BonusManager::BonusScopeFactory>(BonusManager::CancelFactoryId), log);
      })
      .AsSingle()
      .NonLazy();
  container.BindInterfacesAndSelfTo<BonusAviabilityHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // The first two services are optional, hence TryResolve; the signal bus is required.
        return std::make_unique<BonusAviabilityHandler>(r.TryResolve<InteractableManager::IInteractableManager>(),
                                                        r.TryResolve<ICancelAviability>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::BonusManager
