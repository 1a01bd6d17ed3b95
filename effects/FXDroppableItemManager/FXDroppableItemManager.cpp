/*
 * Sends bonus icons and coins flying to their displays and calls back as they land. The displays
 * are announced by signals and kept in targets that read as null once a display's component is
 * gone. A drop starts a routine when its display is there, and otherwise makes the callbacks at
 * once, so the caller still gets them. Flights are kept in a map under the item's address, and
 * pausing, landing and Dispose all work through it.
 */
#include "effects/FXDroppableItemManager/FXDroppableItemManager.h"

#include "effects/Common/EffectTweens.h"
#include "effects/Common/RandomPoints.h"
#include "effects/FXDropResourcesManager/IconFlight.h"
#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/CoinDisplay/ICoinDisplay.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/UIBonusDisplay/IUIBonusDisplay.h"
#include "kernel/WindowManager/Signals/BonusDisplayRegisterSignal.h"
#include "kernel/WindowManager/Signals/CoinDisplayRegisterSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

using Managers::BonusManager::BonusType;
using WindowSignals = UI::Windows::Signals::BonusDisplayRegisterSignal;

namespace {

constexpr float BonusScale = 2.5f;
constexpr float BonusFlightSeconds = 0.3f;
constexpr float BonusInterval = 0.2f;
constexpr float BonusDrop = 100;
constexpr float CoinScatter = 100;
constexpr float CoinScale = 1.5f;
constexpr float CoinGrowSeconds = 0.2f;
constexpr float CoinFlightSeconds = 0.6f;
constexpr float CoinFlightSpread = 0.2f;
constexpr float CoinSwerve = 50;
// The first coin leaves alone, the others five a frame.
constexpr int CoinsPerFrame = 5;
constexpr float NextFrameSeconds = 0.001f;

// The bend of a flight from `from` to `to`: towards the corner beside both.
Engine::Vec3 Bend(Engine::Vec3 from, Engine::Vec3 to) {
  // From (100, 100) to (300, 500) the corner is (300, 100) and the middle (200, 300); their sum
  // times 0.55 is (275, 220).
  return (Engine::Vec3{to.x, from.y, 0} + (from + to) * 0.5f) * 0.55f;
}

// Replaces landings that will not be flown, with one call for each icon. An empty callback or a
// count of zero does nothing.
void RunAll(const std::function<void()>& callback, int count) {
  if (!callback) return;
  for (int i = 0; i < count; ++i) callback();
}

}  // namespace

template <typename T>
void FXDroppableItemManager::Target<T>::Set(T* display) {
  // An interface pointer cannot tell whether its object still lives, so a display that is also a
  // component gets a handle beside the pointer. A null display fails the cast and makes Get return
  // null.
  Display = display;
  auto* component = dynamic_cast<Engine::Component*>(display);
  IsComponent = component != nullptr;
  Component = component;
}

template <typename T>
T* FXDroppableItemManager::Target<T>::Get() const {
  // Only a component can be checked; another kind of display counts as present until the next Set,
  // so it has to be replaced before it is destroyed.
  if (IsComponent && !Component.Get()) return nullptr;
  return Display;
}

FXDroppableItemManager::FXDroppableItemManager(Services services)
    : _services(services), _routines(services.AsyncManager) {
  DI::SignalBus& bus = _services.SignalBus;
  // A scope without the game's states has no pause, and one without the windows no displays to announce.
  if (bus.IsDeclared<Managers::GameManager::Signals::GamePauseChangedSignal>())
    _subscriptions.push_back(bus.Subscribe<Managers::GameManager::Signals::GamePauseChangedSignal>(
        [this](const Managers::GameManager::Signals::GamePauseChangedSignal& s) { OnGamePauseChanged(s.Flag); }));
  if (bus.IsDeclared<UI::Windows::Signals::CoinDisplayRegisterSignal>())
    _subscriptions.push_back(bus.Subscribe<UI::Windows::Signals::CoinDisplayRegisterSignal>(
        [this](const UI::Windows::Signals::CoinDisplayRegisterSignal& s) { OnCoinDisplayRegister(s.CoinDisplay); }));
  if (bus.IsDeclared<WindowSignals>())
    _subscriptions.push_back(
        bus.Subscribe<WindowSignals>([this](const WindowSignals& s) { OnBonusDisplayRegister(s.UIBonusDisplay); }));
}

