// The cost of the level's effects. A play from a warm pool and its return against instantiating
// and destroying the same template; a frame of 100 resource icons in flight, and one of 100 dropped
// coins, against 300 float tween steps. Compare the pairs within one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench/common/FloatTweenSteps.h"
#include "effects/EffectsRegistration.h"
#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXDroppableItemManager/FXDroppableItemManager.h"
#include "effects/FXPlayer/FXPlayer.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/CoinDisplay/ICoinDisplay.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "kernel/WindowManager/Signals/BonusDisplayRegisterSignal.h"
#include "kernel/WindowManager/Signals/CoinDisplayRegisterSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/particles/RegisterComponents.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RegisterComponents.h"

namespace {

// No picture is ever decoded here.
struct NoImages final : Render::IImageDecoder {
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t>, std::string& error) const override {
    error = "no pictures in this run";
    return std::nullopt;
  }
};

struct BenchEngine {
  Engine::MemoryPackagedData* Data = nullptr;
  std::unique_ptr<Engine::Engine> engine;
  NoImages Decoder;
  std::unique_ptr<Render::SpriteLibrary> Sprites;
  Engine::SeededRandom Random{5};
  Context::InstallerRegistry Installers;
  Tween::TweenSystem Tweens{Engine::NullLog()};

  BenchEngine() {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60.0);
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    Data = data.get();
    config.PackagedData = std::move(data);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    Sprites = std::make_unique<Render::SpriteLibrary>(engine->PackagedData(), Decoder, engine->Log());
    Particles::RegisterComponents(engine->Registry(), *Sprites, engine->Time(), Random);
    UI::RegisterComponents(engine->Registry(), *Sprites);
    Game::RegisterEffects(engine->Registry(), Installers, engine->Time(), Tweens);
  }
  Engine::Prefab Template(const char* path, const char* text) {
    Data->AddText(path, text);
    return engine->GetAssets().LoadPrefab(path);
  }
};

constexpr const char* Burst = R"({"name": "Burst", "components": [{"type": "FXPlayable"}], "children": [
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"rate": 0,
     "bursts": [{"time": 0, "count": 8}], "lifetime": 0.3, "maxParticles": 8}}]},
    {"name": "Glow", "components": [{"type": "ParticleSystem", "fields": {"rate": 0,
     "bursts": [{"time": 0, "count": 4}], "lifetime": 0.2, "maxParticles": 4}}]}]})";

void PlayFromAWarmPoolAndReturn(benchmark::State& state) {
  BenchEngine b;
  const Engine::Prefab burst = b.Template("fx/Burst.json", Burst);
  Engine::GameObject& group = b.engine->GetWorld().Create("Effects");
  Game::FX::FXPlayablePool pool(b.engine->Builder(), b.engine->Log(),
                                DI::MemoryPoolSettings{2, DI::PoolExpandMethod::OneAtATime}, group);
  Game::FX::FXPlayer player({burst}, pool, b.engine->Log());
  player.Initialize();
  const Game::FX::VectorPositionProvider at({1, 2, 0});
  int frames = 0;
  for (auto _ : state) {
    auto& played = player.Play(burst, at, -1);
    benchmark::DoNotOptimize(&played);
    player.Dispose();  // hands the instance back to its pool
    // A frame now and then, as the other side has them.
    if (++frames % 64 == 0) b.engine->StepFrame();
  }
}
BENCHMARK(PlayFromAWarmPoolAndReturn);

void InstantiateAndDestroy(benchmark::State& state) {
  BenchEngine b;
  const Engine::Prefab burst = b.Template("fx/Burst.json", Burst);
  Engine::GameObject& group = b.engine->GetWorld().Create("Effects");
  int frames = 0;
  for (auto _ : state) {
    Engine::GameObject& copy = b.engine->Builder().Instantiate(*burst, &group, Engine::Vec3{1, 2, 0}, true);
    benchmark::DoNotOptimize(&copy);
    b.engine->GetWorld().Destroy(copy);
    // Destruction is carried out at the end of a frame: one now and then destroys what piled up.
    if (++frames % 64 == 0) b.engine->StepFrame();
  }
  b.engine->StepFrame();
}
BENCHMARK(InstantiateAndDestroy);

// Every counter sits at the top right.
struct Counters final : Game::UI::IUIResourceDisplay {
  Engine::Vec3 GetResourceIconPosition(Game::Entities::Enums::EResourceType) const override { return {8, 4, 0}; }
  Game::UI::IUIResourceDisplaySlot* GetResourceIcon(Game::Entities::Enums::EResourceType) const override {
    return nullptr;
  }
};

constexpr const char* Icon = R"({"name": "Icon", "components": [{"type": "FXDroppableResource"}],
    "children": [{"name": "Image", "components": [{"type": "Image"}]}]})";

