#include "workers/AlignManager/AlignManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "workers/AlignManager/IAlignableEntity.h"

namespace Game::Managers::AlignManager {

AlignManager::AlignManager(Engine::Engine& engine) {
  _lateHook = engine.AddPhaseHook(Engine::FramePhase::Late, [this] { LateTick(); }, LateOrder);
}

AlignManager::~AlignManager() {
  for (Entry& entry : _alignableEntities) Release(entry);
}

void AlignManager::Register(Entities::IAlignableEntity& entity) {
  Engine::GameObject& transform = entity.GetTransform();
  if (transform.IsStatic()) {
    Realign(entity);
    return;
  }
  auto same = [&](const Entry& e) { return e.Entity == &entity; };
  if (std::find_if(_alignableEntities.begin(), _alignableEntities.end(), same) != _alignableEntities.end()) return;
  const std::size_t index = _alignableEntities.size();
  auto& entry = _alignableEntities.emplace_back(
      Entry{&entity, Engine::Handle<Engine::GameObject>(&transform), std::make_unique<Tracker>(*this, index)});
  transform.SetTransformObserver(entry.Observer.get());
  // Moved since its flag was last cleared: that change counts for the coming pass.
  if (transform.ChangedFlag()) _changed.push_back(index);
}

void AlignManager::Unregister(Entities::IAlignableEntity& entity) {
  auto same = [&](const Entry& e) { return e.Entity == &entity; };
  auto it = std::find_if(_alignableEntities.begin(), _alignableEntities.end(), same);
  if (it == _alignableEntities.end()) return;
  const auto index = static_cast<std::size_t>(it - _alignableEntities.begin());
  Release(*it);
  _alignableEntities.erase(it);
  // The entities after it move up one place.
  for (std::size_t i = index; i < _alignableEntities.size(); ++i) _alignableEntities[i].Observer->Index = i;
  std::erase(_changed, index);
  for (std::size_t& place : _changed)
    if (place > index) --place;
}

void AlignManager::Realign(Entities::IAlignableEntity& entity) {
  Engine::GameObject& transform = entity.GetTransform();
  const Engine::Vec3 p = transform.Position();
  const float layer = static_cast<float>(static_cast<int>(entity.GetVirtualSortingLayer()));
  transform.SetPosition({p.x, p.y, p.y - LayerSize * layer});
}

void AlignManager::LateTick() {
  if (_changed.empty()) return;
  // The changes reported while this pass realigns (children of a realigned entity) wait for the next.
  _pass.swap(_changed);
  // Moves come mostly in creation order, which is the list's order.
  if (!std::is_sorted(_pass.begin(), _pass.end())) std::sort(_pass.begin(), _pass.end());
  _pass.erase(std::unique(_pass.begin(), _pass.end()), _pass.end());
  for (std::size_t index : _pass) {
    if (index >= _alignableEntities.size()) continue;
    const Entry& entry = _alignableEntities[index];
    // Its object may be gone already (destroyed at the end of a frame, it unregisters then), and
    // a flag someone else cleared means no change to align.
    Engine::GameObject* transform = entry.Transform.Get();
    if (!transform || !transform->ChangedFlag()) continue;
    Realign(*entry.Entity);
    transform->ClearChangedFlag();
  }
  _pass.clear();
}

void AlignManager::Dispose() {
  _lateHook.Unsubscribe();
  for (Entry& entry : _alignableEntities) Release(entry);
  _alignableEntities.clear();
  _changed.clear();
  _life.Expire();
}

void AlignManager::Release(Entry& entry) {
  Engine::GameObject* transform = entry.Transform.Get();
  if (transform && entry.Observer && transform->TransformObserver() == entry.Observer.get())
    transform->SetTransformObserver(nullptr);
}

}  // namespace Game::Managers::AlignManager
