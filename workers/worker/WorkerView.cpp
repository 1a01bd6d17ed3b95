/*
 * Draws a worker by switching groups of sprite renderers on and off and flipping its object's x
 * scale, and drives its two effects through the effect player. Construct has to run first, since
 * it supplies the renderers, player and effects that the other methods use; Initialize then starts
 * the run effect. SetDirection and SetVisibility share the remembered direction and the hidden
 * flag, so either may be called first and the right pose still appears. The run effect is held by
 * a handle, which is checked before each use.
 */
#include "workers/worker/WorkerView.h"

#include <cmath>

#include "kernel/FXPlayer/IFXPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Workers {

void WorkerView::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  // The effects are optional, unlike the renderer groups and the player: one that is not bound
  // becomes an empty Prefab, which Initialize and ShowTeleportationEffect test before playing.
  auto* runEffect = resolver.TryResolve<Engine::Prefab>(RunEffectId);
  auto* teleportEffect = resolver.TryResolve<Engine::Prefab>(TeleportEffectId);
  Construct(resolver.Resolve<RendererList>(TopRightRenderersId), resolver.Resolve<RendererList>(BottomRenderersId),
            resolver.Resolve<RendererList>(BottomRightRenderersId), runEffect ? *runEffect : Engine::Prefab(),
            teleportEffect ? *teleportEffect : Engine::Prefab(), resolver.Resolve<FX::IFXPlayer>());
}

void WorkerView::Construct(RendererList topRightRenderers, RendererList bottomRenderers,
                           RendererList bottomRightRenderers, Engine::Prefab runEffect, Engine::Prefab teleportEffect,
                           FX::IFXPlayer& fxPlayer) {
  _topRightRenderers = std::move(topRightRenderers);
  _bottomRenderers = std::move(bottomRenderers);
  _bottomRightRenderers = std::move(bottomRightRenderers);
  // Must follow the three assignments above, because it switches renderers through those lists;
  // with the lists still empty no pose would be set.
  SetDirection(eDirection::BottomRight);
  _fxPlayer = &fxPlayer;
  _runEffect = std::move(runEffect);
  _teleportEffect = std::move(teleportEffect);
}

void WorkerView::Initialize() {
  MapEntity::Initialize();
  if (!_runEffect || !_fxPlayer) return;
  FX::IFXPlayable& playable = _fxPlayer->Play(_runEffect, *this, -1);
  // Without a scene object the handle stays empty, and hiding or destroying the view then leaves
  // the effect alone.
  if (Engine::GameObject* effect = playable.GetSceneObject()) {
    effect->SetParent(&GetGameObject());
    _runPlayable = effect;
  }
}

void WorkerView::OnDestroyed() {
  // An effect that goes with the view's own object (it lies below it) cannot be kept: the engine
  // frees the whole tree it collected when the destruction was asked for.
  Engine::GameObject* effect = _runPlayable.Get();
  if (effect && !effect->IsDestroyRequested()) effect->SetParent(nullptr);
  MapEntity::OnDestroyed();
}

void WorkerView::ShowTeleportationEffect() {
  if (!_teleportEffect || !_fxPlayer) return;
  // Read once: the effect stays where the worker vanished.
  const FX::VectorPositionProvider at(GetPosition());
  _fxPlayer->Play(_teleportEffect, at, -1);
}

Engine::Vec3 WorkerView::GetPosition() const { return GetGameObject().Position(); }

void WorkerView::SetVisibility(bool flag) {
  if (flag) {
    // Cleared before the call, as SetDirection returns early while the flag is set and no pose
    // would come back.
    _isInvisible = false;
    SetDirection(_currentDirection);
  } else {
    _isInvisible = true;
    Enable(_topRightRenderers, false);
    Enable(_bottomRenderers, false);
    Enable(_bottomRightRenderers, false);
  }
  if (Engine::GameObject* effect = _runPlayable.Get()) effect->SetActive(flag);
}

void WorkerView::SetDirection(eDirection currentDirection) {
  // Stored ahead of the hidden check, so a turn made while hidden shows once the worker reappears.
  _currentDirection = currentDirection;
  if (_isInvisible) return;
  // Which pose is on, and the mirroring: the left-facing directions are the right-facing poses
  // turned over.
  struct Pose {
    bool Bottom, TopRight, BottomRight;
    float Scale;
  };
  Pose pose{};
  switch (currentDirection) {
    case eDirection::TopRight: pose = {false, true, false, 1}; break;
    case eDirection::BottomRight: pose = {false, false, true, 1}; break;
    case eDirection::Bottom: pose = {true, false, false, 1}; break;
    case eDirection::TopLeft: pose = {false, true, false, -1}; break;
    case eDirection::BottomLeft: pose = {false, false, true, -1}; break;
    // Any other direction leaves the renderers and the scale as they were, though it has already
    // been remembered above.
    default: return;
  }
  Enable(_bottomRenderers, pose.Bottom);
  Enable(_topRightRenderers, pose.TopRight);
  Enable(_bottomRightRenderers, pose.BottomRight);
  SetHorizontalScale(pose.Scale);
}

void WorkerView::SetHorizontalScale(float value) {
  Engine::GameObject& object = GetGameObject();
  Engine::Vec3 scale = object.LocalScale();
  const float sign = value < 0 ? -1.0f : 1.0f;
  // The unmirrored poses use a negative x scale: from 2 or -2, a value of 1 gives -2 and a value
  // of -1 gives 2. Taking the absolute value first keeps the size and makes repeated calls
  // harmless.
  scale.x = -std::fabs(scale.x) * sign;
  object.SetLocalScale(scale);
}

void WorkerView::Enable(const RendererList& renderers, bool enabled) {
  // An empty handle is skipped, so a renderer that is gone does not stop the rest of its group
  // from switching.
  for (const auto& renderer : renderers)
    if (Render::SpriteRenderer* r = renderer.Get()) r->SetEnabled(enabled);
}

}  // namespace Game::Entities::Workers