void AFrameOfOneHundredIconsInFlight(benchmark::State& state) {
  BenchEngine b;
  const Engine::Prefab icon = b.Template("fx/Icon.json", Icon);
  Engine::World& world = b.engine->GetWorld();
  Engine::GameObject& node = world.Create("FXDroppableResources");
  auto& async = world.Create("Async").Add<Game::Managers::AsyncManager::AsyncManager>();
  Game::FX::FXDroppableResourcePool pool(DI::MemoryPoolSettings{10, DI::PoolExpandMethod::OneAtATime},
                                         Game::Helpers::ComponentFromPrefabFactory<Game::FX::FXDroppableResource>(
                                             icon, b.engine->Builder(), node, false));
  DI::Container scope;
  Counters counters;
  scope.Bind<Game::UI::IUIResourceDisplay>().FromInstance(counters);
  DI::SignalBus bus;
  bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
  Game::FX::FXDropResourcesManager drops(Game::FX::FXDropResourcesManager::Services{
      pool, async, DI::Lazy<Game::UI::IUIResourceDisplay>(DI::Resolver(scope)), nullptr, nullptr, nullptr, bus,
      nullptr, nullptr, b.Tweens, b.Random});
  const std::vector<Game::Entities::ResourceStack> cost = {
      {1, Game::Entities::Enums::EResourceType::Gold, Game::Entities::Enums::EResourceEffectType::Gold}};
  Bench::StepTime time;
  for (auto _ : state) {
    // Icons that landed are replaced, so 100 are always on their way.
    for (auto flying = drops.GetFlying().size(); flying < 100; ++flying) drops.SpendResources({0, 0, 0}, cost);
    b.engine->StepFrame();  // the routines that spawned them end
    // Only the tween step is timed, by the clock itself: pausing the benchmark's timer around the
    // refill costs more than a tenth of the step it would leave out.
    const auto start = std::chrono::steady_clock::now();
    ++time.Frame;
    b.Tweens.Step(time);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  drops.Dispose();
}
BENCHMARK(AFrameOfOneHundredIconsInFlight)->UseManualTime();

void ThreeHundredFloatTweenSteps(benchmark::State& state) { Bench::StepFloatTweens(state); }
BENCHMARK(ThreeHundredFloatTweenSteps)->Arg(300);

// The menus' coin counter, at the top left of the screen.
struct CoinCounter final : Game::UI::ICoinDisplay {
  Engine::Vec3 GetCoinPosition() override { return {120, 680, 0}; }
};

constexpr const char* Coin = R"({"name": "Coin", "components": [{"type": "FXDroppableItem"}],
    "children": [{"name": "Image", "components": [{"type": "Image"}]}]})";

// A frame with 100 dropped coins on their way to the counter, against 3 × 100 float tween steps.
void CoinsOneHundredInFlightFrame(benchmark::State& state) {
  BenchEngine b;
  const Engine::Prefab coin = b.Template("fx/Coin.json", Coin);
  Engine::World& world = b.engine->GetWorld();
  Engine::GameObject& node = world.Create("FXDroppableItems");
  auto& async = world.Create("Async").Add<Game::Managers::AsyncManager::AsyncManager>();
  Game::FX::FXDroppableItemPool pool(DI::MemoryPoolSettings{3, DI::PoolExpandMethod::OneAtATime},
                                     Game::Helpers::ComponentFromPrefabFactory<Game::FX::FXDroppableItem>(
                                         coin, b.engine->Builder(), node, false));
  DI::SignalBus bus;
  bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
  bus.DeclareSignal<Game::UI::Windows::Signals::CoinDisplayRegisterSignal>();
  bus.DeclareSignal<Game::UI::Windows::Signals::BonusDisplayRegisterSignal>();
  Game::FX::FXDroppableItemManager drops(
      Game::FX::FXDroppableItemManager::Services{async, bus, pool, nullptr, nullptr, *b.engine, b.Tweens, b.Random});
  CoinCounter counter;
  bus.Fire(Game::UI::Windows::Signals::CoinDisplayRegisterSignal{&counter});
  int landed = 0;
  Bench::StepTime time;
  for (auto _ : state) {
    // Coins that landed are replaced, each drop of one leaving inside the call, so 100 are always
    // on their way.
    for (auto flying = drops.GetFlying().size(); flying < 100; ++flying)
      drops.DropCoins({640, 360, 0}, 1, [&landed] { ++landed; }, {});
    b.engine->StepFrame();  // the drops' routines wait for their coins
    const auto start = std::chrono::steady_clock::now();
    ++time.Frame;
    b.Tweens.Step(time);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  benchmark::DoNotOptimize(landed);
  drops.Dispose();
}
BENCHMARK(CoinsOneHundredInFlightFrame)->UseManualTime();

void CoinsThreeHundredFloatTweenSteps(benchmark::State& state) { Bench::StepFloatTweens(state); }
BENCHMARK(CoinsThreeHundredFloatTweenSteps)->Arg(300);

}  // namespace
