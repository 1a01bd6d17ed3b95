/*
 * Flies a goal's icon from a given point to its slot in the goal display by way of the origin,
 * with sounds at the start, the centre and the landing. DropGoal spawns the icon, builds one
 * sequence for the whole flight and keeps it in a map under the icon's pointer, which the pause
 * signal walks to freeze or resume the flights. Landing returns the icon to the pool and runs the
 * caller's callback.
 */
#include "effects/FXFlyingGoalManager/FXFlyingGoalManager.h"

#include "effects/Common/EffectTweens.h"
#include "effects/Common/RandomPoints.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/UIGoalDisplay/IUIGoalDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

using Managers::AudioManager::EUIAudioClip;

namespace {

constexpr float ToCentreSeconds = 0.5f;
constexpr float HoldSeconds = 0.2f;
constexpr float ToSlotSeconds = 0.5f;
constexpr float GrowSeconds = 0.6f;
constexpr float Swerve = 2;

// The sound keeps playing through the pause.
void PlaySound(DI::SignalBus& bus, EUIAudioClip clip) {
  bus.FireIfDeclared(Managers::AudioManager::Signals::UIAudioPlaySignal{clip});
}

}  // namespace

FXFlyingGoalManager::FXFlyingGoalManager(Services services) : _services(std::move(services)) {
  // A demo scene without the game's states has no pause.
  if (_services.SignalBus.IsDeclared<Managers::GameManager::Signals::GamePauseChangedSignal>())
    _gamePauseChanged = _services.SignalBus.Subscribe<Managers::GameManager::Signals::GamePauseChangedSignal>(
        [this](const Managers::GameManager::Signals::GamePauseChangedSignal& s) { OnGamePauseChanged(s.Flag); });
}

FXFlyingGoalManager::~FXFlyingGoalManager() {
  // Icons still flying when the level goes call back nowhere.
  auto flying = std::move(_dictionaryFXFlyingGoal);
  // A moved-from map may still hold entries, so it is emptied explicitly before the kills.
  _dictionaryFXFlyingGoal.clear();
  for (auto& [icon, sequence] : flying) sequence.Kill();
}

// Gives null only when there is no pool. Without a display the goal's own name serves as the icon
// name.
FXFlyingGoal* FXFlyingGoalManager::SpawnFlyingGoal(Engine::Vec3 position, const std::string& goal) {
  if (!_services.Pool) return nullptr;
  UI::IUIGoalDisplay* display = _services.GoalDisplay ? _services.GoalDisplay() : nullptr;
  const std::string icon = display ? display->GetGoalIcon(goal) : goal;
  return &_services.Pool->Spawn({position, icon, _services.IconLocator});
}

// An icon spawned this way is not entered in the map, so it gets no flight, no pause and no return
// to the pool from here.
Engine::GameObject* FXFlyingGoalManager::SpawnGoal(Engine::Vec3 position, const std::string& goal) {
  FXFlyingGoal* icon = SpawnFlyingGoal(position, goal);
  return icon ? &icon->GetGameObject() : nullptr;
}

void FXFlyingGoalManager::DropGoal(Engine::Vec3 position, const std::string& goal, std::function<void()> callback) {
  FXFlyingGoal* icon = SpawnFlyingGoal(position, goal);
  if (!icon) {
    // Nothing to fly it with: the goal lands where it is.
    if (callback) callback();
    return;
  }
  Tween::TweenSystem& tweens = _services.Tweens;
  Engine::GameObject& object = icon->GetGameObject();
  UI::IUIGoalDisplay* display = _services.GoalDisplay ? _services.GoalDisplay() : nullptr;
  const Engine::Vec3 centre{0, 0, 0};
  // Without a display the slot is the centre itself: the second path swerves out and comes back
  // before the goal lands.
  const Engine::Vec3 slot = display ? display->GetGoalIconPosition(goal) : centre;
  // Half the position is the midpoint only because the centre is the origin: from (4, 2, 0) the
  // path bends around (2, 1, 0), shifted by the random offset.
  const Engine::Vec3 toCentre = position * 0.5f + InsideUnitSphere(_services.Random) * Swerve;
  const Engine::Vec3 toSlot = slot * 0.5f + InsideUnitSphere(_services.Random) * Swerve;

  Tween::Sequence sequence = tweens.CreateSequence();
  sequence.AppendCallback([this] { PlaySound(_services.SignalBus, EUIAudioClip::GoalFlying); });
  sequence.Append(Tween::PathPosition(tweens, object, {toCentre, centre}, ToCentreSeconds));
  sequence.AppendCallback([this] { PlaySound(_services.SignalBus, EUIAudioClip::GoalInCenter); });
  // The icon is already at the centre, so this tween moves nothing and merely fills the 0.2
  // seconds of the hold.
  sequence.Append(Tween::ToVec3(tweens, object, &Engine::GameObject::Position, &Engine::GameObject::SetPosition,
                                centre, HoldSeconds));
  sequence.Append(Tween::PathPosition(tweens, object, {toSlot, slot}, ToSlotSeconds));
  // Both scalings run alongside the flight, which lasts 0.5 + 0.2 + 0.5 = 1.2 seconds: scale 3 is
  // reached at 0.6, during the hold, and scale 2 at 1.2, on landing. Changing one duration means
  // adjusting the others to keep them together.
  sequence.Insert(0, ScaleTo(tweens, object, 3, GrowSeconds));
  sequence.Insert(GrowSeconds, ScaleTo(tweens, object, 2, GrowSeconds));
  sequence.SetTarget(Engine::Handle<Engine::Object>(&object));
  // The raw pointer serves purely as the map key and is not dereferenced on landing; the handle
  // tells whether the icon still exists.
  const FXFlyingGoal* flying = icon;
  Engine::Handle<Engine::Component> kept(icon);
  sequence.OnComplete([this, flying, kept, callback = std::move(callback)] {
    PlaySound(_services.SignalBus, EUIAudioClip::GoalCompleted);
    auto* landed = static_cast<FXFlyingGoal*>(kept.Get());
    if (landed && _services.Pool->IsActive(*landed)) _services.Pool->Despawn(*landed);
    // Still in progress while the callback runs: the win waits for what the goal's landing does.
    if (callback) callback();
    _dictionaryFXFlyingGoal.erase(flying);
  });
  _dictionaryFXFlyingGoal[flying] = sequence;
}

void FXFlyingGoalManager::OnGamePauseChanged(bool paused) {
  for (auto& [icon, sequence] : _dictionaryFXFlyingGoal) {
    if (paused) sequence.Pause();
    else sequence.Play();
  }
}

// Ends only the pause listening. Flights under way go on and still call back, until the destructor
// kills them.
void FXFlyingGoalManager::Dispose() { _gamePauseChanged = {}; }

}  // namespace Game::FX
