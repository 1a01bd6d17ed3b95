#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "frame/Audio/PlayableAudio.h"
#include "frame/Audio/PlayableAudioRef.h"
#include "platform/core/GameObject.h"

namespace Game::Managers::AudioManager {

// The players, made ahead so that sounds started every few frames create no objects. Spawning takes
// an idle player (the one returned last first) or makes one more when all are busy: the pool grows
// without limit. Idle players' objects are inactive. The pool owns the players' objects and destroys
// them with itself; the engine's world must still exist then.
class PlayableAudio::Pool {
 public:
  // Makes one player (its object inactive or not; the pool deactivates it).
  using Factory = std::function<PlayableAudio&()>;

  // `root`, when given, is the object the players live under; it goes with the pool.
  Pool(int32_t initialSize, Factory create, Engine::Handle<Engine::GameObject> root = {});
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // A playing player with the clip, rewound to 0.
  PlayableAudioRef Spawn(std::shared_ptr<const ::Audio::AudioClip> clip);
  // Stops the spawn and makes its player idle. A stale ref (already returned, or a player from
  // elsewhere) does nothing; returns whether it returned one.
  bool Despawn(const PlayableAudioRef& ref);

  int32_t NumActive() const { return NumTotal() - NumInactive(); }
  int32_t NumInactive() const { return static_cast<int32_t>(_inactive.size()); }
  int32_t NumTotal() const { return static_cast<int32_t>(_players.size()); }

 private:
  void Add();

  Factory _create;
  Engine::Handle<Engine::GameObject> _root;
  std::vector<Engine::Handle<PlayableAudio>> _players;
  std::vector<size_t> _inactive;
};

}  // namespace Game::Managers::AudioManager
