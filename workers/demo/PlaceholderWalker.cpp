/*
 * Keeps a walker going round the main waypoints by refilling its AI queue whenever that runs
 * empty. Construct fetches the parts of the walker's scope, QueueRound turns the path graph into
 * move and timeout tasks, and Update also copies the movement's direction to the view.
 */
#include "workers/demo/PlaceholderWalker.h"

#include <cmath>

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "workers/ai/AIController.h"

namespace Game::Entities::Workers {

namespace {

// The drawn pose for a direction of travel: up or down, right or left, straight down.
eDirection Facing(Engine::Vec2 v) {
  // Level travel counts as down, and a zero x as right: (1, 0) gives BottomRight, (0, 1) gives
  // TopRight, (0, -1) gives Bottom.
  if (v.y > 0.25f) return v.x < 0 ? eDirection::TopLeft : eDirection::TopRight;
  if (v.y < -0.9f) return eDirection::Bottom;
  return v.x < 0 ? eDirection::BottomLeft : eDirection::BottomRight;
}

}  // namespace

void PlaceholderWalker::Construct(DI::Resolver& resolver) {
  _movement = &resolver.Resolve<IAIMovementController>();
  _view = &resolver.Resolve<IAIViewController>();
  _animation = &resolver.Resolve<IAIAnimationController>();
  _queue = &resolver.Resolve<AI::AIController>();
  _pathGraph = &resolver.Resolve<Managers::PathService::IPathGraph>();
  _moveFactory = &resolver.Resolve<AI::AIMoveToPositionTask::Factory>();
  _timeoutFactory = &resolver.Resolve<AI::AITimeoutTask::Factory>();
}

void PlaceholderWalker::Update() {
  // Construct sets the queue along with the other parts, so a null queue means none of them can be
  // used yet.
  if (!_queue) return;
  if (_queue->GetTaskCount() == 0) QueueRound();
  const Engine::Vec2 direction = _movement->GetMoveVector();
  // A zero vector has no direction, so a standing walker keeps the pose it had.
  if (direction != Engine::Vec2{}) _view->SetDirection(Facing(direction));
}

void PlaceholderWalker::QueueRound() {
  for (int i = 0;; ++i) {
    Managers::PathService::WayPoint* wayPoint = _pathGraph->GetWayPoint(i);
    // The first index without a waypoint ends the round, so the graph's indices must run from 0
    // without gaps.
    if (!wayPoint) break;
    if (wayPoint->Type != Managers::PathService::EWayPointType::Main) continue;
    _queue->PushTask(_moveFactory->Create(wayPoint->GetGameObject().Position(), 0, true));
    _queue->PushTask(_timeoutFactory->Create(0.4f));
  }
}

}  // namespace Game::Entities::Workers
