// A pack of 10 bonuses bought in the bonus shop during level 0's Gameplay: the frames while its
// icons fly to the level's bonus bar against the level's Gameplay frames without them, in one run
// (the ratio is reported). It needs the application's bonus flights; without them it says so.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/PlayingLevel0.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/CoinMarket/CoinMarket.h"
#include "rules/LifesManager/LifesManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/BuyBonusWindow/BuyBonusWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

using Game::Managers::BonusManager::BonusType;
using Game::UI::Windows::BuyBonusWindow::BuyBonusWindow;

void TenBonusPackFlightAgainstGameplayFrames(benchmark::State& state) {
  Bench::PlayingLevel0 level(30);  // every fade has ended
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& world = level.Game->World();
  Engine::GameObject* root = world.engine->GetWorld().FindByName("Level");
  DI::Container* scene = root ? world.contexts->ContainerFor(*root) : nullptr;
  if (!scene || !scene->TryResolve<Game::FX::IFXDroppableItemManager>()) {
    state.SkipWithError("no bonus flights are bound here: nothing to measure");
    return;
  }
  // The level's own coins and stock, with a market that sells hammers ten at a time.
  auto& coins = scene->Resolve<Game::Managers::CoinManager::CoinManager>();
  Game::Systems::CoinMarket::CoinMarket::Settings settings;
  settings.CointBonusProducts = {{BonusType::MultifunctionalHammer, 10, 1}};
  Game::Systems::CoinMarket::CoinMarket market(settings, coins, scene->Resolve<Game::Analytics::IGameAnalyticsGroup>(),
                                               [scene]() -> Game::Managers::LifesManager::LifesManager& {
                                                 return scene->Resolve<Game::Managers::LifesManager::LifesManager>();
                                               });
  auto& engine = *world.engine;
  auto prefab = engine.GetAssets().LoadPrefab("prefabs/BuyBonusWindow.json");
  auto& window = engine.Builder().Instantiate(*prefab, nullptr).Add<BuyBonusWindow>();
  window.Construct({world.Windows(), market, nullptr, scene->Resolve<Game::Managers::BonusManager::BonusManager>(),
                    world.Resolve<Game::Localization::LocalizationSystem>(), scene->Resolve<DI::SignalBus>(),
                    [scene] { return scene->TryResolve<Game::FX::IFXDroppableItemManager>(); }, nullptr,
                    *world.tweens, engine.Time(), engine.Log()});
  window.Initialize();
  // Ten icons one every 0.2 s, each 0.3 s in the air: 2.1 s of flight at 30 frames a second.
  constexpr int FlightFrames = 63;
  double with = 0, without = 0;
  for (auto _ : state) {
    without += Bench::FrameSeconds(world, FlightFrames);
    coins.Increase(1, false);
    world.Windows().Show<BuyBonusWindow>({BonusType::MultifunctionalHammer});
    window.OnBuyClick();
    with += Bench::FrameSeconds(world, FlightFrames);
    world.Step(10);
    state.SetIterationTime(0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["flight_frame_us"] = with / n * 1e6;
  state.counters["gameplay_frame_us"] = without / n * 1e6;
  state.counters["ratio"] = without > 0 ? with / without : 0;
}
BENCHMARK(TenBonusPackFlightAgainstGameplayFrames)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace
