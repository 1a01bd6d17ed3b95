/*
 * Plays effect templates through pooled instances and collects them once they have finished.
 * Initialize checks the listed templates and warms up their pools, Play spawns, starts and lists
 * an instance, and Tick hands finished ones back. A template that fails the check or whose pool
 * throws is logged and put in a refused set, so later requests for it get the shared _noEffect
 * object without another log entry.
 */
#include "effects/FXPlayer/FXPlayer.h"

#include <stdexcept>

#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/PoolError.h"

namespace Game::FX {

namespace {

// Searches depth first through all descendants and stops at the first particle system.
bool CarriesParticles(const Engine::ObjectData& object) {
  for (const auto& component : object.Components)
    if (component.Type == "ParticleSystem") return true;
  for (const auto& child : object.Children)
    if (CarriesParticles(child)) return true;
  return false;
}

// Looks at the root's own components only and compares type names, so a further FXPlayable
// subclass must be added here or its templates are refused.
bool HasPlayableRoot(const Engine::ObjectData& root) {
  for (const auto& component : root.Components)
    if (component.Type == "FXPlayable" || component.Type == "LoopFXPlayable") return true;
  return false;
}

}  // namespace

FXPlayer::FXPlayer(FXPlayablePrefabList prefabList, FXPlayablePool& memoryPool, Engine::ILog& log,
                   Engine::GameObject* transformGroup)
    : _prefabList(std::move(prefabList)), _memoryPool(memoryPool), _log(log), _transformGroup(transformGroup) {}

FXPlayer::~FXPlayer() = default;

bool FXPlayer::CheckTemplate(const Engine::Prefab& prefab) {
  if (_refused.contains(prefab.get())) return false;
  const char* fault = nullptr;
  if (!HasPlayableRoot(prefab->Root)) fault = "has no FXPlayable on its root";
  else if (!CarriesParticles(prefab->Root)) fault = "has no particle system";
  if (!fault) return true;
  _log.Error("The effect template '" + prefab->Name + "' " + fault + "; it is not played");
  _refused.insert(prefab.get());
  return false;
}

void FXPlayer::Initialize() {
  for (const Engine::Prefab& prefab : _prefabList) {
    if (!prefab || !CheckTemplate(prefab)) continue;
    // Caught inside the loop, so one failing pool does not keep the remaining templates from being
    // warmed up.
    try {
      _memoryPool.WarmUp(prefab);
    } catch (const DI::PoolError& e) {
      _log.Error(std::string(e.what()) + "; the effect is not played");
      _refused.insert(prefab.get());
    }
  }
}

IFXPlayable& FXPlayer::Play(const Engine::Prefab& effect, const IPositionProvider& position, float timeout,
                            float scale) {
  // A null template is a caller's error and throws, whereas an unusable one is refused quietly
  // with _noEffect.
  if (!effect) throw std::invalid_argument("FXPlayer::Play was given no effect template");
  if (!CheckTemplate(effect)) return _noEffect;
  FXPlayable::Settings settings;
  if (std::unique_ptr<IPositionProvider> copy = position.Copy()) {
    settings.PositionProvider = std::move(copy);
  } else {
    // Read in place: the caller keeps it alive.
    settings.PositionProvider = std::shared_ptr<const IPositionProvider>(&position, [](const IPositionProvider*) {});
    // The anchor lets the instance notice that a scene component it follows was destroyed. A
    // provider of another kind has no such signal and must outlive its use.
    if (const auto* component = dynamic_cast<const Engine::Component*>(&position)) settings.Anchor = component;
  }
  settings.Prefab = effect;
  settings.Timeout = timeout;
  // A timeout of zero or less means emission is not cut off by time.
  settings.UseTimeout = timeout > 0;
  settings.Scale = scale;
  FXPlayable* playable = nullptr;
  try {
    playable = &_memoryPool.Spawn(effect, settings);
  } catch (const DI::PoolError& e) {
    _log.Error(std::string(e.what()) + "; the effect is not played");
    _refused.insert(effect.get());
    return _noEffect;
  }
  // Listed through a handle, so an instance destroyed along with its parent reads as null in Tick
  // and is dropped from the list.
  _playableList.emplace_back(playable);
  playable->Play();
  return *playable;
}

void FXPlayer::Tick() {
  for (auto it = _playableList.begin(); it != _playableList.end(); ++it) {
    FXPlayable* playable = it->Get();
    if (playable && playable->IsPlaying()) continue;
    // Erasing invalidates the iterator, and the method returns right after, so at most one entry
    // leaves per tick: three effects ending together take three ticks.
    _playableList.erase(it);
    if (playable) Return(*playable);
    return;
  }
}

void FXPlayer::Return(FXPlayable& playable) {
  // The pool is found by the template stored in the instance's settings at spawn. An instance that
  // is no longer active there is left alone.
  const auto* pool = _memoryPool.Find(playable.GetPrefab());
  if (pool && pool->IsActive(playable)) _memoryPool.Despawn(playable);
}

void FXPlayer::Dispose() {
  std::vector<Engine::Handle<FXPlayable>> listed;
  // Swapping leaves the member list empty before any instance is returned.
  listed.swap(_playableList);
  Engine::GameObject* group = _transformGroup.Get();
  for (const auto& handle : listed) {
    FXPlayable* playable = handle.Get();
    if (!playable) continue;
    // Moving a carried instance back now would take it out of its holder's tree while the scene
    // goes, and it would be lost; it goes with its holder instead.
    if (group && playable->GetGameObject().Parent() != group) continue;
    Return(*playable);
  }
}

std::vector<FXPlayable*> FXPlayer::GetPlayed() const {
  std::vector<FXPlayable*> played;
  for (const auto& handle : _playableList)
    if (FXPlayable* playable = handle.Get()) played.push_back(playable);
  return played;
}

}  // namespace Game::FX
