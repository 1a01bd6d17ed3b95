#pragma once
#include <memory>

#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/Settings/AudioSettings.h"
#include "kernel/Settings/FXSettings.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/Math.h"
#include "platform/core/SceneDataFwd.h"
#include "workers/AlignManager/MapEntity.h"
#include "workers/GameItem/EGameItem.h"
#include "workers/GameItem/IGameItem.h"

namespace Audio {
class AudioClip;
}
namespace DI {
class SignalBus;
}
namespace Engine {
class FieldReader;
}
namespace Game::FX {
class IFXPlayer;
}
namespace Game::Managers::AudioManager {
class AudioManager;
}
namespace Game::Managers::GameItemManager {
class IGameItemSpawner;
}

namespace Game::Entities::GameItem {

// What a spawn hands a game item: its worth, where it appears and the template it came from.
struct GameItemEntitySettings {
  int Count = 0;
  Engine::Vec3 Position;
  Engine::Prefab Template;
};

// A collectable item on the map, made by the game-item pool from its template: it appears where it
// is spawned with its start effect, leaves with its finish effect, and sounds its clip when it is
// collected. The kinds of item (the star) add what collecting does.
class GameItemEntity : public MapEntity,
                       public Interfaces::IGameItem,
                       public Helpers::ICustomPrefabPoolable<GameItemEntitySettings> {
 public:
  using Settings = GameItemEntitySettings;

  // Authored.
  EGameItem GameItem = EGameItem::Star;
  ::Game::Entities::Settings::FXSettings FXSettings;
  ::Game::Entities::Settings::AudioSettings AudioSettings;

  // Takes the signal bus and the spawner (both required), the effect player and the sound mixer
  // (none in a scope without them), and asks for the Interaction clip.
  void Construct(DI::Resolver& resolver) override;

  // Keeps the settings, moves to the spawn position at once at its depth, and plays OnStarted.
  void OnSpawn(const Settings& settings) override;
  Engine::Vec3 GetPosition() const override;
  // The current spawn's template, or none.
  Engine::Prefab GetPrefab() const override;
  // Plays OnFinished.
  void OnDespawn() override;
  bool IsAvailable() const override { return true; }
  // Plays the Interaction clip once.
  void OnInteraction() override;

  const Settings& CurrentSettings() const { return _currentSettings; }

  // The authored fields of a game item and of the map entity under it: "GameItem" ("Star"),
  // "FXSettings", "AudioSettings", "GoalTag", "Layer".
  static void Load(GameItemEntity& item, const Engine::FieldReader& fields);

 protected:
  // Plays `effect`, if set, without time limit, 2 units towards the viewer from the item.
  void PlayEffect(const Engine::Prefab& effect);

  DI::SignalBus* _signalBus = nullptr;
  Managers::GameItemManager::IGameItemSpawner* _gameItemSpawner = nullptr;
  FX::IFXPlayer* _fxPlayer = nullptr;
  Managers::AudioManager::AudioManager* _audioManager = nullptr;
  Settings _currentSettings;

 private:
  std::shared_ptr<const ::Audio::AudioClip> _interactionClip;
  Engine::LifetimeGuard _life;
};

}  // namespace Game::Entities::GameItem
