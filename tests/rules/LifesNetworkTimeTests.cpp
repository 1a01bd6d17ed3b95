/*
 * Checks how a stored lives record becomes a count, a state and a countdown when the time comes
 * from a real UDP time client. SetUp brings the clock to its first answer; a test then writes a
 * record with Store, or leaves the profile as it is, and Load builds the manager that reads it.
 * After that Frame moves simulated time, signals fired by hand play the part of pauses and state
 * changes, and results are read from the manager, the profile, the recorded signals and the log.
 * The clock has to exist before Now or Load is called, because both dereference it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Helpers/NtpTime.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/net/PosixUdp.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/LifesManager/Signals/LifesCallbackSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/NetworkTimeManager/Signals/NetworkTimeReloadedSignal.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "tests/platform/net/ChronyPeer.h"
#include "tests/platform/net/LoopbackUdpPeer.h"

namespace {

using Game::Helpers::NtpTime;
using Game::Managers::GameManager::GameState;
using Game::Managers::LifesManager::LifesManager;
using Game::Managers::NetworkTimeManager::NetworkTimeManager;
using EState = LifesManager::EState;

// In seconds, and tied to the 30 in the Settings that Load passes: change one and the expected
// countdowns no longer fit.
constexpr double Period = 1800;  // 30 minutes

// Changing the state here fires no signal. A test that wants the manager to hear of a change fires
// GameStateChangedSignal itself.
struct FakeGameManager final : Game::Managers::GameManager::IGameManager {
  GameState Current = GameState::Menu;
  GameState GetCurrentState() const override { return Current; }
  void ChangeState(GameState state) override { Current = state; }
};

enum class Peer { Chrony, Silent };

// The lives over the real network clock, once it has its first answer: from chronyd on loopback
// (trusted) or from a peer that never answers (the device clock stands in, not trusted). The
// stored records are written relative to GetTotalSeconds before the manager loads.
class LifesNetworkTimeLoads : public testing::TestWithParam<Peer> {
 protected:
  void SetUp() override {
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::ApplicationPauseSignal>();
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GameStateChangedSignal>();
    Bus.DeclareSignal<Game::Managers::NetworkTimeManager::Signals::NetworkTimeReloadedSignal>();
    Bus.DeclareSignal<Game::Managers::LifesManager::Signals::LifesChangedSignal>();
    Bus.DeclareSignal<Game::Managers::LifesManager::Signals::LifesCallbackSignal>();
    _changed = Bus.Subscribe<Game::Managers::LifesManager::Signals::LifesChangedSignal>(
        [this](const Game::Managers::LifesManager::Signals::LifesChangedSignal& s) { Signals.push_back(s.Count); });
    _reloaded = Bus.Subscribe<Game::Managers::NetworkTimeManager::Signals::NetworkTimeReloadedSignal>(
        [this] { ++Reloads; });
    Log.AddSink(LogLines);
    uint16_t port = 0;
    if (GetParam() == Peer::Chrony) {
      // A skip leaves SetUp at once, with Clock still null and the test body not run. TearDown
      // runs all the same, hence its null check.
      if (access(TestSupport::Chronyd, X_OK) != 0) GTEST_SKIP() << "chronyd is not installed (package chrony)";
      _chrony = std::make_unique<TestSupport::ChronyServer>();
      const std::string problem = _chrony->WaitUntilAnswering();
      if (!problem.empty()) GTEST_SKIP() << "chronyd cannot serve here: " << problem;
      port = _chrony->Port();
    } else {
      // The peer holds a real port and receives the requests, but returning nullopt sends nothing
      // back, so the clock has to become ready without a reply.
      _silent = std::make_unique<TestSupport::LoopbackUdpPeer>(
          [](std::span<const uint8_t>) -> std::optional<std::vector<uint8_t>> { return std::nullopt; });
      port = _silent->Port();
    }
    // Begins a frame before the clock is built, so that Time already holds a realtime when the
    // clock first reads it.
    Frame(0);
    Clock = std::make_unique<NetworkTimeManager>(Udp, NtpTime::Settings{"127.0.0.1", port}, Time, Bus);
    Clock->Initialize();
    ASSERT_TRUE(RunUntil([&] { return Clock->IsReady(); }));
    // Makes sure the parameter really chose the path: a Chrony run on the device clock, or a
    // Silent run that was trusted, would test the wrong thing.
    ASSERT_EQ(Clock->IsTrustedTime(), GetParam() == Peer::Chrony);
  }
  // The lives were built on *Clock, so they go before the clock is disposed.
  void TearDown() override {
    Lives.reset();
    if (Clock) Clock->Dispose();
  }

  // The clock ticks before the lives, so within a frame the lives see the clock as it is after its
  // own update. Either may still be missing, which lets SetUp run a frame early.
  void Frame(double seconds) {
    _realtime += seconds;
    Time.BeginFrame(seconds, _realtime);
    if (Clock) Clock->Tick();
    if (Lives) Lives->Tick();
  }
  // Polls for at least five seconds of real time (5000 passes with a sleep of 1 ms) before giving
  // up. Frame(0) adds no simulated time, so a countdown does not move while the sockets get real
  // time to work. The last check catches a condition that the final frame fulfilled.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      if (done()) return true;
      Frame(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  double Now() const { return Clock->GetTotalSeconds(); }
  Game::Managers::SaveManager::ISaveStorage& Profile() { return *Saves.GetActiveStorage(); }
  // Writes the record directly, without a manager. The meaning of the reference depends on the
  // state: for NotFull the start of the running period, for Full the moment the level was left,
  // for Infinity the end of the grant. Call it before Load, which reads the record.
  void Store(EState state, int lives, double reference, GameState last) {
    Profile().SetStateLifeManager(static_cast<int32_t>(state));
    Profile().SetLastLifeCount(lives);
    Profile().SetLastPlayingTime(reference);
    Profile().SetLastGameState(last);
  }
  // The assignment constructs the new manager before it destroys an old one, so a test that loads
  // twice resets Lives in between. References returned by an earlier call dangle after that.
  LifesManager& Load() {
    Lives = std::make_unique<LifesManager>(LifesManager::Settings{5, 30}, Saves, *Clock, Game, Time, Bus, Log);
    Lives->Initialize();
    return *Lives;
  }

  // Members are destroyed in reverse order, so the bus, log, time and socket declared here outlive
  // the clock and the lives that were built on them.
  DI::SignalBus Bus;
  Engine::Log Log;
  std::shared_ptr<Engine::CapturingLogSink> LogLines = std::make_shared<Engine::CapturingLogSink>();
  Engine::FrameTime Time;
  Net::PosixUdp Udp;
  std::unique_ptr<NetworkTimeManager> Clock;
  Game::Managers::SaveManager::MemorySaveManager Saves;
  FakeGameManager Game;
  std::unique_ptr<LifesManager> Lives;
  // Counts in the order they were fired. Tests clear the list just before the step they measure.
  std::vector<int> Signals;
  int Reloads = 0;

 private:
  std::unique_ptr<TestSupport::ChronyServer> _chrony;
  std::unique_ptr<TestSupport::LoopbackUdpPeer> _silent;
  double _realtime = 100;
  // Declared after Signals and Reloads, so the subscriptions end before the members their
  // callbacks write to.
  DI::Subscription _changed;
  DI::Subscription _reloaded;
};

TEST_P(LifesNetworkTimeLoads, EveryLoadRuleHolds) {
  struct Row {
    const char* name;
    std::optional<EState> state;  // none: never stored
    int lives;
    // Negative values put the reference in the future: normal for the end of a grant, but for
    // NotFull a sign that the clock went back.
    double ago;  // the stored reference is now - ago
    GameState last;
    int expectLives;
    EState expectState;
    // Seconds to the next life, seconds to the end for Infinity, or -1 when full. With 2 lives and
    // a reference 75 minutes back, two periods of 30 minutes give 4 lives, and the 15 minutes left
    // over leave 15 of the third period. If that run ended in a level, one life is taken: 2 + 2 -
    // 1 = 3.
    double expectLastTime;
    // Compared just for rows that end NotFull or Infinity. In the 75 minute row the two used
    // periods are added to the reference, which leaves it 15 minutes back.
    double expectReferenceAgo;  // the reference after the load, as now - this
    // Null means that the load must log nothing at all.
    const char* warning = nullptr;  // the start of the one warning the load writes
  };
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  // The reference is now - ago, so the sign flips: Inf stores minus infinity and -Inf stores plus
  // infinity. NaN stays NaN.
  constexpr double Inf = std::numeric_limits<double>::infinity();
  // In seconds. The row that stores an end 1e12 seconds ahead is cut to this, counted from now.
  constexpr double Longest = LifesManager::LongestInfinityLifeHours * 3600.0;
  const std::string damaged = "Saved lives: the stored time ";
  const Row rows[] = {
      {"a new profile", std::nullopt, 0, 0, GameState::Empty, 5, EState::Full, -1, 0},
      {"two whole periods back", EState::NotFull, 2, 75 * 60, GameState::Map, 4, EState::NotFull, 15 * 60, 15 * 60},
      {"the last run ended in a level", EState::NotFull, 2, 75 * 60, GameState::Gameplay, 3, EState::NotFull, 15 * 60,
       15 * 60},
      {"full, left a level 10 min ago", EState::Full, 5, 10 * 60, GameState::Gameplay, 4, EState::NotFull, 20 * 60,
       10 * 60},
      {"full, left a level 45 min ago", EState::Full, 5, 45 * 60, GameState::Gameplay, 5, EState::Full, -1, 15 * 60},
      {"no life to take", EState::NotFull, 0, 60, GameState::Gameplay, 0, EState::NotFull, Period - 60, 60},
      {"a negative count is kept", EState::NotFull, -3, 60, GameState::Map, -3, EState::NotFull, Period - 60, 60},
      {"the clock went back", EState::NotFull, 3, -3600, GameState::Map, 3, EState::NotFull, Period, 0},
      {"infinity with 2 h left", EState::Infinity, 5, -7200, GameState::Map, 5, EState::Infinity, 7200, -7200},
      {"infinity that ended", EState::Infinity, 1, 10, GameState::Map, 5, EState::Full, -1, 0},
      // A stored time that no clock gives is damage: full lives, as for a new profile.
      {"a stored time that is NaN", EState::NotFull, 2, NaN, GameState::Map, 5, EState::Full, -1, 0, damaged.c_str()},
      {"a stored time at minus infinity", EState::NotFull, 2, Inf, GameState::Map, 5, EState::Full, -1, 0,
       damaged.c_str()},
      {"a stored time at infinity, left in a level", EState::Full, 5, -Inf, GameState::Gameplay, 5, EState::Full, -1,
       0, damaged.c_str()},
      {"infinity that ends at infinity", EState::Infinity, 5, -Inf, GameState::Map, 5, EState::Full, -1, 0,
       damaged.c_str()},
      {"infinity that ends at NaN", EState::Infinity, -2147483647, NaN, GameState::Map, 5, EState::Full, -1, 0,
       damaged.c_str()},
      {"infinity past the longest grant", EState::Infinity, 5, -1e12, GameState::Map, 5, EState::Infinity, Longest,
       -Longest, "Saved lives: infinite lives end"},
  };
  int profile = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row on a profile of its own.
    const std::string name = "P" + std::to_string(profile++);
    ASSERT_NE(Saves.CreateStorage(name, name + ".dat"), nullptr);
    Saves.SetActiveStorageToName(name);
    // Taken once, so the stored reference and the expected one are measured from the same instant.
    const double now = Now();
    if (row.state) Store(*row.state, row.lives, now - row.ago, row.last);
    // Cleared after Store, with the save count noted below, so that what follows counts the
    // effects of the load alone.
    Signals.clear();
    LogLines->Clear();
    const int saves = Saves.SaveCount();
    LifesManager& lives = Load();
    EXPECT_EQ(lives.CurrentLifesCount(), row.expectLives);
    EXPECT_EQ(lives.GetState(), row.expectState);
    EXPECT_NEAR(lives.CurrentLastTime(), row.expectLastTime, 0.01);
    // Of all rows, -3600 with NotFull gives 1. Infinity is left out because an end in the future
    // is what it should have, and the infinite values because they take the path for damaged
    // times.
    EXPECT_EQ(Saves.SaveCount() - saves, row.ago < 0 && std::isfinite(row.ago) && row.state != EState::Infinity ? 1 : 0)
        << "only a clock that went back saves at once";
    const auto lines = LogLines->Entries();
    if (row.warning) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].Level, Engine::LogLevel::Warning);
      // Searching backwards from position 0 can match at the very start or not at all, so this is
      // a prefix test.
      EXPECT_EQ(lines[0].Text.rfind(row.warning, 0), 0u) << lines[0].Text;
    } else {
      // The message is evaluated only when the check fails, and then there is a first line to
      // read.
      EXPECT_TRUE(lines.empty()) << lines[0].Text;
    }
    // Other states announce themselves exactly once per load. The braces below make a list of one
    // element, not a vector of that size.
    if (row.expectState == EState::Infinity) EXPECT_TRUE(Signals.empty()) << "infinity goes on without a signal";
    else EXPECT_EQ(Signals, std::vector<int>{row.expectLives});
    if (row.expectState == EState::NotFull) {
      // Stored on the way to the background: the reference moved on by whole periods.
      Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{true});
      EXPECT_NEAR(Profile().GetLastPlayingTime(), now - row.expectReferenceAgo, 1.0);
    }
    if (row.expectState == EState::Infinity) {
      // The end is stored as it was held.
      Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{true});
      EXPECT_NEAR(Profile().GetLastPlayingTime(), now - row.expectReferenceAgo, 1.0);
    }
    // Gone before the next row switches the active profile, so no manager meets a profile it did
    // not load.
    Lives.reset();
  }
}

TEST_P(LifesNetworkTimeLoads, GrantsOfInfiniteLivesAddUpToTheLongestGrantAtMost) {
  ASSERT_NE(Saves.CreateStorage("P", "P.dat"), nullptr);
  Saves.SetActiveStorageToName("P");
  LifesManager& lives = Load();
  const double longest = LifesManager::LongestInfinityLifeHours * 3600.0;
  lives.AddInfinityLifeHours(2);
  EXPECT_EQ(lives.GetState(), EState::Infinity);
  EXPECT_NEAR(lives.CurrentLastTime(), 7200, 0.01);
  // Two hours are already held, so the sum passes the limit by two hours and is cut back to it.
  lives.AddInfinityLifeHours(LifesManager::LongestInfinityLifeHours);
  EXPECT_NEAR(lives.CurrentLastTime(), longest, 0.01);
  // From here the reference above dangles, which is why the last check goes through Lives.
  Lives.reset();
  // INT32_MAX hours are about 7.7e12 seconds, far more than 32 bits hold, so the limit has to
  // survive a very large argument too.
  Load().AddInfinityLifeHours(INT32_MAX);
  EXPECT_NEAR(Lives->CurrentLastTime(), longest, 0.01);
}

TEST_P(LifesNetworkTimeLoads, TheTickRefillsOneLifeAtATimeUntilFull) {
  // 1799 seconds of the 1800 have passed, which leaves one second on the countdown.
  Store(EState::NotFull, 3, Now() - (Period - 1), GameState::Map);
  LifesManager& lives = Load();
  ASSERT_NEAR(lives.CurrentLastTime(), 1.0, 0.01);
  Signals.clear();
  // The countdown goes 0.7, 0.4, 0.1 and then past zero by 0.2, so the life arrives in the fourth
  // frame. Carrying the overshoot would give 1799.8, which the tolerance of 0.01 rejects.
  Frame(0.3);
  Frame(0.3);
  Frame(0.3);
  Frame(0.3);
  EXPECT_EQ(lives.CurrentLifesCount(), 4);
  EXPECT_NEAR(lives.CurrentLastTime(), Period, 0.01) << "the overshoot is dropped";
  EXPECT_EQ(Signals, std::vector<int>{4});
  lives.RestoreLife();
  EXPECT_EQ(lives.CurrentLifesCount(), 5);
  EXPECT_EQ(lives.GetState(), EState::Full);
  lives.RestoreLife();
  EXPECT_EQ(lives.CurrentLifesCount(), 5) << "a full profile gets nothing";
}

TEST_P(LifesNetworkTimeLoads, SavingFollowsTheStateAndTheProfileTheLivesCameFrom) {
  LifesManager& lives = Load();
  // The new state comes first, then the old one. Game.Current stays Menu, so the Gameplay found in
  // the record below comes from this signal.
  Bus.Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{GameState::Gameplay, GameState::PreGameplay});
  Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{true});
  EXPECT_NEAR(Profile().GetLastPlayingTime(), Now(), 1.0) << "full, during a level: the leaving time";
  EXPECT_EQ(Profile().GetLastGameState(), GameState::Gameplay);

  lives.AddInfinityLifeHours(2);
  // Infinite lives are announced as INT_MAX, not as the count held underneath.
  EXPECT_EQ(Signals.back(), INT_MAX);
  Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{true});
  // The end is stored in whole seconds, so it is compared exactly with the truncated value.
  EXPECT_EQ(Profile().GetLastPlayingTime(), std::trunc(Now() + 7200));
  EXPECT_EQ(Profile().GetStateLifeManager(), static_cast<int32_t>(EState::Infinity));

  // A profile switch: disposal stores into the profile the lives were read from.
  auto& first = Profile();
  // Profile() follows the active storage, so the first one had to be caught before this switch.
  Saves.SetActiveStorageToName(Saves.CreateStorage("Second", "Second.dat")->DisplayName);
  Lives->Dispose();
  EXPECT_EQ(first.GetStateLifeManager(), static_cast<int32_t>(EState::Infinity));
  EXPECT_FALSE(Profile().Has("state_lm")) << "nothing of the first profile lands in the second";
}

TEST_P(LifesNetworkTimeLoads, AResumeReloadsFromTheStoredRecordAndALeftLevelCostsOneLifeOnly) {
  Store(EState::Full, 5, Now(), GameState::Gameplay);
  LifesManager& lives = Load();
  ASSERT_EQ(lives.CurrentLifesCount(), 4) << "the last run ended in a level";
  // Going to the background in the menu stores the menu, so the next load does not charge again.
  Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{true});
  EXPECT_EQ(Profile().GetLastGameState(), GameState::Menu);
  // The manager still holds 4, so a 2 after the resume can have come from the record alone.
  Profile().SetLastLifeCount(2);  // as if another run had stored less
  Signals.clear();
  Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{false});
  // The lives take up the record once the clock has its answer again, so frames are run until its
  // reload signal has been heard.
  ASSERT_TRUE(RunUntil([&] { return Reloads == 1; }));
  EXPECT_EQ(lives.CurrentLifesCount(), 2);
  EXPECT_EQ(Signals, std::vector<int>{2});
  Bus.Fire(Game::Managers::LifesManager::Signals::LifesCallbackSignal{});
  EXPECT_EQ(Signals.back(), 2);
}

INSTANTIATE_TEST_SUITE_P(LifesNetworkTime, LifesNetworkTimeLoads, testing::Values(Peer::Chrony, Peer::Silent),
                         [](const testing::TestParamInfo<Peer>& info) {
                           // These become part of the test names, where GoogleTest accepts only
                           // letters, digits and underscores.
                           return info.param == Peer::Chrony ? std::string("Chrony") : std::string("SilentPeer");
                         });

}  // namespace
