#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class SignalBus;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class CanvasGroup;
}
namespace Game::Entities::Settings {
struct GamepadTargetSettings;
}
namespace Game::Entities::Interactable {
class IGamepadTargetState;
}

namespace Game::Entities::Interactable::Handlers {

// The frame with four corners that marks the object under the gamepad's focus, breathing gently,
// while that object flashes. It sits on the level's game canvas: the canvas group on its object
// fades it, and its children "LeftUpCorner", "RightUpCorner", "LeftDownCorner" and "RightDownCorner"
// are the corners. It starts faded out and asks at once whether a gamepad is in use.
class GamepadTargetHandler final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float FadeSeconds = 0.3f;
  // The corners of an object whose state authors none: this far from it on each axis.
  static constexpr float DefaultCornerOffset = 0.6f;

  // The tweens must outlive the frame.
  explicit GamepadTargetHandler(Tween::TweenSystem& tweens) : _tweens(&tweens) {}

  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

  void FadeIn();
  void FadeOut();
  void ChooseTarget(Engine::GameObject* target);

  Engine::GameObject* CurrentTarget() const { return _currentTarget.Get(); }
  bool IsBreathing() const { return _bordersSequence.IsActive(); }

 private:
  void SetCornersPosition();
  IGamepadTargetState* TargetState() const;
  // Where a world point of the level stands on the frame's canvas.
  Engine::Vec3 OnCanvas(Engine::Vec3 world) const;
  void PlaceCorner(Engine::GameObject* corner, Engine::Vec3 world);

  DI::SignalBus* _signalBus = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  ::UI::CanvasGroup* _canvasGroup = nullptr;
  Engine::GameObject* _leftUpCorner = nullptr;
  Engine::GameObject* _rightUpCorner = nullptr;
  Engine::GameObject* _leftDownCorner = nullptr;
  Engine::GameObject* _rightDownCorner = nullptr;
  Engine::Handle<Engine::GameObject> _currentTarget;
  // The state found when the frame was placed, and the object it belongs to: a state of an object
  // gone by then is not touched.
  IGamepadTargetState* _currentTargetState = nullptr;
  const Settings::GamepadTargetSettings* _gamepadTargetSettings = nullptr;
  Tween::Sequence _bordersSequence;
  Tween::TweenHandle _fade;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Interactable::Handlers
