/*
 * Chooses which of four pictures stands over a building and animates them. Construct resolves the
 * collaborators and subscribes to the bus; the handlers record path, stock, task, frost and hammer
 * in flags, and UpdateAvailability turns those flags and _state into shown and hidden pictures.
 * CheckToolBox can override its result for the upgrade picture. Movement runs in two stages:
 * StartJump plays a pop, whose completion starts the endless bob of StartLoop. The sequences are
 * kept by renderer so that later calls can find, skip or kill them.
 */
#include "objects/Components/BuildingStateIcon.h"

#include <memory>

#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "objects/Handlers/InteractableBonusHandler.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace Game::Entities::Interactable::Components {

namespace {

namespace BonusSignals = Managers::BonusManager::Signals;
using Managers::BonusManager::BonusType;

// Skips a signal the bus does not declare, so the icon also works in a scope that lacks some of
// them. The subscription goes into the list that OnDestroyed clears.
template <typename S, typename F>
void Listen(DI::SignalBus& bus, std::vector<DI::Subscription>& into, F handler) {
  if (bus.IsDeclared<S>()) into.push_back(bus.Subscribe<S>(std::move(handler)));
}

void SetShown(Render::SpriteRenderer* renderer, bool shown) {
  if (renderer) renderer->GetGameObject().SetActive(shown);
}

}  // namespace

void BuildingStateIcon::Construct(DI::Resolver& resolver) {
  auto* stateController = resolver.TryResolve<IStateController>();
  auto* bus = resolver.TryResolve<DI::SignalBus>();
  _possibleUpdate = resolver.TryResolve<Render::SpriteRenderer>(PossibleUpdateId);
  _unpossibleUpdate = resolver.TryResolve<Render::SpriteRenderer>(UnpossibleUpdateId);
  _possibleBuild = resolver.TryResolve<Render::SpriteRenderer>(PossibleBuildId);
  _unpossibleBuild = resolver.TryResolve<Render::SpriteRenderer>(UnpossibleBuildId);
  _tweens = resolver.TryResolve<Tween::TweenSystem>();
  // Refused by its installer (which said why): the icon stays as authored.
  if (!stateController || !bus || !_tweens || !_possibleUpdate || !_unpossibleUpdate || !_possibleBuild ||
      !_unpossibleBuild)
    return;
  // Set only past the check above, so a non-null _stateController means the icon has its parts;
  // IsBuilt and UpdateAvailability rely on that.
  _stateController = stateController;
  _iTaskTarget = resolver.TryResolve<Managers::TaskManager::ITaskTarget>();
  _resourceManager = resolver.TryResolve<Managers::ResourceManager::ResourceManager>();

  Listen<Signals::StateChangedSignal>(*bus, _subscriptions, [this] {
    // _state has to be fresh before UpdateAvailability, which switches on it and does not ask the
    // controller for its state.
    RecomputeState();
    UpdateAvailability();
  });
  Listen<Signals::PathAviabilityChangedSignal>(*bus, _subscriptions, [this](const Signals::PathAviabilityChangedSignal& s) {
    _isPathAvailable = s.Flag;
    UpdateAvailability();
  });
  Listen<Managers::ResourceManager::Signals::ResourceChangedSignal>(*bus, _subscriptions, [this] { CheckToolBox(); });
  Listen<Signals::ResourcesAviabilityChangedSignal>(
      *bus, _subscriptions, [this](const Signals::ResourcesAviabilityChangedSignal& s) {
        _isAvailable = s.Flag;
        UpdateAvailability();
      });
  Listen<Managers::TaskManager::Signals::TaskCreatedSignal>(
      *bus, _subscriptions,
      [this](const Managers::TaskManager::Signals::TaskCreatedSignal& s) { OnTaskCreated(s.Task.get()); });
  Listen<Managers::TaskManager::Signals::TaskRemovedSignal>(
      *bus, _subscriptions,
      [this](const Managers::TaskManager::Signals::TaskRemovedSignal& s) { OnTaskRemoved(s.Task.get()); });
  Listen<Signals::FrozenStateChangedSignal>(*bus, _subscriptions, [this](const Signals::FrozenStateChangedSignal& s) {
    OnFrozen(s.Point, s.Flag);
  });
  // The hammer's marks, where the hammer reaches the building.
  if (resolver.TryResolve<Handlers::InteractableBonusHandler>()) {
    Listen<BonusSignals::StartBonusSignal>(*bus, _subscriptions, [this](const BonusSignals::StartBonusSignal& s) {
      if (s.BonusType == BonusType::MultifunctionalHammer) OnHammerStarted();
    });
    Listen<BonusSignals::StopBonusSignal>(*bus, _subscriptions, [this](const BonusSignals::StopBonusSignal& s) {
      if (s.BonusType == BonusType::MultifunctionalHammer) OnHammerStopped();
    });
    Listen<BonusSignals::CancelBonusSignal>(*bus, _subscriptions, [this](const BonusSignals::CancelBonusSignal& s) {
      if (s.BonusType == BonusType::MultifunctionalHammer) OnHammerStopped();
    });
    Listen<BonusSignals::UpdateBonusSignal>(*bus, _subscriptions, [this](const BonusSignals::UpdateBonusSignal& s) {
      if (s.BonusType == BonusType::MultifunctionalHammer) OnHammerUpdated();
    });
  }
  HideAll();
  // The upgrade picture gets its movement here, because ShowUpdate merely flashes it, while
  // ShowBuild starts a pop itself. Its bob takes four moves of 0.25 s and then rests 3 s, a round
  // of 4 s.
  StartJump(*_possibleUpdate, 3.0f, 0.25f);
}

