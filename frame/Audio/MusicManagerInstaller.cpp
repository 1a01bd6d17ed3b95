#include "frame/Audio/MusicManagerInstaller.h"

#include <memory>
#include <random>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Audio/MusicManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::AudioManager {

MusicManagerInstaller::MusicSettings MusicManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  MusicSettings settings;
  if (!fields.Has("Settings")) return settings;
  auto f = fields.Nested("Settings");
  settings.Enabled = f.Bool("Enabled", settings.Enabled);
  settings.GameplayMusic = f.Strings("GameplayMusic");
  settings.MenuMusic = f.String("MenuMusic");
  settings.ComicsMusic = f.String("ComicsMusic");
  settings.VictoryMusic = f.String("VictoryMusic");
  return settings;
}

void MusicManagerInstaller::InstallBindings(DI::Container& container) {
  container.Bind<MusicSettings>().FromValue(_settings).WhenInjectedInto<MusicManager>();
  // Tracks are drawn from the scope's IRandom when one is bound (tests seed it), else from our own.
  auto ownRandom = std::make_shared<Engine::SeededRandom>(std::random_device{}());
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
