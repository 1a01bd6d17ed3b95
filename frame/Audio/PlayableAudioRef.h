#pragma once
#include <cstdint>

#include "platform/core/Object.h"

namespace Game::Managers::AudioManager {

class PlayableAudio;

// What Play hands out: one spawn of a pooled player. It reads as none once that player went back
// to its pool (even when it was spawned again since) or was destroyed, so a caller holding it can
// never fade, move or stop someone else's sound.
class PlayableAudioRef {
 public:
  PlayableAudioRef() = default;
  // The player's current spawn.
  explicit PlayableAudioRef(PlayableAudio& player);

  PlayableAudio* Get() const;
  PlayableAudio* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = PlayableAudioRef(); }
  // The same spawn of the same player (two stale refs of one spawn are equal too).
  friend bool operator==(const PlayableAudioRef& a, const PlayableAudioRef& b) {
    return a._player.Id() == b._player.Id() && a._generation == b._generation;
  }

 private:
  Engine::Handle<PlayableAudio> _player;
  uint32_t _generation = 0;
};

}  // namespace Game::Managers::AudioManager
