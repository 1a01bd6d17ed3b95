/*
 * Ties a map entity to the depth sorter over its lifetime. Construct takes the sorter and its
 * lifetime token, Initialize registers, and OnDestroyed unregisters; without a sorter in the scope
 * the last two do nothing.
 */
#include "workers/AlignManager/MapEntity.h"

#include "platform/core/FieldTable.h"
#include "platform/di/Resolver.h"
#include "workers/AlignManager/AlignManager.h"

namespace Game::Entities {

const Engine::FieldTable<MapEntity>& MapEntity::Fields() {
  using enum Components::EVirtualLayer;
  static const Engine::FieldTable<MapEntity> table{
      {"GoalTag", &MapEntity::GoalTag},
      {"Layer",
       &MapEntity::Layer,
       {{"Layer0", Layer0}, {"Layer1", Layer1}, {"Layer2", Layer2}, {"Layer3", Layer3}, {"Layer4", Layer4},
        {"Layer5", Layer5}, {"Layer6", Layer6}, {"Layer7", Layer7}, {"Layer8", Layer8}, {"Layer9", Layer9},
        {"Layer10", Layer10}}},
  };
  return table;
}

void MapEntity::Construct(DI::Resolver& resolver) {
  _alignManager = resolver.TryResolve<Managers::AlignManager::AlignManager>();
  if (_alignManager) _alignManagerLife = _alignManager->Token();
}

void MapEntity::Initialize() {
  if (_alignManager && _alignManagerLife.IsAlive()) _alignManager->Register(*this);
}

void MapEntity::OnDestroyed() {
  // The raw pointer stays set after the sorter is gone, so the token has to be tested before the
  // pointer is used.
  if (_alignManager && _alignManagerLife.IsAlive()) _alignManager->Unregister(*this);
}

}  // namespace Game::Entities
