#include "workers/GameItem/StarSpellPoints.h"

#include <cmath>
#include <random>

#include "kernel/SpellManager/IUISpellBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Jump.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenSystem.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "workers/GameItemManager/IGameItemSpawner.h"

namespace Game::Entities::GameItem {

StarSpellPoints::StarSpellPoints() = default;

StarSpellPoints::~StarSpellPoints() = default;

void StarSpellPoints::Construct(DI::Resolver& resolver) {
  GameItemEntity::Construct(resolver);
  _tweens = &resolver.Resolve<Tween::TweenSystem>();
  _uiSpellBar = resolver.TryResolve<UI::IUISpellBar>();
  _random = resolver.TryResolve<Engine::IRandom>();
  if (!_random) {
    _ownRandom = std::make_unique<Engine::SeededRandom>(std::random_device{}());
    _random = _ownRandom.get();
  }
}

void StarSpellPoints::OnSpawn(const Settings& settings) {
  GameItemEntity::OnSpawn(settings);
  _collected = false;
  // A direction in the plane: a point of the unit disc, made a unit long (the centre itself, which
  // has no direction, counts as to the right).
  Engine::Vec2 side = Engine::InsideUnitDisc(*_random);
  const float length = std::sqrt(side.x * side.x + side.y * side.y);
  side = length > 0 ? Engine::Vec2{side.x / length, side.y / length} : Engine::Vec2{1, 0};
  const Engine::Vec3 start = GetTransform().Position();
  const Engine::Vec3 end{start.x + side.x * JumpDistance, start.y + side.y * JumpDistance, start.z};
  _sequence = Tween::JumpPosition(*_tweens, GetTransform(), end, JumpHeight, JumpCount, JumpDurationSeconds);
  _sequence.OnComplete([this] { OnInteraction(); });
}

void StarSpellPoints::OnInteraction() {
  if (_collected) return;
  _collected = true;
  GameItemEntity::OnInteraction();
  PlayEffect(FXSettings.OnBonusApplyed);
  StopJump();
  GetTransform().SetRotation(Engine::Quat::Identity());
  _flight = Tween::PathPosition(*_tweens, GetTransform(), {_uiSpellBar ? _uiSpellBar->GetPosition() : NoBarPosition}, FlightDurationSeconds);
  _flight.OnComplete([this] { OnFlightEnded(); });
}

void StarSpellPoints::OnFlightEnded() {
  _flight = {};
  _signalBus->Fire(Managers::SpellManager::Signals::IncreaseSpellPointSignal{_currentSettings.Count});
  _gameItemSpawner->DespawnItem(*this);
}

void StarSpellPoints::OnDespawn() {
  StopJump();
  // Taken back before it arrived: its flight must not land on the star's next spawn.
  if (_flight.IsActive()) _flight.Kill();
  _flight = {};
  GameItemEntity::OnDespawn();
  GetTransform().SetRotation(Engine::Quat::Identity());
}

void StarSpellPoints::StopJump() {
  // At its end, without calling back: the hop's end would collect the star a second time.
  if (_sequence.IsActive()) _sequence.Complete(false);
  _sequence = {};
}

}  // namespace Game::Entities::GameItem
