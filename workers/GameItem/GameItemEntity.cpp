/*
 * Runs the shared life of a pooled map item: Load fills the authored fields, Construct fetches the
 * services and requests the sound, and from then on spawning and despawning play their effects.
 * The clip arrives through a callback, so an item collected before that stays silent. The effect
 * player and the audio manager may be null, so the code checks them before use.
 */
#include "workers/GameItem/GameItemEntity.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/AlignManager/AlignManager.h"
#include "workers/GameItemManager/IGameItemSpawner.h"

namespace Game::Entities::GameItem {

namespace {

struct ItemFields {
  static const Engine::FieldTable<GameItemEntity>& Get() {
    // Built on the first call and shared by the items loaded after it.
    static const Engine::FieldTable<GameItemEntity> table{
        {"GameItem", &GameItemEntity::GameItem, {{"Star", EGameItem::Star}}},
        {"FXSettings", &GameItemEntity::FXSettings},
        {"AudioSettings", &GameItemEntity::AudioSettings},
    };
    return table;
  }
};

}  // namespace

void GameItemEntity::Load(GameItemEntity& item, const Engine::FieldReader& fields) {
  Engine::Read(static_cast<MapEntity&>(item), fields);
  ItemFields::Get().Read(item, fields);
}

void GameItemEntity::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  _signalBus = &resolver.Resolve<DI::SignalBus>();
  _gameItemSpawner = &resolver.Resolve<Managers::GameItemManager::IGameItemSpawner>();
  _fxPlayer = resolver.TryResolve<FX::IFXPlayer>();
  _audioManager = resolver.TryResolve<Managers::AudioManager::AudioManager>();
  if (AudioSettings.Interaction.empty()) return;
  if (auto* loader = resolver.TryResolve<Managers::AudioManager::IAudioLoader>()) {
    // The clip may arrive after the item is gone. The callback carries its own token and asks it
    // first, since storing the clip through a dead `this` would write into freed memory.
    loader->LoadAudioClipAsync(AudioSettings.Interaction,
                               [this, alive = _life.Token()](std::shared_ptr<const ::Audio::AudioClip> clip) {
                                 if (alive.IsAlive()) _interactionClip = std::move(clip);
                               });
  }
}

void GameItemEntity::OnSpawn(const Settings& settings) {
  _currentSettings = settings;
  // The move and the realign come before the effect because PlayEffect reads the item's position
  // when called; played earlier, it would show where the pooled item last stood.
  GetTransform().SetPosition(settings.Position);
  Managers::AlignManager::AlignManager::Realign(*this);
  PlayEffect(FXSettings.OnStarted);
}

Engine::Vec3 GameItemEntity::GetPosition() const { return GetGameObject().Position(); }

Engine::Prefab GameItemEntity::GetPrefab() const { return _currentSettings.Template; }

void GameItemEntity::OnDespawn() { PlayEffect(FXSettings.OnFinished); }

void GameItemEntity::OnInteraction() {
  if (!_audioManager || !_interactionClip) return;
  _audioManager->Play(_interactionClip, Managers::AudioManager::EPlayMode::Single, 0, false,
                      Managers::AudioManager::EMixer::Sound, true);
}

void GameItemEntity::PlayEffect(const Engine::Prefab& effect) {
  if (!effect || !_fxPlayer) return;
  // For example, an item at (3, 1, 5) gets its effect at (3, 1, 3).
  const FX::VectorPositionProvider at(GetPosition() + Engine::Vec3{0, 0, -2});
  _fxPlayer->Play(effect, at, -1);
}

}  // namespace Game::Entities::GameItem
