// A chest's Get of 100 coins in the menu, per coin credited, against one Increase of the menu's coin
// manager with its signal, in one run (the ratio is reported). The chest items and the coin drops
// land at once: the game's own effects when the application binds them and no coin counter takes
// the flight, else stand-ins that call back at once as those effects do then.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "kernel/FXChestItem/IFXChestItemManager.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "rules/CoinManager/CoinManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

using Game::UI::Windows::ChestStarWindow::ChestStarWindow;

constexpr int Coins = 100;

struct AtOnceChestItems final : Game::FX::IFXChestItemManager {
  void SpawnItem(Engine::Vec3, const std::vector<Game::Managers::ChestManager::ChestSetItem>&,
                 const std::vector<Engine::Vec3>&, std::function<void()> callback) override {
    callback();
  }
  void Reset() override {}
};

struct AtOnceDrops final : Game::FX::IFXDroppableItemManager {
  void DropBonus(Engine::Vec3, Game::Managers::BonusManager::BonusType, int count, std::function<void()> callback) override {
    for (int i = 0; i < count; ++i) callback();
  }
  void DropCoins(Engine::Vec3, int count, std::function<void()> callback, std::function<void()> complete) override {
    for (int i = 0; i < count; ++i) callback();
    if (complete) complete();
  }
};

// The menu whose star chest is one set of 100 coins.
std::string MenuWithACoinChest() {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/scenes/menu.json");
  std::stringstream read;
  read << in.rdbuf();
  std::string menu = read.str();
  const auto from = menu.find("\"StarChestSets\"");
  const auto to = menu.find("\"LevelChestSets\"");
  if (from == std::string::npos || to == std::string::npos) return menu;
  menu.replace(from, to - from,
               "\"StarChestSets\": [{\"ChestItems\": [{\"ItemType\": \"Coin\", \"Count\": " + std::to_string(Coins) +
                   ", \"Weight\": 1}]}], ");
  return menu;
}

void ChestGetPerCoinAgainstOneIncrease(benchmark::State& state) {
  FrameTest::WorldOptions options;
  options.WithSplashPictures = false;
  options.Files = {{"scenes/menu.json", MenuWithACoinChest()}};
  FrameTest::FrameTestWorld world(options);
  world.BootToMenu();
  AtOnceChestItems items;
  AtOnceDrops drops;
  if (!world.App().TryResolve<Game::FX::IFXChestItemManager>())
    world.App().Bind<Game::FX::IFXChestItemManager>().FromInstance(items);
  const bool realDrops = world.App().TryResolve<Game::FX::IFXDroppableItemManager>() != nullptr;
  if (!realDrops) world.App().Bind<Game::FX::IFXDroppableItemManager>().FromInstance(drops);
  Engine::GameObject* canvas = world.engine->GetWorld().FindByName("MenuCanvas");
  if (!canvas) {
    state.SkipWithError("the menu did not load");
    return;
  }
  auto& coins = world.contexts->ContainerFor(*canvas)->Resolve<Game::Managers::CoinManager::CoinManager>();
  auto& window = world.Windows().GetWindow<ChestStarWindow>();
  using Clock = std::chrono::steady_clock;
  double get = 0, increase = 0;
  for (auto _ : state) {
    world.Windows().Show<ChestStarWindow>();
    world.Step(8);
    window.OpenButton().Click();
    const int before = coins.GetCount();
    auto start = Clock::now();
    window.GetButton().Click();
    // The game's own drops land over frames even without a counter to fly to.
    while (realDrops && coins.GetCount() < before + Coins) world.Step();
    get += std::chrono::duration<double>(Clock::now() - start).count();
    if (coins.GetCount() != before + Coins) {
      state.SkipWithError("the chest did not pay every coin");
      return;
    }
    start = Clock::now();
    for (int i = 0; i < Coins; ++i) coins.Increase(1, true);
    increase += std::chrono::duration<double>(Clock::now() - start).count();
    world.Step(8);
    state.SetIterationTime(0);
  }
  const double n = static_cast<double>(state.iterations()) * Coins;
  state.counters["get_per_coin_ns"] = get / n * 1e9;
  state.counters["increase_ns"] = increase / n * 1e9;
  state.counters["ratio"] = increase > 0 ? get / increase : 0;
  state.counters["real_drops"] = realDrops ? 1 : 0;
}
BENCHMARK(ChestGetPerCoinAgainstOneIncrease)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace
