// The current level's settings as the running game gets them: the authored record from pack 1,
// its times patched from the device's level patch and the remote configuration, the profile's fail
// counter, then one announcement; reloads and late answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/RemoteConfig.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "tests/rules/RecordsFixture.h"

namespace {

using namespace RulesTest;
using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ILevelSettingsProvider;
using Game::Managers::LevelSettingsManager::LevelSettings;
using Game::Managers::LevelSettingsManager::LevelSettingsCallback;
using Game::Managers::LevelSettingsManager::LevelSettingsManager;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using Game::Managers::PackManager::Signals::LoadedLevelPackSignal;
using Game::Managers::RemoteSettingsManager::RemoteSettingsManager;

constexpr const char* RemoteConfigFile = "cfg/remote_config.json";

TEST(LevelWorldSettings, PatchedTimesRemoteValuesAndTheFailCounterThenOneAnnouncement) {
  // The three numbers are the level, its full time and its gold time. The silver time is not part
  // of the patch and reaches level 0 through the remote configuration below.
  const std::string patch = RemoteSettingsManager::WriteLevelPatch({{0, 300, 200}});
  LevelWorldOptions options;
  options.Files = {{RemoteConfigFile, R"({"level_0_silver_time": 77, "level_0_predicted_fail_count": 4,
                                          "level_1_predicted_fail_count": 9})"}};
  auto game = BootWithDeviceFiles({{"patch_level.json", patch}}, options);
  if (!game || testing::Test::HasFatalFailure()) return;
  auto& manager = game->Resolve<LevelSettingsManager>();
  auto& profile = *game->Saves().GetActiveStorage();
  // Pack 1 is known only after the boot's first request: the map's buttons ask again.
  game->Bus().Fire(LevelSettingsUpdatedSignal{0});
  // The request is answered some steps after the signal, and reading the settings before that is
  // an error, so the test has to wait for the first record.
  ASSERT_TRUE(game->RunUntil([&] { return manager.IsInitialized(); }));
  const LevelSettings& zero = manager.GetLevelSettings();
  EXPECT_EQ(zero.Level, 0);
  EXPECT_EQ(zero.FullTime, 300) << "the device's patch";
  EXPECT_EQ(zero.GoldTime, 200);
  EXPECT_EQ(zero.SilverTime, 77) << "the remote configuration";
  EXPECT_EQ(zero.PredictedFailCount, 4);

  // Another level: no patch keeps the authored times; the fail counter comes from the profile.
  profile.IncreaseFailLevelCount(1);
  // Two fails are stored before the level is requested; they come back below as a FailCount of 2,
  // next to the predicted count of 9 from the remote configuration.
  profile.IncreaseFailLevelCount(1);
  profile.SetCurrentLevel(1);
  // Listening starts after level 0 has been announced, so one entry in the list stands for level 1
  // alone.
  Heard<LevelSettingsInitializedSignal> announced(game->Bus());
  game->Bus().Fire(LevelSettingsUpdatedSignal{1});
  EXPECT_EQ(manager.GetLevelSettings().Level, 0) << "the old record stays until the answer";
  ASSERT_TRUE(game->RunUntil([&] { return !announced.All.empty(); }));
  // The wait above ends with the first announcement. Ten more steps give a second one time to
  // appear, which the count of 1 would then show.
  game->Step(10);
  EXPECT_EQ(announced.All.size(), 1u);
  const LevelSettings& one = manager.GetLevelSettings();
  EXPECT_EQ(manager.GetCurrentLevel(), 1);
  EXPECT_EQ(one.Level, 1);
  EXPECT_EQ(one.FullTime, 240);
  EXPECT_EQ(one.GoldTime, 150);
  EXPECT_EQ(one.SilverTime, 80);
  EXPECT_EQ(one.PredictedFailCount, 9);
  EXPECT_EQ(one.FailCount, 2);
}

TEST(LevelWorldSettings, ABrokenRemoteConfigurationGivesTheAuthoredValuesAndOneLogLine) {
  LevelWorldOptions options;
  // The text breaks off after the colon. The file is then ignored as a whole, so the silver time
  // is the authored 60 and the predicted fail count stays 0.
  options.Files = {{RemoteConfigFile, R"({"level_0_silver_time": )"}};
  auto game = BootWithDeviceFiles({}, options);
  if (!game || testing::Test::HasFatalFailure()) return;
  auto& manager = game->Resolve<LevelSettingsManager>();
  game->Bus().Fire(LevelSettingsUpdatedSignal{0});
  ASSERT_TRUE(game->RunUntil([&] { return manager.IsInitialized(); }));
  EXPECT_EQ(manager.GetLevelSettings().SilverTime, 60);
  EXPECT_EQ(manager.GetLevelSettings().PredictedFailCount, 0);
  // Several values are looked up in the broken file, but the complaint must come once and not once
  // for each value.
  EXPECT_EQ(game->Log->Count("RemoteConfig: cfg/remote_config.json is not a JSON object of integers; every value "
                             "keeps its default"),
            1);
}

// A provider that answers only when the test says, in any order.
class ScriptedProvider final : public ILevelSettingsProvider {
 public:
  // Keeps the callback and does not answer. The level and its callback are stored at the same
  // index, which is the request number that Answer and AnswerNone take.
  void GetLevelSettings(int level, LevelSettingsCallback callback) override {
    Asked.push_back(level);
    _callbacks.push_back(std::move(callback));
  }
  // The level is a separate argument because the provider does not check it against the request.
  // The callback stays in the list, so requests can be answered in any order, and an unknown
  // number throws from at().
  void Answer(size_t request, int level) {
    auto record = std::make_shared<LevelSettings>();
    record->Level = level;
    record->FullTime = 100 + level;
    _callbacks.at(request)(record);
  }
  // Null is how a provider says that the level has no record.
  void AnswerNone(size_t request) { _callbacks.at(request)(nullptr); }
  std::vector<int> Asked;

