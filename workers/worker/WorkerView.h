#pragma once
#include <vector>

#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "workers/AlignManager/MapEntity.h"
#include "workers/worker/IWorkerView.h"

namespace DI {
class Resolver;
}
namespace Engine {
class GameObject;
}
namespace Game::FX {
class IFXPlayer;
}
namespace Render {
class SpriteRenderer;
}

namespace Game::Entities::Workers {

// A worker's drawing on the map: one of three posed renderer groups for the direction it faces,
// mirrored for the left-facing ones, hidden and shown as a whole; the effect that follows it while
// it walks and the one left behind where it teleports. As a map entity its depth follows its height
// on the screen. On the worker's template, on its root or a child.
class WorkerView : public MapEntity, public IWorkerView, public IAIViewController, public FX::IPositionProvider {
 public:
  using RendererList = std::vector<Engine::Handle<Render::SpriteRenderer>>;
  // The identifiers the view's collaborators are bound under in the worker's scope.
  static constexpr const char* TopRightRenderersId = "TopRightRenderers";
  static constexpr const char* BottomRightRenderersId = "BottomRightRenderers";
  static constexpr const char* BottomRenderersId = "BottomRenderers";
  static constexpr const char* RunEffectId = "RunEffect";
  static constexpr const char* TeleportEffectId = "TeleportEffect";

  // Registers for depth sorting, then starts the run effect (when there is one) under the view, so
  // that it travels with the worker.
  void Initialize() override;
  // Lets a run effect that still plays go on where it is: the effect outlives the view.
  void OnDestroyed() override;

  // The effect stays where the worker vanished.
  void ShowTeleportationEffect() final;
  // The view's world position; what effects that follow it read.
  Engine::Vec3 GetPosition() const final;
  // Hidden, every pose is off; shown, the pose of the last direction asked for comes back. A
  // playing run effect hides and shows with the worker.
  void SetVisibility(bool flag) override;
  // Shows the pose for the direction, mirrored for the left-facing ones; while hidden it only
  // remembers the direction.
  void SetDirection(eDirection currentDirection) override;

  eDirection GetCurrentDirection() const { return _currentDirection; }
  bool IsInvisible() const { return _isInvisible; }

 protected:
  // The local x scale becomes −|x| × sign(value), with the sign of 0 taken as +1.
  virtual void SetHorizontalScale(float value);
  // Resolves the three renderer groups, the two optional effects and the effect player by the
  // identifiers above, as the scope's injection does.
  void Construct(DI::Resolver& resolver) override;
  // Keeps copies of the groups, faces BottomRight, then keeps the player and the effects.
  virtual void Construct(RendererList topRightRenderers, RendererList bottomRenderers,
                         RendererList bottomRightRenderers, Engine::Prefab runEffect, Engine::Prefab teleportEffect,
                         FX::IFXPlayer& fxPlayer);

 private:
  static void Enable(const RendererList& renderers, bool enabled);

  RendererList _bottomRenderers;
  RendererList _bottomRightRenderers;
  eDirection _currentDirection = eDirection::BottomRight;
  RendererList _topRightRenderers;
  bool _isInvisible = false;
  FX::IFXPlayer* _fxPlayer = nullptr;
  Engine::Prefab _runEffect;
  Engine::Prefab _teleportEffect;
  // The run effect's object while it plays.
  Engine::Handle<Engine::GameObject> _runPlayable;
};

}  // namespace Game::Entities::Workers
