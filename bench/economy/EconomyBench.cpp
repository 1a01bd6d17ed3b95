// The economy's two costs that grow with content:
// - a chest whose every draw is unusable (101 draws, then the drop) beside a chest drawn once: the
//   worst case should cost at most 110 times the single draw;
// - one achievement progress with the store of the records, on a profile holding the whole authored
//   table, beside one Save of that profile: at most a fifth of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Helpers/NtpTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/di/IFactory.h"
#include "platform/di/SignalBus.h"
#include "platform/net/FakeUdp.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BonusManager/BonusScope.h"
#include "rules/BonusManager/CancelBonusInstaller.h"
#include "rules/BonusManager/HammerBonusInstaller.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "rules/BonusManager/Signals/BonusAcquireSignal.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "rules/BonusManager/Signals/BonusSpentSignal.h"
#include "rules/BoosterManager/Signals/BoosterAcquireSignal.h"
#include "rules/BoosterManager/Signals/BoosterCountChangedSignal.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/ChestManager/ChestManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/LifesManager/Signals/LifesCallbackSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/NetworkTimeManager/Signals/NetworkTimeReloadedSignal.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "tests/services/SilentAnalytics.h"

namespace {

using namespace Game::Managers;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager;

// Sets up the save, bonus, booster, lives and achievement managers over in-memory preferences and
// times chest draws, achievement progress and saves on them. Wallet and AchievementProfile each
// own a bus with its signals already declared and build their managers on it, so the order of
// their members is part of the set-up. The chest benchmarks go through DrawChest, which makes one
// Wallet and repeats GetStarChest on it. The achievement pair builds the same profile twice and
// either fires a progress signal or calls Save directly.
struct NoGame final : GameManager::IGameManager {
  GameManager::GameState GetCurrentState() const override { return GameManager::GameState::Map; }
  void ChangeState(GameManager::GameState) override {}
};
// Each bonus in a scope of its own under a scope that holds the bus and the analytics, as the
// level scene's bonus factories make them.
template <typename TInstaller>
struct BonusScopes final : BonusManager::BonusManager::BonusScopeFactory {
  BonusScopes(DI::Container& parent, Engine::ILog& log) : Parent(parent), Log(log) {}
  std::unique_ptr<BonusManager::BonusScope> Create(BonusManager::BonusPlayerSettings p,
                                                   BonusManager::BonusBalanceSettings b) override {
    // The installer is a local that ends with this call, so nothing in the returned scope may keep
    // pointing to it.
    TInstaller installer(p, b, Log);
    return BonusManager::BonusScope::Create(Parent, installer);
  }
  // Held by reference, not owned: the parent scope and the log must outlive the factory. Wallet
  // ensures this by declaring both ahead of its two factories.
  DI::Container& Parent;
  Engine::ILog& Log;
};
// One parent serves both bonus factories, so hammer and cancel scopes are made under the same bus
// and analytics. Both objects belong to the caller and have to exist before this container is
// built.
struct BonusParent : DI::Container {
  BonusParent(DI::SignalBus& bus, Game::Analytics::IGameAnalyticsGroup& analytics) {
    Bind<DI::SignalBus>().FromInstance(bus);
    Bind<Game::Analytics::IGameAnalyticsGroup>().FromInstance(analytics);
  }
};

// The signals the managers hear, declared before any of them is made.
struct DeclaredBus : DI::SignalBus {
  // Both profiles share this list, so the bus of AchievementProfile also carries bonus, booster
  // and lives signals that it has no manager for. Declaring in the constructor means that members
  // placed after the bus find the signals ready.
  DeclaredBus() {
    DeclareSignal<SaveManager::Signals::SaveSignal>();
    DeclareSignal<GameManager::Signals::GameStateChangedSignal>();
    DeclareSignal<GameManager::Signals::ApplicationPauseSignal>();
    DeclareSignal<BonusManager::Signals::BonusSpentSignal>();
    DeclareSignal<BonusManager::Signals::StartBonusSignal>();
    DeclareSignal<BonusManager::Signals::StopBonusSignal>();
    DeclareSignal<BonusManager::Signals::CancelBonusSignal>();
    DeclareSignal<BonusManager::Signals::BonusCountChangedSignal>();
    DeclareSignal<BonusManager::Signals::BonusAcquireSignal>();
    DeclareSignal<BoosterManager::Signals::BoosterCountChangedSignal>();
    DeclareSignal<BoosterManager::Signals::BoosterAcquireSignal>();
    DeclareSignal<NetworkTimeManager::Signals::NetworkTimeReloadedSignal>();
    DeclareSignal<LifesManager::Signals::LifesChangedSignal>();
    DeclareSignal<LifesManager::Signals::LifesCallbackSignal>();
    DeclareSignal<SocialPlatform::Signals::AchievementProgressedSignal>();
    DeclareSignal<SocialPlatform::Signals::AchievementUnlockedSignal>();
  }
};

// A profile at level 0 with the wallet managers a chest grants through; the hammer unlocks at 5.
struct Wallet {
  // Members are built in the order of their declarations below, whatever the order of this list.
  // Each constructor here takes references to members declared earlier: the factories need Scopes,
  // Bonuses needs both factories, and Lives needs Clock and Game. Moving a declaration can
  // therefore hand a constructor an object that does not exist yet.
  Wallet()
      : Saves({}, Bus, Prefs, Log),
        Scopes(Bus, Analytics),
        HammerFactory(Scopes, Log),
        CancelFactory(Scopes, Log),
        Bonuses(Saves, Bus, {{3, BonusManager::BonusType::MultifunctionalHammer, BonusManager::BonusState::Stop}},
                {{5, 0, 1, BonusManager::BonusType::MultifunctionalHammer}}, HammerFactory, CancelFactory, Log),
        Boosters(Saves, Bus, {{1, BoosterManager::BoosterType::Acceleration}, {1, BoosterManager::BoosterType::StartPack}},
                 {}, Analytics, Log),
        Clock(Udp, Game::Helpers::NtpTime::Settings{"time.test", 123}, Time, Bus),
        Lives({5, 30}, Saves, Clock, Game, Time, Bus, Log) {
    // Set before the managers are initialised, so that they start from level 0. The hammer unlocks
    // at 5, so it stays locked, and BM_ChestEveryDrawUnusable depends on that.
    Saves.GetActiveStorage()->SetCurrentLevel(0);
    Bonuses.Initialize();
    Boosters.Initialize();
  }
  // First in, last out: the save manager refers to these preferences, so they are destroyed after
  // it.
  Storage::MemoryPlayerPrefs Prefs;
  Engine::Log Log;
  DeclaredBus Bus;
  ServicesTest::SilentAnalytics Analytics;
  PlayerPrefsSaveManager Saves;
  BonusParent Scopes;
  BonusScopes<BonusManager::HammerBonusInstaller> HammerFactory;
  BonusScopes<BonusManager::CancelBonusInstaller> CancelFactory;
  BonusManager::BonusManager Bonuses;
  BoosterManager::BoosterManager Boosters;
  Net::FakeUdp Udp;
  Engine::FrameTime Time;
  NetworkTimeManager::NetworkTimeManager Clock;
  NoGame Game;
  LifesManager::LifesManager Lives;
  // The fixed seed gives every Wallet the same random sequence, which keeps runs comparable.
  Engine::SeededRandom Random{11};
};

// Taking the vector by value lets the benchmarks pass a braced list; the vector is then moved into
// the set.
ChestManager::ChestSet Set(std::vector<ChestManager::ChestSetItem> items) { return {std::move(items)}; }

// Building the wallet and the chest manager is not timed. One pair serves all iterations of a run,
// so the random sequence, and whatever a draw changes in the profile, carries over from one
// iteration to the next.
void DrawChest(benchmark::State& state, ChestManager::ChestSetSettings sets) {
  Wallet wallet;
  ChestManager::ChestManager chests(sets, wallet.Bonuses, wallet.Boosters, wallet.Saves, wallet.Lives, wallet.Analytics,
                                    nullptr, wallet.Random, wallet.Log);
  for (auto _ : state) benchmark::DoNotOptimize(chests.GetStarChest());
}

using Item = ChestManager::ChestSetItemType;

// Three sets whose first draw is usable.
void BM_ChestSingleDraw(benchmark::State& state) {
  // Each set holds a single item, so chance has nothing to choose between.
  DrawChest(state, {{Set({{Item::Coin, 30, 1}}), Set({{Item::LifeRestore, 1, 1}}), Set({{Item::SpeedBooster, 1, 1}})},
                    {},
                    10});
}
BENCHMARK(BM_ChestSingleDraw);

// Three sets that always hold the locked hammer: 101 draws, then the hammers are dropped.
void BM_ChestEveryDrawUnusable(benchmark::State& state) {
  // Only the first set differs from BM_ChestSingleDraw: the hammer takes the place of the coins,
  // and the other two sets are the same. The gap between the two results is thus the price of the
  // repeated draws. As the hammer is alone in its set, drawing again cannot turn up anything else.
  DrawChest(state, {{Set({{Item::Hammer, 1, 1}}), Set({{Item::LifeRestore, 1, 1}}), Set({{Item::SpeedBooster, 1, 1}})},
                    {},
                    10});
}
BENCHMARK(BM_ChestEveryDrawUnusable);

// The whole authored table; the progress goes to a counter that never completes.
const std::vector<AchievementManager::Achievement>& Table() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid for every profile. That first call comes from a profile's constructor, outside the
  // timed loops.
  static const std::vector<AchievementManager::Achievement> table = [] {
    std::vector<AchievementManager::Achievement> all;
    // The goal of workers_tasks_1000 is 1 << 30, or 1,073,741,824, so steps of 1 stay far below it
    // and each iteration measures unfinished progress; the other ids get 10. The id is wrapped in
    // a std::string because == on two C strings would compare addresses, not text.
    for (const char* id :
         {"workers_tasks_1000", "food_100", "food_500", "food_level_50", "materials_level_50", "use_time_restore_50",
          "use_mana_restore_50", "save_odyssey", "kill_chronos_wizard", "save_all_civilians", "use_spell", "use_spell_20",
          "acceleration_3_times", "double_bonus", "use_all_bonuses", "level_without_spells", "gold_without_bonus",
          "level_1", "level_10", "chapter_1", "chapter_2", "chapter_3", "chapter_4", "chapter_5", "break_all_portals",
          "kill_all_minions", "level_3stars", "level_10_3stars", "level_30_3stars", "open_all_doors", "first_puzzle",
          "puzzles_10", "puzzles_20", "puzzles_40", "use_torch", "buildings_30", "triumph"})
      all.push_back({id, std::string(id) == "workers_tasks_1000" ? 1 << 30 : 10});
    return all;
  }();
  return table;
}

