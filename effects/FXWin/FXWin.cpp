/*
 * Empties the stock into the time bar, one icon per unit. Show paces the departures and FlyUnit
 * does the work for one unit: it takes the unit from the stock, reserves its place on the bar and
 * launches the icon, whose landing adds the time. DropCoin is a separate effect that shares the
 * same flights.
 */
#include "effects/FXWin/FXWin.h"

#include "effects/FXDropResourcesManager/IconFlight.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/TimeManager.h"

namespace Game::FX {

using Entities::ResourceStack;

FXWin::FXWin(Services services, float animationTime)
    : _services(services), _animationTime(animationTime), _flights(services.ResourcePool) {}

// Takes exactly one unit, whatever the stack's count; Show calls it once per unit. `seconds` is
// the length of the flight.
void FXWin::FlyUnit(const ResourceStack& stack, float seconds) {
  Tween::TweenSystem& tweens = _services.Tweens;
  const auto type = stack.ResourceType;
  const Engine::Vec3 start = _services.ResourceDisplay->GetResourceIconPosition(type);
  FXDroppableResource& icon = _flights.Pool().Spawn(
      {start, stack, EDroppableResourceType::Mixed, {}, &_services.Random, _services.IconLocator, nullptr});
  _services.ResourceManager.Pop({ResourceStack{1, type, stack.EffectType}});
  // Reserves the unit's room on the bar until it lands.
  const Engine::Vec3 end = _services.ProgressBar->GetPredictionProgressBarPosition(type);
  Engine::GameObject& object = icon.GetGameObject();
  object.SetLocalScale({StartScale, StartScale, StartScale});
  // The midpoint lowered by 3 and then scattered: from (0, 0, 0) to (6, 4, 0) it is (3, -1, 0)
  // before the random offset, so icons sag on differing paths.
  const Engine::Vec3 control = (end + start) * 0.5f + Engine::Vec3{0, -Drop, 0} + InsideSphere(_services.Random, FlightSpread);
  const float turn = _services.Random.Next(2) == 0 ? Turn : -Turn;
  // The move, the turn and the shrink a little later are one tween: a count-down has many in flight.
  const Tween::TweenHandle flight =
      FlyIcon(tweens, object, control, end, seconds, IconTurn{ShortestZ(object.LocalRotation().ZDegrees(), turn), seconds},
              IconResize{ShrinkAt, EndScale, seconds * 0.5f});
  Managers::TimeManager::TimeManager& time = _services.TimeManager;
  // The landing callback holds its own copy of the lazy bar and a reference to the time manager,
  // so it does not need this object.
  const DI::Lazy<UI::IUITimeDisplay> bar = _services.ProgressBar;
  _flights.Launch(
      icon, flight,
      [&time, bar, type] {
        time.IncreaseTime(type);
        bar->IncreasePredictionProgressBarPosition(type);
      });
}

Engine::Routine FXWin::Show() {
  // A copy, because FlyUnit pops from the real stock while the loops run.
  const std::vector<ResourceStack> stock = _services.ResourceManager.GetStack();
  int total = 0;
  // Negative counts are left out, matching the inner loop, which skips them. With a total of 0
  // that loop never runs, so the division below is not reached.
  for (const ResourceStack& stack : stock) total += std::max(0, stack.ResourceCount);
  const float seconds = _animationTime / 3;
  auto alive = _flights.Token();
  for (const ResourceStack& stack : stock) {
    for (int unit = 0; unit < stack.ResourceCount; ++unit) {
      FlyUnit(stack, seconds);
      // For an animation of 3 s and four units, a flight lasts 1 s and icons leave 0.25 s apart.
      // The last leaves at about 0.75 s and lands at about 1.75 s, while the routine ends at about
      // 1.4 s.
      co_await Engine::Seconds{seconds / static_cast<float>(total)};
      if (!*alive) co_return;
    }
  }
  co_await Engine::Seconds{EndWait};
}

// Purely visual: neither the stock nor the time changes. The coin moves up 2 units in 0.5 s.
void FXWin::DropCoin() {
  const Engine::Vec3 start = _services.ProgressBar->GetTimeDisplayPosition();
  FXDroppableResource& coin = _flights.Pool().Spawn(
      {start, {}, EDroppableResourceType::Simple, "Coin0", nullptr, _services.IconLocator, nullptr});
  Engine::GameObject& object = coin.GetGameObject();
  object.SetLocalRotation(Engine::Quat::Identity());
  _flights.Launch(coin, Tween::ToVec3(_services.Tweens, object, &Engine::GameObject::Position,
                                      &Engine::GameObject::SetPosition, start + Engine::Vec3{0, CoinRise, 0}, CoinSeconds));
}

}  // namespace Game::FX