 private:
  std::vector<LevelSettingsCallback> _callbacks;
};

class SettableState final : public Game::Managers::GameManager::IGameManager {
 public:
  GameState GetCurrentState() const override { return State; }
  void ChangeState(GameState gameState) override { State = gameState; }
  GameState State = GameState::Menu;
};

// The settings manager over the booted game's saves, on a bus of its own, with the provider and
// the game state in the test's hands.
struct ScriptedSettings {
  // Members are built in the order of their declaration, not of this list. The manager is given
  // the provider, the state, the configuration and the bus, so these must be declared above it;
  // they are then also destroyed after it.
  explicit ScriptedSettings(LevelWorld& world)
      : Profile(world.Profile()),
        Manager(world.Saves(), Provider, State, nullptr, Config, Bus),
        Announced((Declare(), Bus)) {}
  // Called through the comma expression that builds Announced, so the signals are declared just
  // before the listener subscribes. The manager already exists by then but is not initialized,
  // which is why the tests call Initialize themselves afterwards.
  void Declare() {
    Bus.DeclareSignal<LevelSettingsInitializedSignal>();
    Bus.DeclareSignal<LevelSettingsUpdatedSignal>();
    Bus.DeclareSignal<LoadedLevelPackSignal>();
  }
  Game::Managers::SaveManager::ISaveStorage& Profile;
  ScriptedProvider Provider;
  SettableState State;
  Storage::RemoteConfig Config;
  DI::SignalBus Bus;
  LevelSettingsManager Manager;
  Heard<LevelSettingsInitializedSignal> Announced;
};

// Three requests' worth of trouble in one run: an answer without a record, a newer request
// overtaking an older one, and a signal after Dispose. The settings may only become readable
// through the answer to the newest request.
TEST(LevelWorldSettings, BeforeTheFirstAnswerTheSettingsAreAnErrorAndOnlyTheLatestAnswerCounts) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  ScriptedSettings s(world);
  const std::string message =
      "Trying access non-initialized level balance. Wait when LevelSettingsManager was be initialized.";
  // Fails if the access returns normally and compares the whole message. An exception of a type
  // other than std::logic_error is not caught here and fails the test by itself.
  auto expectError = [&](const std::function<void()>& access) {
    try {
      access();
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  s.Profile.SetCurrentLevel(2);
  s.Manager.Initialize();
  EXPECT_FALSE(s.Manager.IsInitialized());
  expectError([&] { s.Manager.GetLevelSettings(); });
  expectError([&] { s.Manager.GetCurrentLevel(); });
  s.Provider.AnswerNone(0);
  EXPECT_FALSE(s.Manager.IsInitialized()) << "a level without a record leaves nothing loaded";

  s.Profile.SetCurrentLevel(5);
  s.Bus.Fire(LevelSettingsUpdatedSignal{5});
  EXPECT_EQ(s.Provider.Asked, (std::vector<int>{2, 5}));
  // Request 1, for level 5, is answered before request 0, for level 2. Taking whatever arrives
  // last would leave level 2 loaded and announce twice.
  s.Provider.Answer(1, 5);
  s.Provider.Answer(0, 2);  // the answer to the older request arrives last
  EXPECT_EQ(s.Announced.All.size(), 1u);
  EXPECT_EQ(s.Manager.GetLevelSettings().Level, 5);
  EXPECT_EQ(s.Manager.GetCurrentLevel(), 5);

  s.Manager.Dispose();
  s.Bus.Fire(LevelSettingsUpdatedSignal{5});
  EXPECT_EQ(s.Provider.Asked.size(), 2u) << "nothing is asked once disposed";
}

// No request is answered here; only their number matters. A loaded pack may replace the record
// while the player is in the menu, but not in the states tried below, where only an explicit
// update asks again.
TEST(LevelWorldSettings, ALoadedPackReloadsOnlyInTheMenuAndAnUpdateAlways) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  ScriptedSettings s(world);
  s.Manager.Initialize();
  ASSERT_EQ(s.Provider.Asked.size(), 1u);
  s.Bus.Fire(LoadedLevelPackSignal{2});
  EXPECT_EQ(s.Provider.Asked.size(), 2u) << "in the menu";
  for (GameState state : {GameState::Map, GameState::Gameplay, GameState::LevelLoading}) {
    s.State.State = state;
    // Taken anew in each round, because the update at the end of a round adds one request. The
    // pack signal must leave this number alone and the update must raise it by exactly one.
    const size_t before = s.Provider.Asked.size();
    s.Bus.Fire(LoadedLevelPackSignal{2});
    EXPECT_EQ(s.Provider.Asked.size(), before) << ToString(state);
    s.Bus.Fire(LevelSettingsUpdatedSignal{0});
    EXPECT_EQ(s.Provider.Asked.size(), before + 1) << "an update reloads in " << ToString(state);
  }
  s.Manager.Dispose();
}

// The level played follows the launch type stored in the profile: Current takes the stored level,
// Random the stored random level, and Previous one less than the stored level but never below 0.
TEST(LevelWorldSettings, TheRecordAskedForIsThatOfTheLevelTheLaunchPlays) {
  using Game::Managers::LevelSettingsManager::ELevelType;
  struct Case {
    ELevelType Type;
    int Current;
    int Random;
    // From a stored level of 4, Previous plays 3; from 0 it stays at 0, as there is no level
    // before the first.
    int Played;
  };
  const Case cases[] = {
      {ELevelType::Current, 4, 9, 4},
      {ELevelType::Previous, 4, 9, 3},
      {ELevelType::Previous, 0, 9, 0},
      {ELevelType::Random, 4, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.Type) << " at " << c.Current);
    LevelWorld world;
    if (testing::Test::HasFatalFailure()) return;
    ScriptedSettings s(world);
    s.Profile.SetCurrentLevel(c.Current);
    s.Profile.SetRandomLevel(c.Random);
    s.Profile.SetTypeLevel(c.Type);
    s.Manager.Initialize();
    // Comparing the whole list also proves that Initialize asked once, not first for the stored
    // level and then for the one played.
    ASSERT_EQ(s.Provider.Asked, std::vector<int>{c.Played});
    s.Provider.Answer(0, c.Played);
    EXPECT_EQ(s.Manager.GetCurrentLevel(), c.Played);
    // While 3 or 9 is being played, the profile must still say 4; otherwise replaying another
    // level would move the player's progress.
    EXPECT_EQ(s.Profile.GetCurrentLevel(), c.Current) << "the stored level stays";
    s.Manager.Dispose();
  }
}

}  // namespace
