/*
 * Sends resource icons along curved paths between points in the level and the counters of the
 * resource display. A drop or a spend starts a routine that takes icons from the pool one at a
 * time, hands them to Fly and waits briefly between them. Fly files the tweens of an icon in a map
 * under its address, and the pause handler walks that map. Landing and Dispose both take the entry
 * out of the map before they give the icon back, so a flight is ended by one of them and not by
 * both.
 */
#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"

#include <cmath>
#include <optional>

#include "effects/Common/RandomPoints.h"
#include "effects/FXDropResourcesManager/IconFlight.h"
#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

using Entities::ResourceStack;
using Entities::Enums::EResourceType;

namespace {

constexpr float FlightSeconds = 0.5f;
constexpr float TurnSeconds = 0.4f;
constexpr float SoundAt = 0.06f;
constexpr float IconInterval = 0.05f;
constexpr float FlightScale = 1.5f;

// Food and wood fly as a burst of `manyOf` icons, whatever the stack's amount; another type gets a
// single icon.
int IconCount(EResourceType type, int manyOf) {
  return type == EResourceType::Food || type == EResourceType::Wood ? manyOf : 1;
}

}  // namespace

// The clip of one stack: its first icon plays it, if it has arrived by then.
struct FXDropResourcesManager::StackSound {
  // Null until the load callback fills it; if it is still null when the sound is due, the stack
  // stays silent.
  std::shared_ptr<const ::Audio::AudioClip> Clip;
  bool Played = false;
  bool Timed = false;  // an icon of the stack carries its sound
};

FXDropResourcesManager::FXDropResourcesManager(Services services)
    : _services(services), _routines(services.AsyncManager) {
  // The handler captures `this`, so the subscription is kept in a member that Dispose can drop.
  _gamePauseChanged = _services.SignalBus.Subscribe<Managers::GameManager::Signals::GamePauseChangedSignal>(
      [this](const Managers::GameManager::Signals::GamePauseChangedSignal& s) { OnGamePauseChanged(s.Flag); });
}

FXDropResourcesManager::~FXDropResourcesManager() = default;

void FXDropResourcesManager::DropResources(const std::vector<ResourceStack>& resources, Engine::Vec3 from,
                                           bool golden) {
  // A level runs long: only the latest are kept.
  if (_flights.size() == KeptCount) _flights.erase(_flights.begin());
  _flights.push_back({resources, from, golden});
  // The reference captures hold only while this call lasts. Drop takes its arguments by value, so
  // the coroutine has its own copies across its waits.
  _routines.Start([&](int key) { return Drop(key, resources, from, golden); });
}

void FXDropResourcesManager::SpendResources(Engine::Vec3 position, const std::vector<ResourceStack>& resources) {
  _routines.Start([&](int key) { return Spend(key, resources, position); });
}

// The load callback holds the sound weakly: a clip that arrives after the routine and the delayed
// call have let go of it is thrown away. Without a loader the result has no clip.
std::shared_ptr<FXDropResourcesManager::StackSound> FXDropResourcesManager::LoadSound(EResourceType type) {
  auto sound = std::make_shared<StackSound>();
  if (_services.AudioLoader) {
    std::weak_ptr<StackSound> weak = sound;
    _services.AudioLoader->LoadResourcesAudioClipAsync(type, [weak](std::shared_ptr<const ::Audio::AudioClip> clip) {
      if (auto kept = weak.lock()) kept->Clip = std::move(clip);
    });
  }
  return sound;
}

void FXDropResourcesManager::InFlight::Pause() const {
  Path.Pause();
  Sound.Pause();
}

void FXDropResourcesManager::InFlight::Play() const {
  Path.Play();
  Sound.Play();
}

void FXDropResourcesManager::InFlight::Kill() const {
  Path.Kill();
  Sound.Kill();
}

// Puts one icon on its way: enlarges it, starts the path with its turn, and lets the first icon of
// the stack carry the sound.
void FXDropResourcesManager::Fly(FXDroppableResource& icon, Engine::Vec3 control, Engine::Vec3 target, float angle,
                                 std::shared_ptr<StackSound> sound) {
  Tween::TweenSystem& tweens = _services.Tweens;
  Engine::GameObject& object = icon.GetGameObject();
  object.SetLocalScale({FlightScale, FlightScale, FlightScale});
  InFlight flight{Engine::Handle<Engine::Component>(&icon), {}, {}};
  // The shortest way to the angle; none when it stands there already.
  const float from = object.LocalRotation().ZDegrees();
  // From 0 to an angle of 300 the difference is above 180, so `to` becomes -60 and the icon turns
  // 60 degrees back, not 300 forward.
  float to = angle;
  while (to - from > 180) to -= 360;
  while (to - from < -180) to += 360;
  std::optional<IconTurn> turn;
  if (to != from) turn = IconTurn{to, TurnSeconds};
  // A stack sounds once, shortly after its first icon leaves; without audio there is nothing to time.
  Managers::AudioManager::AudioManager* audio = _services.AudioManager;
  if (audio && !sound->Timed) {
    sound->Timed = true;
    flight.Sound = tweens.DelayedCall(SoundAt, [sound, audio] {
      if (sound->Played) return;
      // Set even when the clip has not loaded yet, so a late clip is not played for this stack.
      sound->Played = true;
      if (sound->Clip)
        audio->Play(sound->Clip, Managers::AudioManager::EPlayMode::Single, 0, false,
                    Managers::AudioManager::EMixer::Sound, true);
    });
  }
  flight.Path = FlyIcon(tweens, object, control, target, FlightSeconds, turn);
  const FXDroppableResource* flying = &icon;
  // The raw pointer is only a lookup key and is not dereferenced. No entry means that Dispose has
  // already taken the flight over.
  flight.Path.OnComplete([this, flying] {
    auto it = _dictionaryFXDroppableResource.find(flying);
    if (it == _dictionaryFXDroppableResource.end()) return;
    // Copied, because the erase below would leave a reference into the map dangling.
    const InFlight landed = it->second;
    _dictionaryFXDroppableResource.erase(it);
    landed.Kill();
    Return(landed);
  });
  // Pooled icons come back at the same address. Landing erases the old entry before the icon is
  // returned, so this does not overwrite a flight still under way.
  _dictionaryFXDroppableResource[flying] = flight;
}

