/*
 * Keeps players in a list that only grows and tracks the idle ones as a stack of indices into it.
 * Spawn pops an index, activates the player's object and starts the clip; Despawn does the reverse
 * and pushes the index back. Since entries are never removed or moved, an index stays valid for
 * the pool's life.
 */
#include "frame/Audio/PlayableAudioPool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Game::Managers::AudioManager {

PlayableAudio::Pool::Pool(int32_t initialSize, Factory create, Engine::Handle<Engine::GameObject> root)
    : _create(std::move(create)), _root(root) {
  for (int32_t i = 0; i < initialSize; ++i) Add();
}

PlayableAudio::Pool::~Pool() {
  // Players the world has already destroyed read as null here and are skipped.
  for (auto& handle : _players)
    if (auto* player = handle.Get()) player->GetWorld().Destroy(player->GetGameObject());
  if (auto* root = _root.Get()) root->GetWorld().Destroy(*root);
}

void PlayableAudio::Pool::Add() {
  PlayableAudio& player = _create();
  player.GetGameObject().SetActive(false);
  // Pushed before the player is appended, so the size is the new player's index: with 3 players it
  // pushes 3.
  _inactive.push_back(_players.size());
  _players.emplace_back(&player);
}

PlayableAudioRef PlayableAudio::Pool::Spawn(std::shared_ptr<const ::Audio::AudioClip> clip) {
  PlayableAudio* player = nullptr;
  // Each pass uses up one idle index; when none is left, Add supplies a fresh player.
  while (!player) {
    if (_inactive.empty()) Add();
    size_t index = _inactive.back();
    _inactive.pop_back();
    // A player whose object the world destroyed (a scene teardown) is simply left behind.
    player = _players[index].Get();
  }
  player->GetGameObject().SetActive(true);
  player->OnSpawned(std::move(clip));
  // The ref copies the spawn generation, so it must be made after OnSpawned has raised it.
  return PlayableAudioRef(*player);
}

bool PlayableAudio::Pool::Despawn(const PlayableAudioRef& ref) {
  // Get gives null for a spawn already returned, which keeps an index from being pushed twice.
  PlayableAudio* player = ref.Get();
  if (!player) return false;
  auto it = std::find_if(_players.begin(), _players.end(), [player](auto& h) { return h.Get() == player; });
  if (it == _players.end()) return false;
  player->OnDespawned();
  player->GetGameObject().SetActive(false);
  _inactive.push_back(static_cast<size_t>(it - _players.begin()));
  return true;
}

}  // namespace Game::Managers::AudioManager
