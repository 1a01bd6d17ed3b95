// The stored preferences against Mono's BinaryFormatter: it reads every table we store, and we read
// the tables it stores (committed goldens made by mono/SaveOracle.cs, and live where Mono is here).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/SignalBus.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/SaveTableFormat.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "tests/services/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using Game::Managers::GameManager::EGameDifficulty;
using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::Managers::SaveManager::ISaveStorage;
using Game::Managers::SaveManager::SaveTableFormat;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage;
using Game::Managers::SaveManager::Signals::SaveSignal;

// Each name is at once a preference key and the stem of two goldens: "Anna" is stored from
// mono-Anna.b64 and compared with mono-Anna.txt. A name added here needs both files and a matching
// output from the oracle's write command.
const char* const MonoPreferences[] = {"data", "Anna", "Player", "Boris"};

// The downcast is unchecked, so the storage passed in must really be a PlayerPrefsSaveStorage, as
// the ones these tests take from the manager are.
std::string TextOf(ISaveStorage& storage) {
  return NrbfTest::TableText(SaveTableFormat::ToGraph(static_cast<PlayerPrefsSaveStorage&>(storage)));
}

// The signal is declared in the constructor, so it is on the bus before a test body or a derived
// SetUp can build a manager.
struct MonoSaves : testing::Test {
  MonoSaves() { Bus.DeclareSignal<SaveSignal>(); }
  // Builds a manager over whatever Prefs holds at that moment, so the goldens have to be put there
  // first. With no goldens loaded it starts from empty preferences.
  std::unique_ptr<PlayerPrefsSaveManager> Load() {
    return std::make_unique<PlayerPrefsSaveManager>(PlayerPrefsSaveManager::Settings{}, Bus, Prefs, Log.Log);
  }
  void LoadMonoGoldens() {
    for (const char* name : MonoPreferences) Prefs.SetString(name, Data(std::string("mono-") + name + ".b64"));
  }

  DI::SignalBus Bus;
  // Shared by the manager and the tests: after Save, the stored text is read back from here rather
  // than from the manager.
  Storage::MemoryPlayerPrefs Prefs;
  TestLog Log;
};

