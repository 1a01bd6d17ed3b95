#pragma once
#include "platform/core/Math.h"
#include "platform/di/ITickable.h"
#include "platform/di/Lazy.h"

namespace Engine {
class ITime;
}
namespace Game::Managers::GameItemManager {
class IGameItemSpawner;
}

namespace Game::Managers::GameManager {

// The waypoints demo's source of spell-point stars: one star of one point every `periodSeconds` of
// scaled frame time, at a fixed spot, as a finished object would spawn it.
class StarFountain final : public DI::ITickable {
 public:
  StarFountain(DI::Lazy<GameItemManager::IGameItemSpawner> spawner, const Engine::ITime& time, Engine::Vec3 spot,
               float periodSeconds)
      : _spawner(std::move(spawner)), _time(time), _spot(spot), _periodSeconds(periodSeconds) {}

  void Tick() override;

 private:
  DI::Lazy<GameItemManager::IGameItemSpawner> _spawner;
  const Engine::ITime& _time;
  Engine::Vec3 _spot;
  float _periodSeconds;
  float _untilNext = 1;
};

}  // namespace Game::Managers::GameManager
