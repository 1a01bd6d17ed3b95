/*
 * Sets the z of map entities from their y and layer. Register aligns a static entity on the spot
 * and puts any other in a list; the late hook walks that list and realigns the entities whose
 * transform has its changed flag set. Dispose stops the hook, empties the list and expires the
 * token that entities test before they call back.
 */
#include "workers/AlignManager/AlignManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "workers/AlignManager/IAlignableEntity.h"

namespace Game::Managers::AlignManager {

AlignManager::AlignManager(Engine::Engine& engine) {
  _lateHook = engine.AddPhaseHook(Engine::FramePhase::Late, [this] { LateTick(); }, LateOrder);
}

void AlignManager::Register(Entities::IAlignableEntity& entity) {
  Engine::GameObject& transform = entity.GetTransform();
  if (transform.IsStatic()) {
    Realign(entity);
    return;
  }
  auto same = [&](const Entry& e) { return e.Entity == &entity; };
  if (std::find_if(_alignableEntities.begin(), _alignableEntities.end(), same) != _alignableEntities.end()) return;
  // The handle can tell that the object is gone, but the entity pointer cannot, so LateTick tests
  // the handle before it touches the entity.
  _alignableEntities.push_back({&entity, Engine::Handle<Engine::GameObject>(&transform)});
}

void AlignManager::Unregister(Entities::IAlignableEntity& entity) {
  auto same = [&](const Entry& e) { return e.Entity == &entity; };
  auto it = std::find_if(_alignableEntities.begin(), _alignableEntities.end(), same);
  if (it != _alignableEntities.end()) _alignableEntities.erase(it);
}

void AlignManager::Realign(Entities::IAlignableEntity& entity) {
  Engine::GameObject& transform = entity.GetTransform();
  const Engine::Vec3 p = transform.Position();
  const float layer = static_cast<float>(static_cast<int>(entity.GetVirtualSortingLayer()));
  // At y = 3 on layer 2, z = 3 - 20 * 2 = -37; x and y stay as they are.
  transform.SetPosition({p.x, p.y, p.y - LayerSize * layer});
}

void AlignManager::LateTick() {
  // By index: nothing here calls out of the sorter, but an entity's transform may be gone already
  // (its object is destroyed at the end of the frame and unregisters then).
  for (std::size_t i = 0; i < _alignableEntities.size(); ++i) {
    Engine::GameObject* transform = _alignableEntities[i].Transform.Get();
    if (!transform || !transform->ChangedFlag()) continue;
    Realign(*_alignableEntities[i].Entity);
    // Cleared after Realign, so a flag raised by its own SetPosition would not bring the entity
    // back next frame.
    transform->ClearChangedFlag();
  }
}

void AlignManager::Dispose() {
  _lateHook.Unsubscribe();
  _alignableEntities.clear();
  _life.Expire();
}

}  // namespace Game::Managers::AlignManager
