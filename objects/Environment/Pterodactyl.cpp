/*
 * Moves an object back and forth between two states, waiting and flying. OnStart begins with a
 * wait; Tick counts it down, and Fly then picks a point on each border, puts the object on the
 * starting one and turns it along the line. Later ticks move it towards the target until it
 * arrives, when Stay draws the next wait. Waiting times and border points come from the same
 * random source, so the order of the draws shapes the whole sequence.
 */
#include "objects/Environment/Pterodactyl.h"

#include <cmath>
#include <numbers>

#include "objects/Environment/EnvironmentPause.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::Entities::Environment {

namespace {
// t is the weight of the first point: 1 gives first, 0 gives second. On the default left border, t
// = 0.25 gives y = 4 * 0.25 - 4 * 0.75 = -2.
Engine::Vec3 Between(Engine::Vec3 first, Engine::Vec3 second, float t) { return first * t + second * (1 - t); }
}  // namespace

float Pterodactyl::Settings::GetRandomTime(Engine::IRandom& random) const { return random.RangeFloat(Time1, Time2); }

Engine::Vec3 Pterodactyl::Settings::GetPointOnLeftBorder(Engine::IRandom& random) const {
  return Between(LeftBorder1, LeftBorder2, random.RangeFloat(0, 1));
}

Engine::Vec3 Pterodactyl::Settings::GetPointOnRightBorder(Engine::IRandom& random) const {
  return Between(RightBorder1, RightBorder2, random.RangeFloat(0, 1));
}

const Engine::FieldTable<Pterodactyl::Settings>& Pterodactyl::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{
      {"Time1", &Settings::Time1},          {"Time2", &Settings::Time2},
      {"LeftBorder1", &Settings::LeftBorder1}, {"LeftBorder2", &Settings::LeftBorder2},
      {"RightBorder1", &Settings::RightBorder1}, {"RightBorder2", &Settings::RightBorder2}};
  return table;
}

const Engine::FieldTable<Pterodactyl>& Pterodactyl::Fields() {
  // Direction is given in data by the words Left or Right, and Setting is a nested group with a
  // field table of its own.
  static const Engine::FieldTable<Pterodactyl> table{
      {"Direction", &Pterodactyl::Direction, {{"Left", EDirection::Left}, {"Right", EDirection::Right}}},
      {"Setting", &Pterodactyl::Setting},
      {"Speed", &Pterodactyl::Speed}};
  return table;
}

Pterodactyl::Pterodactyl() { Layer = Components::EVirtualLayer::Layer10; }
Pterodactyl::~Pterodactyl() = default;

void Pterodactyl::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  Construct(resolver.TryResolve<Managers::GameManager::GamePauseManager>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>(), resolver.TryResolve<Render::SpriteRenderer>(),
            resolver.TryResolve<Skeleton::SkeletalView>(), resolver.TryResolve<Engine::IRandom>());
}

void Pterodactyl::Construct(Managers::GameManager::GamePauseManager* pause,
                            const Managers::GameManager::IGameManager* game, Render::SpriteRenderer* spriteRenderer,
                            Skeleton::SkeletalView* skeletalAnimation, Engine::IRandom* random) {
  _pause = pause;
  _game = game;
  _spriteRenderer = spriteRenderer;
  _skeletalAnimation = skeletalAnimation;
  _random.Set(random);
  // The picture faces left; flying right it is mirrored.
  if (_skeletalAnimation) _skeletalAnimation->SetInitialFlipX(Direction == EDirection::Right);
}

void Pterodactyl::OnStart() {
  Stay();
}

void Pterodactyl::Update() {
  // Passing true lets the briefing run on. A hold skips the whole base update.
  if (IsHeldByPause(_pause, _game, true)) return;
  MapEntity::Update();
}

void Pterodactyl::Tick() {
  const float dt = GetGameObject().GetWorld().Time().DeltaTime();
  if (_state == EState::Stay) {
    _currentTime -= dt;
    // Fly only places the object at its start; the movement begins with the next tick.
    if (_currentTime < 0) Fly();
    return;
  }
  Engine::GameObject& self = GetGameObject();
  const Engine::Vec3 at = self.Position();
  // Distance and movement are measured in x and y alone, and z keeps its value throughout.
  const Engine::Vec2 toTarget{_targetPosition.x - at.x, _targetPosition.y - at.y};
  const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
  const float step = Speed * dt;
  // When the target lies within this step the object lands exactly on it instead of overshooting.
  // This also catches a distance of 0, which would otherwise be a divisor below.
  if (distance <= step) {
    self.SetPosition({_targetPosition.x, _targetPosition.y, at.z});
    Stay();
    return;
  }
  const Engine::Vec3 next{at.x + toTarget.x / distance * step, at.y + toTarget.y / distance * step, at.z};
  self.SetPosition(next);
  // What is left is distance - step; only near the end is it measured again.
  if (distance - step >= 2 * Epsilon) return;
  // Ending a little short counts as arriving: from 0.35 away, a step of 0.3 leaves 0.05, which is
  // under Epsilon, so the wait begins without a snap to the target.
  const Engine::Vec3 now = self.Position();
  const float left = std::sqrt((_targetPosition.x - now.x) * (_targetPosition.x - now.x) +
                               (_targetPosition.y - now.y) * (_targetPosition.y - now.y));
  if (left < Epsilon) Stay();
}

void Pterodactyl::Stay() {
  // The object stays where its flight ended during the wait, until Fly moves it back to the
  // starting border.
  _currentTime = Setting.GetRandomTime(_random.Get());
  _state = EState::Stay;
}

void Pterodactyl::Fly() {
  // Both points are drawn whichever way it flies, right before left; swapping the two lines would
  // change the flights that a given random sequence produces.
  const Engine::Vec3 right = Setting.GetPointOnRightBorder(_random.Get());
  const Engine::Vec3 left = Setting.GetPointOnLeftBorder(_random.Get());
  const bool toRight = Direction == EDirection::Right;
  _startPosition = toRight ? left : right;
  _targetPosition = toRight ? right : left;
  Engine::GameObject& self = GetGameObject();
  self.SetPosition({_startPosition.x, _startPosition.y, self.Position().z});
  _state = EState::Fly;
  // Its right-hand axis along the line it flies, turned so the picture stays upright either way.
  const Engine::Vec3 axis = toRight ? _targetPosition + _startPosition * -1 : _startPosition + _targetPosition * -1;
  // The axis runs from the left point to the right one for both directions, so (-12, -4) and (12,
  // 4) give atan2(8, 24), about 18.4 degrees, either way. If the points coincide there is no line
  // to follow and the previous rotation stays.
  if (axis.x != 0 || axis.y != 0)
    self.SetRotation(Engine::Quat::FromZDegrees(std::atan2(axis.y, axis.x) * 180 / std::numbers::pi_v<float>));
}

}  // namespace Game::Entities::Environment
