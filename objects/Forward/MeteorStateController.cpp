#include "objects/Forward/MeteorStateController.h"

#include "kernel/Interactable/IManyTapState.h"
#include "kernel/Interactable/IPathSettingsProvider.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Settings/PathSettings.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable {

namespace {
// Where the fall starts: this high above the landing point, and this far to the right give or
// take (-2 to +1).
constexpr float FallHeight = 15;
constexpr int FallSideways = 5;
}  // namespace

const Engine::FieldTable<MeteorStateController>& MeteorStateController::Fields() {
  static const Engine::FieldTable<MeteorStateController> table{
      {"IsTrigger", &MeteorStateController::IsTrigger},
      {"DelayFalling", &MeteorStateController::DelayFalling},
      {"TimeFalling", &MeteorStateController::TimeFalling}};
  return table;
}

MeteorStateController::MeteorStateController() = default;
MeteorStateController::~MeteorStateController() = default;

void MeteorStateController::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  _tweens = resolver.TryResolve<Tween::TweenSystem>();
  _random = resolver.TryResolve<Engine::IRandom>();
  if (!_random) {
    _ownRandom = std::make_unique<Engine::SeededRandom>();
    _random = _ownRandom.get();
  }
}

void MeteorStateController::Initialize() {
  StateController::Initialize();
  if (IState* current = GetCurrentState())
    if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(false);
  DetachFromPath();
  _startPos = GetSceneObject().Position();
}

bool MeteorStateController::IsFallAllowed() const {
  if (!_wayPoint || !_wayPoint->ConnectedSceneObjects.empty()) return false;
  if (!IsTrigger || !Trigger) return true;
  auto* settings = dynamic_cast<Interfaces::IPathSettingsProvider*>(Trigger->GetCurrentState());
  return settings && !settings->GetPathSettings().Attached;
}

void MeteorStateController::Update() {
  StateController::Update();
  if (!_isAlive) return;
  if (!_falling) {
    if (IsFallAllowed()) {
      // Marked at once: the routine's first step runs inside Start, and a fall never starts twice.
      _falling = true;
      GetSceneObject().GetWorld().Routines().Start(Fall(), this);
    }
    return;
  }
  auto* tap = CurrentAs<IManyTapState>();
  if (tap && tap->IsCompleted()) NextState();
}

Engine::Routine MeteorStateController::Fall() {
  co_await Engine::Seconds{IsTrigger ? 0.0f : DelayFalling};
  if (!_tweens) {
    AttachToPath();
    if (IState* current = GetCurrentState())
      if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(true);
    NextState();
    co_return;
  }
  const int sideways = FallSideways + _random->Range(-2, 2);
  const Engine::Vec3 from = _startPos + Engine::Vec3{static_cast<float>(sideways), FallHeight, 0};
  Engine::GameObject& object = GetSceneObject();
  // The jump up to where the fall starts is instant, so it is made before the sequence's first
  // step, from which the fall's curve is measured.
  object.SetPosition(from);
  _fall = _tweens->CreateSequence();
  // The fall's callbacks reach into this object: the fall dies with it.
  _fall.SetTarget(Engine::Handle<Engine::Object>(&object));
  _fall.InsertCallback(0, [this] { AttachToPath(); });
  _fall.AppendCallback([this] {
    if (IState* current = GetCurrentState())
      if (Engine::GameObject* stage = current->GetGameObject()) stage->SetActive(true);
  });
  _fall.Append(Tween::PathPosition(*_tweens, object, {_startPos}, TimeFalling, Tween::PathType::CatmullRom));
  _fall.AppendCallback([this] { NextState(); });
  const Tween::Sequence fall = _fall;
  co_await Engine::While{[fall] { return fall.IsActive(); }};
}

}  // namespace Game::Entities::Interactable
