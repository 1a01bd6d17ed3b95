/*
 * Counts down frame time and spawns one star whenever the count runs out.
 */
#include "workers/demo/StarFountain.h"

#include "platform/core/Time.h"
#include "workers/GameItem/EGameItem.h"
#include "workers/GameItemManager/IGameItemSpawner.h"

namespace Game::Managers::GameManager {

void StarFountain::Tick() {
  _untilNext -= _time.DeltaTime();
  if (_untilNext > 0) return;
  // Adding keeps the overshoot: at -0.1 with a period of 3, the next wait is 2.9.
  _untilNext += _periodSeconds;
  _spawner->SpawnItem(Entities::GameItem::EGameItem::Star, _spot, 1);
}

}  // namespace Game::Managers::GameManager
