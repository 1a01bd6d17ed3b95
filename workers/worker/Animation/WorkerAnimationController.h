#pragma once
#include <string>
#include <vector>

#include "kernel/Workers/IAIAnimationController.h"
#include "platform/animation/AnimationData.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"

namespace Animation {
class Animator;
}
namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class GameObject;
}

namespace Game::Entities::Workers {

class IAIFacade;
class IWorkerComponents;
class WorkerAnimatorEventListener;
class WorkerModel;
class WorkerMovementController;

// Drives the worker's animators from the state its AI steps and controller set: walking, working
// with the tool of the object's interaction type, standing, dancing, greeting. It turns the drawing
// along the walk, starts and stops the walking sound, freezes the animators while the game is paused
// (unless told to ignore the pause, as on the walk out of a won level), and hands the work clips'
// impact moments to the object the worker is working on.
class WorkerAnimationController : public IAIAnimationController,
                                  public DI::IInitializable,
                                  public DI::ITickable,
                                  public DI::IDisposable {
 public:
  using AnimatorList = std::vector<Engine::Handle<Animation::Animator>>;

  WorkerAnimationController(WorkerMovementController& workerMovementController, AnimatorList animators,
                            WorkerAnimatorEventListener& animatorEventListener, DI::SignalBus& signalBus,
                            WorkerModel& workerModel, IAIFacade& workerFacade);

  // The animators on the worker's root and below it, as the list the controller takes, single.
  static void BindAnimators(DI::Container& container, Engine::GameObject& root);
  // The controller as itself, IAIAnimationController and its scope hooks, single, built with the scope.
  // It needs the scope's animator list, event listener, movement controller, model and IAIFacade.
  static void Bind(DI::Container& container);

  void SetInteractAnimation(float value) override;
  void SetDirection(Engine::Vec2 direction) override;
  void SetState(EAIAnimationState state) override;
  void SetSpeedMultiplier(float i) override;
  void SetMoveType(float value) override;
  void SetIgnorePause(bool flag) override;
  EAIAnimationState GetState() const override { return _currentState; }
  void Dispose() final;

  // Listens to the impact moments and the pause, and stands the worker.
  void Initialize() override;
  // Turns the drawing along the walk while moving or coming home.
  void Tick() override;

 protected:
  // For the worker kinds' animation.
  const AnimatorList& Animators() const { return _animators; }
  WorkerMovementController& MovementController() { return _workerMovementController; }
  IAIFacade& Facade() { return _workerFacade; }

 private:
  // Written only to animators whose object is active in the hierarchy.
  void SetFloatOnActive(Animation::ParameterId id, float value);
  void SetBoolOnActive(Animation::ParameterId id, bool value);
  void SetPlaybackSpeed(float speed);
  void OnAnimationEvent(const std::string& text);
  void OnGamePauseChanged(bool paused);

  WorkerAnimatorEventListener& _animatorEventListener;
  AnimatorList _animators;
  Animation::ParameterId _dancingHash;
  DI::SignalBus& _signalBus;
  Animation::ParameterId _interactTypeHash;
  Animation::ParameterId _moveTypeHash;
  Animation::ParameterId _speedHash;
  Animation::ParameterId _welcomeHash;
  WorkerModel& _workerModel;
  WorkerMovementController& _workerMovementController;
  Animation::ParameterId _workingHash;
  EAIAnimationState _currentState = EAIAnimationState::Moving;
  float _speedMultiplier = 1;
  bool _ignorePause = false;
  IAIFacade& _workerFacade;
  // The facade's walking sound; null for a facade without the worker's usual parts.
  IWorkerComponents* _workerComponents;
  Engine::Subscription _animationEvent;
  Engine::Subscription _gamePauseChanged;
};

}  // namespace Game::Entities::Workers