TEST_F(MonoSaves, WeReadTheProfilesBinaryFormatterStored) {
  LoadMonoGoldens();
  auto manager = Load();
  EXPECT_FALSE(Log.HasWarnings());
  std::vector<std::string> names;
  for (const auto& reference : manager->GetAvailableStorageReferences()) names.push_back(reference->DisplayName);
  EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Player", "Boris"}));
  // An ASSERT, because everything read through GetActiveStorage below is Boris's data and would
  // mean nothing for another profile.
  ASSERT_EQ(manager->GetActiveStorageReference()->FileName, "Boris.dat");
  // The three profiles hold different levels (3, 5 and 12), so tables swapped between names would
  // show.
  EXPECT_EQ(manager->GetByNameStorageReferences("Anna")->GetCurrentLevel(), 3);
  EXPECT_EQ(manager->GetByNameStorageReferences("Player")->GetCurrentLevel(), 5);

  ISaveStorage& common = manager->GetCommonStorage();
  EXPECT_TRUE(common.Has("first_start_app"));
  EXPECT_TRUE(common.GetFirstEvent());
  EXPECT_EQ(TextOf(common), Data("mono-data.txt"));

  ISaveStorage& s = *manager->GetActiveStorage();
  // This compares the whole table at once; the getters below then check that each accessor finds
  // its own key and converts the value.
  EXPECT_EQ(TextOf(s), Data("mono-Boris.txt")) << "every value as Mono reads it back";
  EXPECT_EQ(s.GetCurrentLevel(), 12);
  EXPECT_EQ(s.GetCurrentChapter(), 2);
  EXPECT_EQ(s.GetCurrentComics(), 1);
  EXPECT_EQ(s.GetRandomLevel(), 33);
  EXPECT_EQ(s.GetTypeLevel(), ELevelType::Random);
  EXPECT_EQ(s.GetGameDifficulty(), EGameDifficulty::Relax);
  EXPECT_EQ(s.GetFailLevelCount(5), 3);
  // 55.5, 20 and 1234.5 have exact binary forms, so plain equality is enough for the float and
  // double checks.
  EXPECT_EQ(s.GetMusicVolume(), 55.5f);
  EXPECT_EQ(s.GetSoundVolume(), 20.0f);
  EXPECT_FALSE(s.GetMusicEnabled());
  EXPECT_FALSE(s.GetSoundEnabled());
  // The argument is the fallback, so "de" can come only from the stored entry.
  EXPECT_EQ(s.GetLocalizationAssetId("en"), "de");
  EXPECT_EQ(s.GetLastPlayingTime(), 1234.5);
  EXPECT_EQ(s.GetLastLifeCount(), 4);
  EXPECT_EQ(s.GetStateLifeManager(), 1);
  EXPECT_EQ(s.GetLastGameState(), GameState::Gameplay);
  ASSERT_NE(s.GetBoostersSettings(), nullptr);
  EXPECT_EQ(s.GetBoostersSettings()->Items.size(), 2u);
  EXPECT_EQ(s.GetCoinCount(0), 250);
  ASSERT_NE(s.GetBonusesSettings(), nullptr);
  EXPECT_EQ(s.GetBonusesSettings()->Items.size(), 1u);
  ASSERT_NE(s.GetPackCollectorSettings(), nullptr);
  // A list that can't be read becomes an empty vector here and fails the comparison instead of
  // throwing.
  EXPECT_EQ(SaveGraph::ReadIntList(*s.GetPackCollectorSettings()->Find("LoadedPacks")).value_or(std::vector<int32_t>{}),
            (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(s.GetFirstEvent());
  EXPECT_EQ(s.GetStarCount(), 17);
  auto completed = SaveGraph::ReadList(*s.GetLevelCompletedSettings()->Find("CompletedLevel"));
  ASSERT_TRUE(completed && completed->size() == 1);
  // C# gives the field behind an auto-property this name, and BinaryFormatter stores fields under
  // their own names, so the lookup must spell it exactly so.
  EXPECT_EQ(SaveGraph::As<std::string>(*std::get<ObjectPtr>((*completed)[0])->Find("<ProfileName>k__BackingField"), {}),
            "Boris");
  EXPECT_NE(s.GetPuzzleSettings()->Find("PuzzleData"), nullptr);
  auto byType = SaveGraph::ReadDictionary(*s.GetAchievementsSettings()->Find("ByType"));
  ASSERT_TRUE(byType && byType->size() == 1);
  // An entry that is not an ELevelType value turns into -1, which can't equal the expected 1.
  EXPECT_EQ(SaveGraph::ReadEnum((*byType)[0].first, SaveClasses::ELevelType).value_or(-1), 1);
  EXPECT_NE(s.GetCabinetSettings()->Find("CabinetData"), nullptr);
  EXPECT_EQ(s.GetStarAppearCount(), 3);
  EXPECT_TRUE(s.GetFirstStarEvent());
  EXPECT_TRUE(s.GetCollectStarEvent());
  EXPECT_EQ(s.GetLevelOpenChestList(), (std::vector<int32_t>{3, 7}));
  EXPECT_TRUE(s.GetIsBoosterAlreadyUnlocked(4));
  EXPECT_TRUE(s.GetIsTutorialAlreadyVisible("intro"));
  EXPECT_FALSE(s.GetFullscreen());
  EXPECT_TRUE(s.GetGamepad());
  EXPECT_TRUE(s.GetCustomCursor());
  EXPECT_TRUE(s.Has("comics_1"));
  EXPECT_EQ(s.Get("level_completed", 0), 1) << "the Latin spelling is its own key";
  // The number does not fit in 32 bits, so the entry must be kept and asked for as int64_t.
  EXPECT_EQ(s.Get<int64_t>("mystery", 0), 1234567890123);
}

class MonoLive : public MonoSaves {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so SaveOracle is not
    // called on a machine without Mono.
    if (!HaveMono()) GTEST_SKIP() << "mono and mcs are not installed";
    _oracle = SaveOracle();
  }
  // Mono's canonical text of a stored preference text; fails the test if Mono refuses it.
  std::string MonoReads(const std::string& storedText) { return SaveTest::MonoReads(_oracle, _dir.Path(), storedText); }

  std::string _oracle;
  TempFolder _dir;
};

TEST_F(MonoLive, BinaryFormatterReadsEveryTableTheManagerStores) {
  auto manager = Load();
  manager->CreateStorage("Anna", "Anna.dat");
  manager->SetActiveStorageToName("Anna");
  FillEveryKey(*manager->GetActiveStorage(), "Anna");
  manager->GetCommonStorage().Set("first_start_app", true);
  manager->GetCommonStorage().SetRateManagerSettings(RateSettings());
  // Save must come before the loop, which takes the stored text from Prefs and compares Mono's
  // reading of it with the tables still in memory.
  manager->Save();

  // "Player" is not created in this test: the manager that started from empty preferences has to
  // supply that profile itself.
  for (const std::string name : {"data", "Player", "Anna"}) {
    SCOPED_TRACE(name);
    ISaveStorage* storage = name == "data" ? &manager->GetCommonStorage() : manager->GetByNameStorageReferences(name);
    EXPECT_EQ(MonoReads(Prefs.GetString(name)), TextOf(*storage));
  }
  // The common table must also record the profile made active above, by its file name.
  EXPECT_NE(MonoReads(Prefs.GetString("data")).find("FileName=string:\"Anna.dat\""), std::string::npos);
}

TEST_F(MonoLive, BinaryFormatterStillWritesTheGoldensAndReadsOurRewriteOfThem) {
  // Standard error is folded into the output, so a failing oracle run shows its own message in the
  // assertion.
  ShellRun written = Shell("mono " + _oracle + " write " + _dir.Path().string() + " 2>&1");
  ASSERT_EQ(written.Status, 0) << written.Output;
  for (const char* name : MonoPreferences) {
    SCOPED_TRACE(name);
    // The fresh output must equal the committed goldens exactly, so a change in what the oracle
    // writes also calls for new golden files.
    EXPECT_EQ(NrbfTest::ReadText((_dir.Path() / (std::string(name) + ".b64")).string()),
              Data(std::string("mono-") + name + ".b64"));
    EXPECT_EQ(NrbfTest::ReadText((_dir.Path() / (std::string(name) + ".txt")).string()),
              Data(std::string("mono-") + name + ".txt"));
  }

  LoadMonoGoldens();
  // The temporary manager is gone after this statement, so the loop below sees just what reached
  // Prefs. It compares Mono's text and not the base64, which leaves our bytes free to differ as
  // long as the content is the same.
  Load()->Save();
  for (const char* name : MonoPreferences) {
    SCOPED_TRACE(name);
    EXPECT_EQ(MonoReads(Prefs.GetString(name)), Data(std::string("mono-") + name + ".txt"));
  }
}

}  // namespace
