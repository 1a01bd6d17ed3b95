/*
 * Reads the authored music settings and binds the single MusicManager. ReadSettings fills a
 * settings record through the field table; InstallBindings offers that record to MusicManager
 * alone and builds the manager from the container's loader, audio manager and signal bus.
 */
#include "frame/Audio/MusicManagerInstaller.h"

#include <memory>
#include <random>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Audio/MusicManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::AudioManager {

const Engine::FieldTable<MusicManagerInstaller::MusicSettings>& MusicManagerInstaller::MusicSettings::Fields() {
  static const Engine::FieldTable<MusicSettings> table{
      {"Enabled", &MusicSettings::Enabled},
      {"GameplayMusic", &MusicSettings::GameplayMusic},
      {"MenuMusic", &MusicSettings::MenuMusic},
      {"ComicsMusic", &MusicSettings::ComicsMusic},
      {"VictoryMusic", &MusicSettings::VictoryMusic},
  };
  return table;
}

MusicManagerInstaller::MusicSettings MusicManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  MusicSettings settings;
  // Without a "Settings" entry the record keeps its default values.
  if (fields.Has("Settings")) Engine::Read(settings, fields.Nested("Settings"));
  return settings;
}

void MusicManagerInstaller::InstallBindings(DI::Container& container) {
  container.Bind<MusicSettings>().FromValue(_settings).WhenInjectedInto<MusicManager>();
  // Tracks are drawn from the scope's IRandom when one is bound (tests seed it), else from our own.
  auto ownRandom = std::make_shared<Engine::SeededRandom>(std::random_device{}());
  // MusicManager keeps only a reference to its random source, so the fallback generator must
  // outlive this function. The lambda shares its ownership for that reason; a local generator
  // would leave the manager with a dangling reference.
  container.BindInterfacesAndSelfTo<MusicManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([ownRandom](DI::Resolver& r) {
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        return std::make_unique<MusicManager>(r.Resolve<IAudioLoader>(), r.Resolve<AudioManager>(),
                                              r.Resolve<MusicSettings>(), r.Resolve<DI::SignalBus>(),
                                              random ? *random : *ownRandom);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::AudioManager