Engine::Routine FXDropResourcesManager::Drop(int key, std::vector<ResourceStack> resources, Engine::Vec3 from,
                                             bool golden) {
  const auto type = golden ? FXDroppableResource::EType::Golden : FXDroppableResource::EType::Mixed;
  for (const ResourceStack& stack : resources) {
    // A stack that fails this check is skipped whole, with no sound loaded and no wait.
    if (!IsResourceVisible(_services.LevelSettingsManager, stack.ResourceType)) continue;
    std::shared_ptr<StackSound> sound = LoadSound(stack.ResourceType);
    const int count = IconCount(stack.ResourceType, 7);
    for (int i = 0; i < count; ++i) {
      // Asked for every icon: a counter that moves is followed.
      const Engine::Vec3 target = _services.ResourceDisplay->GetResourceIconPosition(stack.ResourceType);
      FXDroppableResource& icon = _services.Pool.Spawn({from, stack, type, {}, &_services.Random, _services.IconLocator, _services.AudioLoader});
      const Engine::Vec3 corner = golden ? Engine::Vec3{target.y, from.x, 0} : Engine::Vec3{target.x, from.y, 0};
      const Engine::Vec3 middle = (from + target) * 0.5f;
      // For a mixed drop from (0, 0) to (100, 200) the corner is (100, 0) and the middle (50,
      // 100), which gives (82.5, 55) before the small random offset.
      const Engine::Vec3 control = (corner + middle) * 0.55f + InsideUnitSphere(_services.Random);
      // Even icons, the first included, turn to 0; odd ones get a random angle, which Fly reaches
      // the short way round.
      const float angle = i % 2 == 0 ? 0 : _services.Random.RangeFloat(30, 360);
      Fly(icon, control, target, angle, sound);
      co_await Engine::Seconds{IconInterval};
    }
  }
  _routines.Finished(key);
}

// Runs the other way from Drop: the counter's place is the start and is asked for again with each
// icon. Food and wood send 6 icons, and stacks are not filtered by visibility.
Engine::Routine FXDropResourcesManager::Spend(int key, std::vector<ResourceStack> resources, Engine::Vec3 to) {
  for (const ResourceStack& stack : resources) {
    std::shared_ptr<StackSound> sound = LoadSound(stack.ResourceType);
    const int count = IconCount(stack.ResourceType, 6);
    for (int i = 0; i < count; ++i) {
      const Engine::Vec3 start = _services.ResourceDisplay->GetResourceIconPosition(stack.ResourceType);
      FXDroppableResource& icon = _services.Pool.Spawn({start, stack, FXDroppableResource::EType::Simple, {}, &_services.Random, _services.IconLocator, _services.AudioLoader});
      // The plain average of corner and middle: from (0, 0) to (100, 200) these are (0, 200) and
      // (50, 100), so the bend lies near (25, 150).
      const Engine::Vec3 control =
          (Engine::Vec3{start.x, to.y, 0} + (to + start) * 0.5f) * 0.5f + InsideUnitSphere(_services.Random);
      Fly(icon, control, to, 30, sound);
      co_await Engine::Seconds{IconInterval};
    }
  }
  _routines.Finished(key);
}

void FXDropResourcesManager::OnGamePauseChanged(bool paused) {
  // Asked once per signal. A pause that comes while the tutorial window shows goes to the Play
  // branch, like the end of a pause.
  const bool tutorial = _services.OpenedWindows && _services.OpenedWindows->IsTutorialWindowShowing();
  for (auto& [icon, flight] : _dictionaryFXDroppableResource) {
    if (paused && !tutorial) flight.Pause();
    else flight.Play();
  }
}

void FXDropResourcesManager::Dispose() {
  _gamePauseChanged = {};
  // Stopped before the map is emptied, so that no routine launches another icon meanwhile.
  _routines.StopAll();
  // The icons still flying go back now, while their pool exists.
  auto flying = std::move(_dictionaryFXDroppableResource);
  // A moved-from map has unspecified contents, hence the explicit clear. With the map empty, a
  // landing callback that still ran would find nothing to return.
  _dictionaryFXDroppableResource.clear();
  for (auto& [icon, flight] : flying) {
    flight.Kill();
    Return(flight);
  }
}

void FXDropResourcesManager::Return(const InFlight& flight) {
  auto* icon = static_cast<FXDroppableResource*>(flight.Icon.Get());
  // The IsActive check keeps an icon that is already back in the pool from being despawned again.
  if (icon && _services.Pool.IsActive(*icon)) _services.Pool.Despawn(*icon);
}

// The order is arbitrary, since the map is unordered.
std::vector<FXDroppableResource*> FXDropResourcesManager::GetFlying() const {
  std::vector<FXDroppableResource*> flying;
  for (const auto& [icon, flight] : _dictionaryFXDroppableResource)
    if (auto* alive = static_cast<FXDroppableResource*>(flight.Icon.Get())) flying.push_back(alive);
  return flying;
}

}  // namespace Game::FX
