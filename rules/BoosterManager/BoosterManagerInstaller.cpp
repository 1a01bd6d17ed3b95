/*
 * Turns authored booster fields into settings and wires the booster objects in two scopes. In each
 * installer ReadSettings parses the data first, and InstallBindings uses the stored result to
 * declare signals and register factories for the objects. The first installer serves the player's
 * counts and the choice for a level start, the second the level scene where spent boosters take
 * effect. The two sides meet on the signal bus: the scene handler listens for
 * BoostersStartAppliedSignal and answers with BoostersStopAppliedSignal, both declared by the
 * first installer.
 */
#include "rules/BoosterManager/BoosterManagerInstaller.h"

#include "frame/SceneManager/SceneManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/FXBoosters/IFXAdditionalWorkerManager.h"
#include "kernel/FXBoosters/IFXStartPack.h"
#include "kernel/FXBoosters/IFXUpgradeBuilding.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/InteractionBar/IInteractionBarManager.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BoosterManager/BoosterHandler.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/BoosterManager/BoosterSceneHandler.h"
#include "rules/BoosterManager/IBoosterSelection.h"
#include "rules/BoosterManager/Signals/BoosterAcquireSignal.h"
#include "rules/BoosterManager/Signals/BoosterAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoosterCountChangedSignal.h"
#include "rules/BoosterManager/Signals/BoosterSpentSignal.h"
#include "rules/BoosterManager/Signals/BoostersStartAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoostersStopAppliedSignal.h"
#include "rules/BoosterManager/Signals/FXUpgradeBuildingSignal.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/Helpers/ListFields.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::BoosterManager {

namespace {

using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;

// Spellings that the "Type" field is matched against; a new kind needs a row here before authored
// data can name it.
const std::initializer_list<std::pair<std::string_view, BoosterType>> TypeNames{
    {"None", BoosterType::None},
    {"Acceleration", BoosterType::Acceleration},
    {"StartPack", BoosterType::StartPack},
    {"UpgradeBuildings", BoosterType::UpgradeBuildings}};

// Builds the name table for an enum numbered like EResourceType. The row index is cast to E, so
// value 0 of E takes the name of resource 0, value 1 that of resource 1, and so on.
// EResourceEffectType is read by the same names, which is right only while both enums keep the
// same numbering.
template <typename E>
std::vector<std::pair<std::string_view, E>> ResourceNames() {
  // The returned string_views point into these strings, so the vector is static and stays
  // unchanged once built; with a plain local the views would dangle.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    // SpellPoint is the upper bound, so a resource numbered after it has no name here until the
    // bound is moved.
    for (int32_t v = 0; v <= static_cast<int32_t>(EResourceType::SpellPoint); ++v)
      all.push_back(Entities::Enums::ToString(static_cast<EResourceType>(v)));
    return all;
  }();
  std::vector<std::pair<std::string_view, E>> table;
  for (size_t v = 0; v < names.size(); ++v) table.emplace_back(names[v], static_cast<E>(v));
  return table;
}

}  // namespace

// Appends one record per list entry, in authored order, even when an entry lacks one or both
// blocks; a missing block keeps the defaults of its struct. The type of the balance record is not
// read: InstallBindings derives it from the player record.
BoosterManagerInstaller::Settings BoosterManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  Helpers::ReadList(fields, "BoosterSettings", [&](const Engine::FieldReader& pair) {
    ::Game::Managers::BoosterManager::BoosterSettings booster;
    if (pair.Has("PlayerSettings")) {
      Engine::FieldReader player = pair.Nested("PlayerSettings");
      booster.PlayerSettings.Type = player.Enum("Type", BoosterType::None, TypeNames);
      booster.PlayerSettings.CountBooster = player.Int("CountBooster", 0);
    }
    if (pair.Has("BalanceSettings"))
      booster.BalanceSettings.UnlockLevel = pair.Nested("BalanceSettings").Int("UnlockLevel", 0);
    settings.BoosterSettings.push_back(booster);
  });
  return settings;
}

