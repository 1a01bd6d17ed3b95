/*
 * Ties a player handle to the spawn number it had when the ref was made, and checks both on each
 * access.
 */
#include "frame/Audio/PlayableAudioRef.h"

#include "frame/Audio/PlayableAudio.h"
#include "platform/core/World.h"

namespace Game::Managers::AudioManager {

PlayableAudioRef::PlayableAudioRef(PlayableAudio& player) : _player(&player), _generation(player.SpawnGeneration()) {}

PlayableAudio* PlayableAudioRef::Get() const {
  PlayableAudio* player = _player.Get();
  // A ref made at generation 3 fails here once the player is returned, and still fails when it
  // plays again as generation 4.
  if (!player || !player->IsSpawned() || player->SpawnGeneration() != _generation) return nullptr;
  return player;
}

}  // namespace Game::Managers::AudioManager