void BuildingStateIcon::OnDestroyed() {
  _subscriptions.clear();
  // Each pop, loop and flash is its picture's: it dies with it, without completing, and nothing of
  // it runs any more (the tweens may be gone already when the game quits).
  *_alive = false;
  _currentJumpingSequences.clear();
  _currentStartJumpingSequences.clear();
  _flashes.clear();
}

bool BuildingStateIcon::IsPopping(const Render::SpriteRenderer& renderer) const {
  // The map's keys are non-const pointers, hence the cast for the lookup. A finished pop stays in
  // the map until the next StartJump, so IsActive has to be asked as well.
  auto found = _currentStartJumpingSequences.find(const_cast<Render::SpriteRenderer*>(&renderer));
  return found != _currentStartJumpingSequences.end() && found->second.IsActive();
}

bool BuildingStateIcon::IsBobbing(const Render::SpriteRenderer& renderer) const {
  auto found = _currentJumpingSequences.find(const_cast<Render::SpriteRenderer*>(&renderer));
  return found != _currentJumpingSequences.end() && found->second.IsActive();
}

void BuildingStateIcon::RecomputeState() {
  if (_stateController->IsLastState())
    _state = EState::Last;
  else if (_stateController->IsSpotState())
    _state = EState::Spot;
  else
    _state = EState::Medium;
}

void BuildingStateIcon::UpdateAvailability() {
  // During a task the flags go on changing but the pictures are left alone here; OnTaskRemoved
  // calls again once _isTask has dropped.
  if (!_stateController || _isTask) return;
  switch (_state) {
    case EState::Last:
      HideBuild();
      HideUpdate();
      break;
    case EState::Spot:
      HideUpdate();
      // A hammer about to strike stands in for the missing path.
      if (_isPathAvailable && _isUnfrozen && !_isHammerApplying)
        ShowBuild(_isAvailable, true);
      else
        HideBuild();
      break;
    case EState::Medium:
      HideBuild();
      // Unlike a build, an upgrade does not ask for _isPathAvailable; missing stock picks the
      // impossible look and does not hide the icon.
      if (_isUnfrozen && !_isHammerApplying)
        ShowUpdate(_isAvailable);
      else
        HideUpdate();
      break;
  }
}

void BuildingStateIcon::OnTaskCreated(const Managers::TaskManager::Task* task) {
  if (!task || task->GetTarget() != _iTaskTarget) return;
  _isTask = true;
  HideAll();
}

void BuildingStateIcon::OnTaskRemoved(const Managers::TaskManager::Task* task) {
  // _isTask drops only for this building's task, yet the refresh follows the removal of another's
  // too. CheckToolBox comes last because UpdateAvailability would otherwise overwrite the look it
  // picks.
  if (task && task->GetTarget() == _iTaskTarget) _isTask = false;
  UpdateAvailability();
  CheckToolBox();
}

