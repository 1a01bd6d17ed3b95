#pragma once
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AITimeoutTask.h"

namespace Game::AI {
class AIController;
}
namespace Game::Managers::PathService {
class IPathGraph;
}

namespace Game::Entities::Workers {

class IAIMovementController;
class IAIViewController;

// The stand-in animation of the placeholder walker: it keeps what it is told and shows nothing.
class PlaceholderAnimation final : public IAIAnimationController {
 public:
  void SetInteractAnimation(float) override {}
  void SetDirection(Engine::Vec2) override {}
  void SetState(EAIAnimationState animationState) override { _state = animationState; }
  void SetSpeedMultiplier(float) override {}
  void SetMoveType(float) override {}
  void SetIgnorePause(bool) override {}
  EAIAnimationState GetState() const override { return _state; }

 private:
  EAIAnimationState _state = EAIAnimationState::Staying;
};

// The walker of the waypoints demo scene, on its template's root: the facade of its walking parts,
// which walks it round the main waypoints of the scene's graph, in node order, for ever, and turns
// its drawing the way it walks. Composed by PlaceholderWalkerInstaller.
class PlaceholderWalker final : public Engine::Component, public IAIFacade, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Update() override;

  IAIMovementController& GetMovementController() override { return *_movement; }
  IAIViewController& GetViewController() override { return *_view; }
  IAIAnimationController& GetAnimationController() override { return *_animation; }

 private:
  // One round: a walk to each main waypoint and a short stop there.
  void QueueRound();

  IAIMovementController* _movement = nullptr;
  IAIViewController* _view = nullptr;
  IAIAnimationController* _animation = nullptr;
  AI::AIController* _queue = nullptr;
  Managers::PathService::IPathGraph* _pathGraph = nullptr;
  AI::AIMoveToPositionTask::Factory* _moveFactory = nullptr;
  AI::AITimeoutTask::Factory* _timeoutFactory = nullptr;
};

}  // namespace Game::Entities::Workers