void BoosterManagerInstaller::InstallBindings(DI::Container& container) {
  // The bus is resolved during the install itself, so it has to be bound before this installer
  // runs.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::BoosterCountChangedSignal>();
  bus.DeclareSignal<Signals::BoosterAcquireSignal>();
  bus.DeclareSignal<Signals::BoosterSpentSignal>();
  bus.DeclareSignal<Signals::BoosterAppliedSignal>();
  bus.DeclareSignal<Signals::BoostersStartAppliedSignal>();
  bus.DeclareSignal<Signals::BoostersStopAppliedSignal>();
  // The booster step fires it from the application scope; every scope hears it from here.
  bus.DeclareSignal<BonusManager::Signals::UpdateBonusSignal>();

  std::vector<BoosterPlayerSettings> defaults;
  std::vector<BoosterBalanceSettings> balances;
  // Each pair is taken by value, since AssociateType writes to it and _settings stays as read. An
  // authored StartPack with CountBooster 2 and UnlockLevel 5 gives {StartPack, 2} in defaults and
  // {StartPack, 5} in balances, at the same index in both.
  for (::Game::Managers::BoosterManager::BoosterSettings pair : _settings.BoosterSettings) {
    pair.AssociateType();
    defaults.push_back(pair.PlayerSettings);
    balances.push_back(pair.BalanceSettings);
  }
  Engine::ILog& log = _context.Engine.Log();
  // The factory outlives this call, so it holds its own copies of both lists. The log is captured
  // by reference to the engine's object, not to the local name, and stays valid as long as the
  // engine's log does.
  container.BindInterfacesAndSelfTo<BoosterManager, DI::IInitializable, DI::IDisposable, IBoosterSelection>()
      .FromMethod([defaults, balances, &log](DI::Resolver& r) {
        return std::make_unique<BoosterManager>(r.Resolve<SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(),
                                                defaults, balances, r.Resolve<Analytics::IGameAnalyticsGroup>(), log);
      })
      .AsSingle()
      .NonLazy();
  container.BindInterfacesAndSelfTo<BoosterHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<BoosterHandler>(r.Resolve<DI::SignalBus>()); })
      .AsSingle()
      .NonLazy();
}

BoosterSceneHandlerInstaller::Settings BoosterSceneHandlerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // Without the block the defaults of Settings stand: an empty start pack and a factor of 1.5.
  if (!fields.Has("BoosterSettings")) return settings;
  Engine::FieldReader booster = fields.Nested("BoosterSettings");
  settings.AccelerationMultiplier = booster.Float("AccelerationMultiplier", settings.AccelerationMultiplier);
  Helpers::ReadList(booster, "StartPack", [&](const Engine::FieldReader& stack) {
    Entities::ResourceStack resource;
    resource.ResourceCount = stack.Int("ResourceCount", 1);
    resource.ResourceType = stack.Enum("ResourceType", EResourceType::Food, ResourceNames<EResourceType>());
    // An entry without EffectType takes the effect with the same number as its resource. One that
    // names only "Food" thus becomes one Food with the effect value equal to Food's.
    resource.EffectType = stack.Enum("EffectType", static_cast<EResourceEffectType>(resource.ResourceType),
                                     ResourceNames<EResourceEffectType>());
    settings.StartPack.push_back(resource);
  });
  return settings;
}

void BoosterSceneHandlerInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::FXUpgradeBuildingSignal>();
  BoosterSceneHandler::Settings settings{_settings.StartPack, _settings.AccelerationMultiplier};
  Engine::ILog& log = _context.Engine.Log();
  // The collaborators are resolved when the factory runs, not during the install, so their
  // bindings need not precede this one.
  container.BindInterfacesAndSelfTo<BoosterSceneHandler, DI::IDisposable>()
      .FromMethod([settings, &log](DI::Resolver& r) {
        // Filled by position, so the order has to match the fields of Collaborators. The
        // references come from Resolve because the handler can't work without them; the level's
        // registries and effects come from TryResolve as pointers, and the handler checks those it
        // uses for null.
        BoosterSceneHandler::Collaborators c{r.Resolve<AsyncManager::AsyncManager>(),
                                             r.Resolve<SceneManager::SceneManager>(),
                                             r.Resolve<UI::Windows::IWindowManager>(),
                                             r.Resolve<DI::SignalBus>(),
                                             log,
                                             r.TryResolve<BuildingManager::BuildingManager>(),
                                             r.TryResolve<InteractableManager::IInteractableManager>(),
                                             r.TryResolve<WorkerManager::IWorkerManager>(),
                                             r.TryResolve<UI::InteractionBar::IInteractionBarManager>(),
                                             r.TryResolve<FX::IFXStartPack>(),
                                             r.TryResolve<FX::IFXAdditionalWorkerManager>(),
                                             r.TryResolve<FX::IFXUpgradeBuilding>()};
        return std::make_unique<BoosterSceneHandler>(c, settings);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::BoosterManager