void BuildingStateIcon::OnFrozen(const Managers::PathService::WayPoint* point, bool frozen) {
  auto* path = dynamic_cast<Interfaces::IPathController*>(_stateController);
  if (!path || !path->CheckWayPoint(point)) return;
  if (frozen) {
    _isUnfrozen = false;
    HideAll();
  } else {
    _isUnfrozen = true;
    RecomputeState();
    UpdateAvailability();
  }
}

void BuildingStateIcon::CheckToolBox() {
  // One ToolBox is enough to show the upgrade as possible: at Medium with _isAvailable false,
  // UpdateAvailability picks the impossible picture and this swaps it. The last state is tested
  // afterwards and hides it again.
  if (!_resourceManager || _resourceManager->GetResourceCount(Enums::EResourceType::ToolBox) < 1) return;
  ShowUpdate(true);
  if (_state == EState::Last) HideAll();
}

void BuildingStateIcon::OnHammerStarted() {
  _isHammerStarted = true;
  // With no path the hammer is remembered as started but not applying, so that OnHammerUpdated can
  // complete the change once the path opens.
  if (!_isPathAvailable) return;
  _isHammerApplying = true;
  HideBuild();
}

void BuildingStateIcon::OnHammerStopped() {
  _isHammerStarted = false;
  _isHammerApplying = false;
  UpdateAvailability();
}

void BuildingStateIcon::OnHammerUpdated() {
  // Takes effect at most once per start: updates are ignored while the path is closed, the first
  // one after it opens sets _isHammerApplying, and later ones return here.
  // ReturnSteeringStateController fires this signal on its presses and releases.
  if (!_isHammerStarted || _isHammerApplying || !_isPathAvailable) return;
  _isHammerApplying = true;
  HideBuild();
}

void BuildingStateIcon::ShowUpdate(bool possible) {
  SetShown(_possibleUpdate, possible);
  SetShown(_unpossibleUpdate, !possible);
  if (possible) Flash(*_possibleUpdate);
}

void BuildingStateIcon::ShowBuild(bool possible, bool withEffect) {
  SetShown(_possibleBuild, possible);
  SetShown(_unpossibleBuild, !possible);
  if (!withEffect) return;
  Render::SpriteRenderer& shown = possible ? *_possibleBuild : *_unpossibleBuild;
  // The loop is killed first so that its kill handler puts the picture back at its resting place,
  // the height StartJump takes as its base. A pop still running is left to finish.
  StopLoop(shown);
  StartJump(shown, 0.0f, 0.5f);
}

void BuildingStateIcon::HideUpdate() {
  SetShown(_possibleUpdate, false);
  SetShown(_unpossibleUpdate, false);
}

void BuildingStateIcon::HideBuild() {
  SetShown(_possibleBuild, false);
  SetShown(_unpossibleBuild, false);
}

void BuildingStateIcon::HideAll() {
  HideBuild();
  HideUpdate();
}

void BuildingStateIcon::Flash(Render::SpriteRenderer& renderer) {
  auto& flash = _flashes[&renderer];
  // Repeated ShowUpdate calls leave a running flash alone; it lifts _Flash to 0.5 in 0.4 s and
  // drops it to 0 in 0.15 s, 0.55 s together.
  if (flash.IsActive()) return;
  Render::SpriteRenderer* target = &renderer;
  auto get = [target] { return target->Materials().Own()->GetFloat("_Flash"); };
  auto set = [target](float v) { target->Materials().Own()->SetFloat("_Flash", v); };
  Tween::Sequence sequence = _tweens->CreateSequence();
  sequence.Append(Tween::ToFloat(*_tweens, Engine::Handle<Engine::Object>(target), get, set, 0.5f, 0.4f))
      .Append(Tween::ToFloat(*_tweens, Engine::Handle<Engine::Object>(target), get, set, 0.0f, 0.15f));
  sequence.SetTarget(Engine::Handle<Engine::Object>(target));
  flash = sequence;
}

