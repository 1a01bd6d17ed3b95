#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <memory>

#include "workers/AlignManager/MapEntity.h"

namespace Animation {
class Animator;
}
namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Entities::Environment {

// Bubbles rising from water: every so often its animator plays "Bubbles" again. It never pauses.
class Bubble : public MapEntity {
 public:
  struct Settings {
    float Time1 = 1;  // seconds between two plays, drawn between the two
    float Time2 = 3;
    float Speed = 1;  // the animator's speed
    float GetRandomTime(Engine::IRandom& random) const;
    static const Engine::FieldTable<Settings>& Fields();
  };

  Bubble();
  ~Bubble() override;

  // Authored as "Settings".
  Settings _settings;

  void Construct(DI::Resolver& resolver) override;
  // The animator found below the object by its installer, for this bubble only.
  void Construct(Animation::Animator* animator, Engine::IRandom* random);
  void Tick() override;

  float Timeout() const { return _timeout; }

  static const Engine::FieldTable<Bubble>& Fields();

 private:
  Animation::Animator* _animator = nullptr;
  Game::Helpers::RandomSource _random;
  float _timeout = -1;
};

}  // namespace Game::Entities::Environment
