/*
 * Works in two steps: ReadSettings turns a scene's authored fields into a Settings value, and
 * InstallBindings later uses that value to fill the scene's container. The time values travel
 * through the container to TimeManager, while the effect prefab is handed straight to
 * IncreaseLevelTimeHandler. The three handlers each take the one TimeManager, so they act on the
 * same clock. Signals are declared first, then the objects are bound.
 */
#include "rules/TimeManager/TimeManagerInstaller.h"

#include <nlohmann/json.hpp>

#include <string>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelEnd/TimeoutHandler.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/DevModeLoseHandler.h"
#include "rules/TimeManager/IncreaseLevelTimeHandler.h"
#include "rules/TimeManager/Signals/BronzeTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeoutSignal.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeoutSignal.h"
#include "rules/TimeManager/Signals/TimeManagerInitializedSignal.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsLevelContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::TimeManager {


namespace {

// The table is built on the first call and shared afterwards, so the loop over the pairs does not
// build it again for each entry. Type is matched through ResourceTypeNames, so it is authored as a
// name, not a number.
const Engine::FieldTable<ResourceTimePair>& PairFields() {
  static const Engine::FieldTable<ResourceTimePair> table{
      {"Type", &ResourceTimePair::Type, Entities::Enums::ResourceTypeNames()},
      {"Time", &ResourceTimePair::Time},
  };
  return table;
}

TimeRestoreSettings ReadTimeRestoreSettings(const Engine::FieldReader& fields) {
  TimeRestoreSettings settings;
  // The struct's own initial values are passed as fallbacks, which keeps the defaults (1 and -1)
  // in one place, TimeRestoreSettings.h.
  settings.defaultTime = fields.Float("defaultTime", settings.defaultTime);
  settings.HiddenTime = fields.Float("HiddenTime", settings.HiddenTime);
  // Without the list the pairs stay empty, so no type has a time of its own.
  if (!fields.Has("ResourceTimePairs")) return settings;
  const nlohmann::json& pairs = fields.Raw("ResourceTimePairs");
  // The loop below indexes by position, which nlohmann::json allows on a constant value only if it
  // is an array.
  if (!pairs.is_array()) fields.Fail("ResourceTimePairs", "expected an array of {\"Type\", \"Time\"}");
  for (size_t i = 0; i < pairs.size(); ++i) {
    // The entry's label carries its zero-based position, so a message about the third pair ends in
    // "ResourceTimePairs"[2].
    Engine::FieldReader entry(pairs[i], fields.Where() + " field \"ResourceTimePairs\"[" + std::to_string(i) + "]",
                              nullptr, nullptr);
    // A new pair for each entry, so nothing read for one can carry over into the next.
    ResourceTimePair pair;
    PairFields().Read(pair, entry);
    // Pairs keep their authored order, and a type listed twice stays twice.
    settings.ResourceTimePairs.push_back(pair);
  }
  return settings;
}

}  // namespace

TimeManagerInstaller::Settings TimeManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // Both fields are optional: a missing one leaves the member as Settings initialises it.
  if (fields.Has("TimeRestoreSettings"))
    settings.TimeRestoreSettings = ReadTimeRestoreSettings(fields.Nested("TimeRestoreSettings"));
  if (fields.Has("TimeIncreaseEffect")) settings.TimeIncreaseEffect = fields.PrefabRef("TimeIncreaseEffect");
  return settings;
}

void TimeManagerInstaller::InstallBindings(DI::Container& container) {
  // The bus is resolved at once, so it must be bound before this installer runs.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::TimeManagerInitializedSignal>();
  bus.DeclareSignal<Signals::GoldTimeoutSignal>();
  bus.DeclareSignal<Signals::ThirtySecondTimeoutSignal>();
  bus.DeclareSignal<Signals::TimeoutSignal>();
  bus.DeclareSignal<Signals::GoldTimeRestoreSignal>();
  bus.DeclareSignal<Signals::ThirtySecondTimeRestoreSignal>();
  bus.DeclareSignal<Signals::BronzeTimeRestoreSignal>();
  bus.DeclareSignal<Signals::IncreaseLevelTimeSignal>();

  Engine::Engine& engine = _context.Engine;
  // TimeManager keeps a reference to these settings, not a copy, so the bound value has to live as
  // long as it does.
  container.Bind<TimeRestoreSettings>().FromValue(_settings.TimeRestoreSettings).WhenInjectedInto<TimeManager>();
  // The factory captures the engine, not this installer, and takes the clock and the log from it.
  // The argument order must follow TimeManager's constructor.
  container.BindInterfacesAndSelfTo<TimeManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<TimeManager>(
            r.Resolve<DI::SignalBus>(), r.Resolve<TimeRestoreSettings>(), r.Resolve<GameManager::IGameManager>(),
            r.Resolve<GameManager::GamePauseManager>(), r.Resolve<LevelSettingsManager::LevelSettingsManager>(),
            r.Resolve<ResourceManager::ResourceManager>(), r.Resolve<AudioManager::AudioManager>(),
            r.Resolve<AudioManager::IAudioLoader>(), r.Resolve<Analytics::IGameAnalyticsGroup>(),
            r.Resolve<Analytics::AnalyticsGlobalContext>(), r.Resolve<Analytics::AnalyticsLevelContext>(),
            r.Resolve<SaveManager::ISaveManager>(), engine.Time(), engine.Log());
      })
      .AsSingle()
      .NonLazy();
  // Resolving TimeManager in the factory makes sure the timer exists before its handler. The
  // puzzle manager is wrapped in DI::Lazy instead of being resolved while the handler is built.
  container.BindInterfacesAndSelfTo<LevelEnd::TimeoutHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<LevelEnd::TimeoutHandler>(
            r.Resolve<GameManager::IGameManager>(), r.Resolve<UI::Windows::IWindowManager>(), r.Resolve<TimeManager>(),
            r.Resolve<SaveManager::ISaveManager>(), r.Resolve<ResourceManager::ResourceManager>(),
            DI::Lazy<PuzzleManager::IPuzzleManager>(r), r.Resolve<LevelSettingsManager::LevelSettingsManager>(),
            r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  // Copied into a local so that the factory holds its own prefab value and does not reach back
  // into _settings.
  Engine::Prefab effect = _settings.TimeIncreaseEffect;
  container.BindInterfacesAndSelfTo<IncreaseLevelTimeHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([effect](DI::Resolver& r) {
        return std::make_unique<IncreaseLevelTimeHandler>(
            r.Resolve<TimeManager>(), r.Resolve<GameManager::IGameManager>(),
            r.Resolve<AsyncManager::AsyncManager>(), DI::Lazy<FX::IFXPlayer>(r), effect,
            DI::Lazy<UI::IUITimeDisplay>(r), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  // The handler needs nothing but resolved objects, so DI::Make lists their types in place of a
  // written-out factory.
  container.BindInterfacesAndSelfTo<DevModeLoseHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<DevModeLoseHandler, TimeManager, UI::Windows::IWindowManager, DI::SignalBus>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::TimeManager