// The owner may have called Dispose before; a second run finds no subscriptions and no flights
// left.
FXDroppableItemManager::~FXDroppableItemManager() { Dispose(); }

void FXDroppableItemManager::OnBonusDisplayRegister(UI::IUIBonusDisplay* display) { _bonusDisplay.Set(display); }

void FXDroppableItemManager::OnCoinDisplayRegister(UI::ICoinDisplay* display) { _coinDisplay.Set(display); }

void FXDroppableItemManager::DropBonus(Engine::Vec3 position, BonusType bonusType, int count,
                                       std::function<void()> callback) {
  // With no display or with the routines stopped, the callbacks run inside this call, before it
  // returns.
  if (!_bonusDisplay.Get() || _routines.IsStopped()) {
    RunAll(callback, count);
    return;
  }
  _routines.Start([&](int key) { return Bonuses(key, position, bonusType, count, callback); });
}

void FXDroppableItemManager::DropCoins(Engine::Vec3 position, int count, std::function<void()> callback,
                                       std::function<void()> completeCallback) {
  if (!_coinDisplay.Get() || _routines.IsStopped()) {
    // Keeps the order of a real flight: the callback of each coin first, the completion last.
    RunAll(callback, count);
    if (completeCallback) completeCallback();
    return;
  }
  _routines.Start([&](int key) { return Coins(key, position, count, callback, completeCallback); });
}

// Without a camera the point comes back as it is; a projected point has its z set to 0.
Engine::Vec3 FXDroppableItemManager::ToScreen(Engine::Vec3 world) const {
  Managers::CameraManager::CameraView* view =
      _services.InterfaceCamera ? _services.InterfaceCamera->GetView() : nullptr;
  Render::Camera* camera = view ? view->GetEngineCamera() : nullptr;
  if (!camera) return world;
  const Engine::Vec2 screen = camera->WorldToScreen(world, _services.Engine.Screen());
  return {screen.x, screen.y, 0};
}

void FXDroppableItemManager::InFlight::Pause() const {
  Scale.Pause();
  Path.Pause();
}

void FXDroppableItemManager::InFlight::Play() const {
  Scale.Play();
  Path.Play();
}

void FXDroppableItemManager::InFlight::Kill() const {
  Scale.Kill();
  Path.Kill();
}

// The path decides when the flight is over; a scale tween that is still running then is killed.
void FXDroppableItemManager::Track(FXDroppableItem& item, Tween::TweenHandle scale, Tween::TweenHandle path,
                                   std::function<void()> landed) {
  const FXDroppableItem* key = &item;
  path.OnComplete([this, key, landed = std::move(landed)] {
    auto it = _dictionaryFXDroppableItem.find(key);
    if (it == _dictionaryFXDroppableItem.end()) return;
    // Copied and erased before `landed` runs: a callback that drops more items or calls Dispose
    // can then neither invalidate the entry in use nor take over this item.
    const InFlight flight = it->second;
    _dictionaryFXDroppableItem.erase(it);
    flight.Scale.Kill();
    if (landed) landed();
    Return(flight);
  });
  _dictionaryFXDroppableItem[key] = {Engine::Handle<Engine::Component>(&item), scale, path};
}

Engine::Routine FXDroppableItemManager::Bonuses(int key, Engine::Vec3 position, BonusType bonusType, int count,
                                                std::function<void()> callback) {
  Tween::TweenSystem& tweens = _services.Tweens;
  for (int i = 0; i < count; ++i) {
    // Asked for again with each icon, because the display may disappear during the waits.
    UI::IUIBonusDisplay* display = _bonusDisplay.Get();
    if (!display) {
      // The bar went while the icons were leaving: the rest land at once.
      RunAll(callback, count - i);
      break;
    }
    const Engine::Vec3 target = ToScreen(display->GetBonusSlotPosition(bonusType).Position());
    FXDroppableItem& item =
        _services.Pool.Spawn({position, FXDroppableItem::BonusKind, bonusType, _services.IconLocator});
    Engine::GameObject& object = item.GetGameObject();
    // The bend is lowered by 100 in y, then shifted slightly at random so that the paths differ.
    const Engine::Vec3 middle =
        Bend(position, target) + Engine::Vec3{0, -BonusDrop, 0} + InsideUnitSphere(_services.Random);
    object.SetLocalScale({BonusScale, BonusScale, BonusScale});
    Track(item, {}, FlyIcon(tweens, object, middle, target, BonusFlightSeconds, std::nullopt), callback);
    // Icons leave every 0.2 seconds and fly for 0.3, so two overlap. The routine does not wait for
    // landings: it ends about 0.1 seconds before the last one.
    co_await Engine::Seconds{BonusInterval};
  }
  _routines.Finished(key);
}