void BuildingStateIcon::StartJump(Render::SpriteRenderer& renderer, float delay, float step) {
  auto found = _currentStartJumpingSequences.find(&renderer);
  if (found != _currentStartJumpingSequences.end()) {
    // Starting over in mid-pop would take the enlarged scale as the resting one, so a running pop
    // is kept.
    if (found->second.IsActive()) return;
    found->second.Kill();
    _currentStartJumpingSequences.erase(found);
  }
  Engine::GameObject& object = renderer.GetGameObject();
  const Engine::Vec3 scale = object.LocalScale();
  const float height = object.LocalPosition().y;
  _tweens->Kill(object);
  auto setY = [target = &object](float y) {
    Engine::Vec3 p = target->LocalPosition();
    p.y = y;
    target->SetLocalPosition(p);
  };
  auto getY = [target = &object] { return target->LocalPosition().y; };
  Engine::Handle<Engine::Object> handle(&object);
  Tween::Sequence pop = _tweens->CreateSequence();
  // For a resting scale of 1 and height of 2, the scale goes to 1.5 and back in 1 s, while the
  // height reaches 2.2 at about 0.5 s and is back at 2 by 0.9 s. The fall starts at 0.4 s,
  // overlapping the rise by 0.1 s. The random pause is appended after 1 s, so the bob starts
  // between 1 and 1.25 s.
  pop.Append(Tween::ToVec3(*_tweens, object, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                           scale * 1.5f, 0.5f))
      .Append(Tween::ToVec3(*_tweens, object, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                            scale, 0.5f))
      .Insert(0.0f, Tween::ToFloat(*_tweens, handle, getY, setY, height + 0.2f, 0.5f))
      .Insert(0.4f, Tween::ToFloat(*_tweens, handle, getY, setY, height, 0.5f))
      .AppendInterval(_random.RangeFloat(0.0f, 0.25f));
  Render::SpriteRenderer* target = &renderer;
  pop.SetTarget(handle);
  // The sequence can outlast this component, so it holds the flag weakly: an expired flag and a
  // false one both keep StartLoop from running on a dead icon.
  std::weak_ptr<bool> alive = _alive;
  pop.OnComplete([this, alive, target, delay, step] {
    if (auto flag = alive.lock(); flag && *flag) StartLoop(*target, delay, step);
  });
  Engine::Handle<Engine::GameObject> owner(&object);
  // A pop cut short would leave the picture enlarged. The handle is asked because the object
  // itself may be gone by then.
  pop.OnKill([owner, scale] {
    if (auto* o = owner.Get()) o->SetLocalScale(scale);
  });
  _currentStartJumpingSequences[&renderer] = pop;
}

void BuildingStateIcon::StartLoop(Render::SpriteRenderer& renderer, float delay, float step) {
  // An earlier loop has to end before the position is read below, or at would hold a height in
  // mid-bob and become the new resting place.
  StopLoop(renderer);
  Engine::GameObject& object = renderer.GetGameObject();
  const Engine::Vec3 at = object.LocalPosition();
  Engine::Handle<Engine::Object> handle(&object);
  auto setY = [target = &object](float y) {
    Engine::Vec3 p = target->LocalPosition();
    p.y = y;
    target->SetLocalPosition(p);
  };
  auto getY = [target = &object] { return target->LocalPosition().y; };
  Tween::Sequence loop = _tweens->CreateSequence();
  // Two bobs of 0.12 and then the pause: a step of 0.5 with delay 0 gives a round of 2 s. It ends
  // at at.y, where the next round begins, so Restart shows no jump.
  loop.Append(Tween::ToFloat(*_tweens, handle, getY, setY, at.y + 0.12f, step))
      .Append(Tween::ToFloat(*_tweens, handle, getY, setY, at.y, step))
      .Append(Tween::ToFloat(*_tweens, handle, getY, setY, at.y + 0.12f, step))
      .Append(Tween::ToFloat(*_tweens, handle, getY, setY, at.y, step))
      .AppendInterval(delay);
  loop.SetLoops(-1, Tween::LoopType::Restart);
  loop.SetTarget(handle);
  Engine::Handle<Engine::GameObject> owner(&object);
  loop.OnKill([owner, at] {
    if (auto* o = owner.Get()) o->SetLocalPosition(at);
  });
  _currentJumpingSequences[&renderer] = loop;
}

void BuildingStateIcon::StopLoop(Render::SpriteRenderer& renderer) {
  auto found = _currentJumpingSequences.find(&renderer);
  if (found == _currentJumpingSequences.end()) return;
  found->second.Kill();
  _currentJumpingSequences.erase(found);
}

}  // namespace Game::Entities::Interactable::Components
