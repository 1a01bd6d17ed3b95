/*
 * Wires up the audio services in one container: the signal bus, a clip loader, the UI sound
 * handler, the player pool, the two mixer groups and AudioManager. The prefab and mixer groups are
 * checked before anything is bound, so bad scene data throws with the container untouched. Most
 * objects are made later by the bound factories, which resolve what they need at that time, so the
 * order of the bindings is not the order of construction. The factories capture the engine and the
 * tween system by reference, and both have to outlive them.
 */
#include "frame/Audio/AudioManagerInstaller.h"

#include <memory>
#include <random>

#include "frame/Audio/AudioLoaderBundle.h"
#include "frame/Audio/AudioLoaderPackaged.h"
#include "frame/Audio/AudioManager.h"
#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/AudioUIHandler.h"
#include "frame/Audio/MusicManager.h"
#include "frame/Audio/PlayableAudio.h"
#include "frame/Audio/PlayableAudioPool.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Audio/Signals/UIAudioPlaySignalMusicCrowdingOut.h"
#include "frame/GameManager/GamePauseManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "services/PackManager/IBundleProvider.h"

namespace Game::Managers::AudioManager {

namespace {
// These ids tell apart two bindings of the same type; the bindings and AudioManager's factory have
// to use the same ones.
constexpr const char* SoundMixerId = "SoundMixer";
constexpr const char* MusicMixerId = "MusicMixer";

::Audio::AudioMixerGroup& Group(::Audio::AudioSystem& audio, const std::string& name, const char* field,
                                const char* parameter) {
  ::Audio::AudioMixerGroup* group = audio.Mixer().FindGroup(name);
  if (!group) throw Engine::SceneDataError(std::string("AudioManagerInstaller: ") + field + ": no mixer group \"" + name + "\"");
  float decibels = 0;
  // The value read is discarded. The call only tests that the parameter exists, since AudioManager
  // later sets it by name whenever the settings change.
  if (!group->Mixer().GetFloat(parameter, decibels))
    throw Engine::SceneDataError(std::string("AudioManagerInstaller: ") + field + ": the mixer of \"" + name +
                                 "\" exposes no \"" + parameter + "\"");
  return *group;
}
}  // namespace

AudioManagerInstaller::Settings AudioManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void AudioManagerInstaller::InstallBindings(DI::Container& container) {
  if (!_settings.PlayablePrefab) throw Engine::SceneDataError("AudioManagerInstaller: PlayablePrefab is not set");
  ::Audio::AudioMixerGroup& sound = Group(_audio, _settings.SoundMixer, "SoundMixer", "SoundVolume");
  ::Audio::AudioMixerGroup& music = Group(_audio, _settings.MusicMixer, "MusicMixer", "MusicVolume");
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // A local copy lets the pool's factory capture the prefab by value, without holding on to this
  // installer.
  Engine::Prefab prefab = _settings.PlayablePrefab;

  // 1.
  DI::SignalBusInstaller::Install(container);
  // The bus can be resolved only after the install step above, and both UI signals are declared on
  // it before AudioUIHandler's factory can run.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::UIAudioPlaySignal>();
  bus.DeclareSignal<Signals::UIAudioPlaySignalMusicCrowdingOut>();

  // 2. The clips come from the common bundle; a set-up without content delivery reads the same
  // paths from the packaged data.
  if (container.HasBinding<PackManager::IBundleProvider>()) {
    // Either branch binds its loader as IAudioLoader, so AudioUIHandler's factory does not depend
    // on which was chosen. Binding IDisposable too exposes Dispose to the scope, which is what
    // makes the loader drop late callbacks.
    container.BindInterfacesAndSelfTo<AudioLoaderBundle, IAudioLoader, DI::IDisposable>()
        .FromMethod([&engine](DI::Resolver& r) {
          return std::make_unique<AudioLoaderBundle>(r.Resolve<PackManager::IBundleProvider>(), engine.Log());
        })
        .AsSingle()
        .NonLazy();
  } else {
    container.BindInterfacesAndSelfTo<AudioLoaderPackaged, IAudioLoader, DI::IDisposable>()
        .FromMethod([&engine](DI::Resolver&) {
          return std::make_unique<AudioLoaderPackaged>(engine.PackagedData(), engine.Async(), engine.Log());
        })
        .AsSingle()
        .NonLazy();
  }
  container.BindInterfacesAndSelfTo<AudioUIHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // MusicManager is looked up when the handler calls the function, not while the handler is
        // being built, so it need not be resolvable before then. The lambda keeps the scope's
        // address because the resolver is only a parameter of this factory; the scope must still
        // exist at each call.
        DI::Container* scope = &r.Scope();
        return std::make_unique<AudioUIHandler>(r.Resolve<IAudioLoader>(), r.Resolve<AudioManager>(),
                                                r.Resolve<DI::SignalBus>(),
                                                [scope]() -> MusicManager& { return scope->Resolve<MusicManager>(); });
      })
      .AsSingle()
      .NonLazy();

  // 3. Players live under one object kept across scenes. Positions are drawn from the scope's
  // IRandom when one is bound, else from our own.
  auto ownRandom = std::make_shared<Engine::SeededRandom>(std::random_device{}());
  // Not marked NonLazy: the pool and its root object come into being at the first resolve, which
  // AudioManager's factory makes.
  container.Bind<PlayableAudio::Pool>()
      .FromMethod([&engine, &tweens, prefab, ownRandom](DI::Resolver& r) {
        auto& world = engine.GetWorld();
        Engine::GameObject& root = world.Create("PlayableAudioPool");
        // The players are created under this root, so keeping it keeps them when the scene
        // changes.
        world.KeepAcrossScenes(root);
        Engine::Handle<Engine::GameObject> parent(&root);
        DI::SignalBus* bus = r.TryResolve<DI::SignalBus>();
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        // This raw pointer may point into ownRandom. The player factory below therefore captures
        // ownRandom as well, though it never names it, and so keeps the generator alive as long as
        // the pool can create players.
        Engine::IRandom* positions = random ? random : ownRandom.get();
        return std::make_unique<PlayableAudio::Pool>(
            PoolSize, [&engine, &tweens, prefab, parent, bus, positions, ownRandom]() -> PlayableAudio& {
              Engine::GameObject& object = engine.Builder().Instantiate(*prefab, parent.Get(), {}, false);
              auto* source = object.GetInChildren<::Audio::AudioSource>(true);
              // A template without an AudioSource is noticed only here, when a player is
              // instantiated, and not in the checks at the start of the installation.
              if (!source)
                throw Engine::SceneDataError(prefab->SourcePath + ": the player template has no AudioSource");
              // The component is added to the instance's top object, even when the source was
              // found on a child.
              return object.Add<PlayableAudio>(*source, bus, tweens, *positions);
            },
            parent);
      })
      .AsSingle();

  // 4.
  container.Bind<::Audio::AudioMixerGroup>().WithId(SoundMixerId).FromInstance(sound).WhenInjectedInto<AudioManager>();
  // WhenInjectedInto limits both group bindings to AudioManager, so a plain request for a mixer
  // group elsewhere does not pick one of them up.
  container.Bind<::Audio::AudioMixerGroup>().WithId(MusicMixerId).FromInstance(music).WhenInjectedInto<AudioManager>();

  // 5.
  container.BindInterfacesAndSelfTo<AudioManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([&engine](DI::Resolver& r) {
        // The two groups have the same type, so swapping them would compile and send sounds to the
        // music group. GamePauseManager and AudioSettings are not bound in this method and have to
        // be resolvable when this factory runs.
        return std::make_unique<AudioManager>(
            r.Resolve<PlayableAudio::Pool>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<GameManager::GamePauseManager>(), r.Resolve<AudioSettings>(),
            r.Resolve<::Audio::AudioMixerGroup>(SoundMixerId), r.Resolve<::Audio::AudioMixerGroup>(MusicMixerId),
            engine.Time());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::AudioManager