// Unlike Bonuses, this waits until every launched coin has landed, and then reports completion
// once.
Engine::Routine FXDroppableItemManager::Coins(int key, Engine::Vec3 position, int count, std::function<void()> callback,
                                              std::function<void()> completeCallback) {
  Tween::TweenSystem& tweens = _services.Tweens;
  // Shared with the landing callbacks, which may outlive this routine if it is stopped.
  auto inFlight = std::make_shared<int>(0);
  for (int i = 0; i < count; ++i) {
    UI::ICoinDisplay* display = _coinDisplay.Get();
    if (!display) {
      // The counter went while the coins were leaving: the rest land at once.
      RunAll(callback, count - i);
      // Coins already in the air still land; the loop after this one waits for them.
      break;
    }
    // Asked for every coin: a counter that moves is followed.
    const Engine::Vec3 target = display->GetCoinPosition();
    // Coins appear scattered up to 100 around the point, while their bend is reckoned from the
    // point itself.
    const Engine::Vec3 from = position + InsideUnitSphere(_services.Random) * CoinScatter;
    FXDroppableItem& item = _services.Pool.Spawn({from, FXDroppableItem::CoinKind, {}, _services.IconLocator});
    Engine::GameObject& object = item.GetGameObject();
    // Raised as soon as the coin is spawned, so the waiting loop below cannot miss it.
    ++*inFlight;
    const Engine::Vec3 middle = Bend(position, target) + InsideUnitSphere(_services.Random) * CoinSwerve;
    // The flight takes 0.6 to 0.8 seconds. With the 0.2 seconds of growth before it, a coin lands
    // 0.8 to 1 second after it appears.
    const float seconds = CoinFlightSeconds + CoinFlightSpread * _services.Random.RangeFloat(0, 1);
    // It grows where it appeared, then flies.
    Tween::TweenHandle grow = ScaleTo(tweens, object, CoinScale, CoinGrowSeconds);
    Tween::TweenHandle fly = FlyIcon(tweens, object, middle, target, seconds, std::nullopt);
    fly.SetDelay(CoinGrowSeconds);
    Track(item, grow, fly, [callback, inFlight] {
      // Called before the count drops, so the completion comes after the callbacks of all coins.
      if (callback) callback();
      --*inFlight;
    });
    // The wait comes after coins 0, 5, 10 and so on: 12 coins leave in groups of 1, 5, 5 and 1.
    if (i % CoinsPerFrame == 0) co_await Engine::Seconds{NextFrameSeconds};
  }
  while (*inFlight > 0) co_await Engine::NextFrame{};
  // With a count of zero this is reached without a wait.
  if (completeCallback) completeCallback();
  co_await Engine::NextFrame{};
  _routines.Finished(key);
}

void FXDroppableItemManager::OnGamePauseChanged(bool paused) {
  for (auto& [item, flight] : _dictionaryFXDroppableItem) {
    if (paused) flight.Pause();
    else flight.Play();
  }
}

void FXDroppableItemManager::Dispose() {
  // Signals and routines are cut off first, so nothing adds a flight while the map is emptied.
  // Items still in the air go back without their landing callbacks, which would find no entry.
  _subscriptions.clear();
  _routines.StopAll();
  auto flying = std::move(_dictionaryFXDroppableItem);
  _dictionaryFXDroppableItem.clear();
  for (auto& [item, flight] : flying) {
    flight.Kill();
    Return(flight);
  }
}

void FXDroppableItemManager::Return(const InFlight& flight) {
  auto* item = static_cast<FXDroppableItem*>(flight.Item.Get());
  // An item that is gone or already back in the pool is left alone, so it is not despawned twice.
  if (item && _services.Pool.IsActive(*item)) _services.Pool.Despawn(*item);
}

// Skips items whose object is gone; the order is arbitrary.
std::vector<FXDroppableItem*> FXDroppableItemManager::GetFlying() const {
  std::vector<FXDroppableItem*> flying;
  for (const auto& [key, flight] : _dictionaryFXDroppableItem)
    if (auto* alive = static_cast<FXDroppableItem*>(flight.Item.Get())) flying.push_back(alive);
  return flying;
}

}  // namespace Game::FX