struct AchievementProfile {
  AchievementProfile() : Saves({}, Bus, Prefs, Log), Achievements(Saves, Bus, Table(), Log) {
    // Initialised before the Save below, so anything this adds to the storage is part of what gets
    // written.
    Achievements.Initialize();
    auto& storage = *Saves.GetActiveStorage();
    storage.SetCurrentLevel(40);
    storage.SetCoinCount(420);
    storage.SetStarCount(180);
    // Counts one failure on each of 20 levels: 0, 5, 10 and so on up to 95.
    for (int level = 0; level < 100; level += 5) storage.IncreaseFailLevelCount(level);
    // Writes the filled profile once before any timing, so the loops work on a profile that has
    // already been saved.
    Saves.Save();
  }
  Storage::MemoryPlayerPrefs Prefs;
  Engine::Log Log;
  DeclaredBus Bus;
  PlayerPrefsSaveManager Saves;
  // Declared after Saves and Bus because its constructor takes both.
  AchievementManager::AchievementManager Achievements;
};

// Goes through the bus, so the cost of the fire is included in the result.
void BM_AchievementProgressWithItsStore(benchmark::State& state) {
  AchievementProfile profile;
  for (auto _ : state) profile.Bus.Fire(SocialPlatform::Signals::AchievementProgressedSignal{"workers_tasks_1000", 1});
}
BENCHMARK(BM_AchievementProgressWithItsStore);

// The loop changes nothing between saves, so each iteration saves the same content.
void BM_SaveOfThatAchievementProfile(benchmark::State& state) {
  AchievementProfile profile;
  for (auto _ : state) profile.Saves.Save();
}
BENCHMARK(BM_SaveOfThatAchievementProfile);

}  // namespace
