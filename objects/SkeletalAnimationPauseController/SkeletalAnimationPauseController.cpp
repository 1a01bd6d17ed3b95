/*
 * Freezes and restores every skeleton under one root as the game's pause flag changes. Initialize
 * subscribes and collects the views into one list, with a second list holding a time scale for
 * each at the same index. The pause handler then saves scales into that list or writes them back.
 * Views are held by handle, so parts destroyed meanwhile are skipped.
 */
#include "objects/SkeletalAnimationPauseController/SkeletalAnimationPauseController.h"

#include <memory>

#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::Entities::Interactable {

using Managers::GameManager::Signals::GamePauseChangedSignal;

SkeletalAnimationPauseController::SkeletalAnimationPauseController(DI::SignalBus* signalBus,
                                                                   Engine::GameObject& transform)
    : _signalBus(signalBus), _transform(&transform) {}

void SkeletalAnimationPauseController::Bind(DI::Container& container, Engine::GameObject& transform) {
  // A handle rather than a reference, so that the factory can tell if the object went before the
  // controller was made.
  Engine::Handle<Engine::GameObject> root(&transform);
  container.Bind<SkeletalAnimationPauseController>()
      .FromMethod([root](DI::Resolver& r) {
        Engine::GameObject* object = root.Get();
        if (!object) throw DI::ResolveError("The object of a SkeletalAnimationPauseController is gone");
        return std::make_unique<SkeletalAnimationPauseController>(r.TryResolve<DI::SignalBus>(), *object);
      })
      .AsSingle()
      .NonLazy();
}

void SkeletalAnimationPauseController::Initialize() {
  if (_signalBus && _signalBus->IsDeclared<GamePauseChangedSignal>())
    _gamePauseChanged = _signalBus->Subscribe<GamePauseChangedSignal>(
        [this](const GamePauseChangedSignal& s) { OnGamePauseChanged(s.Flag); });
  _skeletalAnimations.clear();
  if (Engine::GameObject* root = _transform.Get())
    for (Skeleton::SkeletalView* view : root->GetAllInChildren<Skeleton::SkeletalView>(true))
      _skeletalAnimations.emplace_back(view);
  // Keeps both lists the same length, which the shared index in OnGamePauseChanged relies on.
  _skeletalAnimationTimeScales.assign(_skeletalAnimations.size(), 1.0f);
  _isCollected = true;
}

void SkeletalAnimationPauseController::Dispose() { _gamePauseChanged = {}; }

std::vector<Skeleton::SkeletalView*> SkeletalAnimationPauseController::SkeletalAnimations() const {
  std::vector<Skeleton::SkeletalView*> views;
  // A view that is gone stays in the result as null, so indexes still match the time scales.
  for (const auto& handle : _skeletalAnimations) views.push_back(static_cast<Skeleton::SkeletalView*>(handle.Get()));
  return views;
}

void SkeletalAnimationPauseController::OnGamePauseChanged(bool paused) {
  // Without the change test, a view running at 1.5 would have 1.5 saved by the first pause and 0
  // by a second, and would stay frozen on resuming.
  if (!_isCollected || paused == _isPaused) return;
  _isPaused = paused;
  for (size_t i = 0; i < _skeletalAnimations.size(); ++i) {
    auto* view = static_cast<Skeleton::SkeletalView*>(_skeletalAnimations[i].Get());
    if (!view) continue;  // its part of the object is gone
    if (paused) {
      // Must be read before the next line sets it to zero.
      _skeletalAnimationTimeScales[i] = view->TimeScale();
      view->SetTimeScale(0);
    } else {
      view->SetTimeScale(_skeletalAnimationTimeScales[i]);
    }
  }
}

}  // namespace Game::Entities::Interactable
